#pragma once

#include "core/tagging/TagWindow.h"

class QLabel;

namespace qb {

// "Select for <job> - All Payers": the operator tags the payers a job works on. Continue stamps
// the tags with each payer's id and name and, for jobs above 500, rebuilds the print list.
class TagPayers : public TagWindow {
    Q_OBJECT
public:
    // Opens the window for the job on the payers of `payers` (the data directory's for every job
    // but the payer copy, which tags those of the directory it copies from), or answers nothing
    // and returns nullptr (with its message) when there is no operator, the same run is open
    // already or the payer file cannot be opened.
    static TagPayers* create(int job, bool preTag, const FileNames& payers, MessageSink& sink,
                             QWidget* parent = nullptr);

    void untagAll() override;

protected:
    TagPayers(std::unique_ptr<DataDictionary> dictionary, int job, bool preTag);
    QString tagValue(const Row& row) const override;
    std::vector<SqlCondition> jobFilter() const override;
    int produce() override;
    QString captionAll() const override;
    QString captionTagged() const override;
    void showDetails(const Row* row) override;
    std::span<const WindowText> texts() const override;
    // A payer selected in the payer browse starts tagged, when the job lists it.
    void startRun() override;

private:
    bool m_preTag;
    QLabel* m_onFile;
    QLabel* m_t5;
    QLabel* m_r3;
    QLabel* m_notes;
};

} // namespace qb
