#pragma once

#include "core/data/DataDictionary.h"
#include "platform/ui/BrowseWindow.h"

#include <memory>

class QLabel;

namespace qb {

// "Browse the Operators": the people who use the installation; Select makes one the current
// operator.
class BrowseOperators : public BrowseWindow {
    Q_OBJECT
public:
    BrowseOperators(std::unique_ptr<DataDictionary> dictionary, Request request = Request::None,
                    QWidget* parent = nullptr);
    ~BrowseOperators() override;

    void selectCurrent() override;
    DataDictionary& data() { return *m_dict; }
    // The summary contact of the highlighted operator.
    QString summaryContact() const;

protected:
    std::span<const WindowText> texts() const override;
    bool hasForm() const override { return true; }
    void callForm(Request request, const Row* row) override;
    void opened() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPanel();
    // One operator on file is the current one; a current operator that was deleted is none.
    void settleCurrentOperator();

    std::unique_ptr<DataDictionary> m_dict;
    QLabel* m_contact;
    QLabel* m_phone;
    QLabel* m_title;
    bool m_settled = false;
};

} // namespace qb
