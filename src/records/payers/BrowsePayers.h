#pragma once

#include "core/data/DataDictionary.h"
#include "platform/ui/BrowseWindow.h"

#include <QPointer>

#include <array>
#include <memory>

class QLabel;
class QPlainTextEdit;

namespace qb {

class UpdatePayer;

// "Browse the Payers": every payer of the data directory, by summary name or by identifier, with
// the highlighted payer's slip address, counters and notes. Select makes a payer the selected
// one, which the rest of the program works on.
class BrowsePayers : public BrowseWindow {
    Q_OBJECT
public:
    BrowsePayers(std::unique_ptr<DataDictionary> dictionary, Request request = Request::None,
                 QWidget* parent = nullptr);
    ~BrowsePayers() override;

    void selectCurrent() override;
    DataDictionary& data() { return *m_dict; }
    // The five lines of the highlighted payer's slip address.
    QStringList addressLines() const;

protected:
    std::span<const WindowText> texts() const override;
    bool hasForm() const override { return true; }
    void callForm(Request request, const Row* row) override;
    void opened() override;

private:
    void showPanel();

    std::unique_ptr<DataDictionary> m_dict;
    bool m_lookupOpen = false;
    std::array<QLabel*, 5> m_lines{};
    QLabel* m_onFile = nullptr;
    QLabel* m_t5 = nullptr;
    QLabel* m_r3 = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPointer<UpdatePayer> m_form;
};

} // namespace qb
