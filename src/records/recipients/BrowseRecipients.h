#pragma once

#include "core/data/DataDictionary.h"
#include "platform/ui/BrowseWindow.h"
#include "records/recipients/PayerTotals.h"

#include <memory>
#include <vector>

class QLabel;

namespace qb {

// "Browse the Recipient File": the recipients of one payer by name or identifier, the
// highlighted one's address and amounts, its form for Insert, Change and Delete, and the payer's
// T5 and RL-3 totals.
class BrowseRecipients : public BrowseWindow {
    Q_OBJECT
public:
    // `payer` is fixed for the life of the window.
    BrowseRecipients(std::unique_ptr<DataDictionary> dictionary, std::int32_t payer,
                     Request request = Request::None, QWidget* parent = nullptr);
    ~BrowseRecipients() override;

    // The list's columns and orders, for the window and for measuring the list alone.
    static std::vector<BrowseColumn> listColumns();
    static std::vector<BrowseTab> listTabs(std::int32_t payer);

    DataDictionary& data() { return *m_dict; }
    std::int32_t payer() const { return m_payer; }
    // The "T5" and "RL3" buttons: the totals of the payer in a progress window.
    void showTotals(TotalsMode mode);

protected:
    std::span<const WindowText> texts() const override;
    bool hasForm() const override { return true; }
    void callForm(Request request, const Row* row) override;
    void opened() override;

private:
    void showPanel();
    // While a window it called is open, the browse waits for it.
    void calledWindowClosed();

    std::unique_ptr<DataDictionary> m_dict;
    std::int32_t m_payer;
    std::vector<QLabel*> m_lines;
    std::vector<QLabel*> m_amounts;
};

} // namespace qb
