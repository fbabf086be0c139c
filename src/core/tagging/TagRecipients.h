#pragma once

#include "core/tagging/TagWindow.h"

class QLabel;

namespace qb {

// "Select for <job> - All Recipients": the operator tags recipients of the selected payer; Continue
// rebuilds the print list from them.
class TagRecipients : public TagWindow {
    Q_OBJECT
public:
    // nullptr (with its message) when there is no operator, no selected payer, or the same run
    // is open already.
    static TagRecipients* create(int job, MessageSink& sink, QWidget* parent = nullptr);

    // Untags the listed rows only.
    void untagAll() override;

protected:
    TagRecipients(std::unique_ptr<DataDictionary> dictionary, int job, std::int32_t payer);
    QString tagValue(const Row& row) const override;
    std::vector<SqlCondition> jobFilter() const override;
    int produce() override;
    QString captionAll() const override;
    QString captionTagged() const override;
    void showDetails(const Row* row) override;
    std::span<const WindowText> texts() const override;
    const char16_t* noMoreTaggedFrench() const override
    {
        return u"Plus d'enregistrements choisis";
    }

private:
    std::int32_t m_payer;
    std::vector<QLabel*> m_amounts;
};

} // namespace qb
