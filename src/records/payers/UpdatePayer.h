#pragma once

#include "core/data/DataDictionary.h"
#include "core/lookup/LookupProcedures.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/UpdateForm.h"
#include "records/payers/CopySlipToSummary.h"
#include "records/payers/PayerProvinceRule.h"

#include <functional>
#include <map>

class QLineEdit;
class QTabWidget;

namespace qb {

class CodeDropList;
class LookupEntryClass;

// "Update the Payer File": one payer's slip and summary addresses, slip details, federal and
// Quebec summary data, contact and certification. A payer it saves, changes or shows becomes the
// selected payer.
class UpdatePayer : public UpdateForm {
    Q_OBJECT
public:
    // Works on the calling browse's dictionary; `id` names the payer for change, delete and view.
    UpdatePayer(DataDictionary& dictionary, Request request, std::int32_t id,
                QWidget* parent = nullptr);
    ~UpdatePayer() override;

    std::int32_t id() const { return m_record.AUTOINC; }
    // The payer as the form read it, or as its last save left it in the file.
    const Payer& record() const { return m_record; }
    // Replaceable for tests: the window's lookup browses by number.
    LookupProcedures& lookups() { return m_lookups; }

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;
    bool completionChecks() override;
    bool save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* nameTab();
    QWidget* slipsTab();
    QWidget* summaryTab();
    QWidget* generalTab();
    LookupEntryClass* lookupEntry(QWidget* parent, const char* name, bool byCode, int topic,
                                  unsigned extraFlags, int widthChars);
    QLineEdit* slipLine(QWidget* parent, const char* field, SlipLine line);
    void onAccepted(QLineEdit* entry, std::function<void()> run);
    void provinceAssigned(PayerSide side);
    void showCountryEditable(PayerSide side, bool editable);
    void selectThisPayer();

    DataDictionary& m_dict;
    std::int32_t m_id;
    FormBinding<Payer> m_fields;
    LookupProcedures m_lookups;
    QString m_callerProcedure;
    bool m_lookupOpen = false;
    bool m_payerOpen = false;
    // A new payer's summary province follows the slip's until the user goes to it.
    bool m_copyToSummary;
    int m_lookupTopic = 0;
    QTabWidget* m_tabs = nullptr;
    LookupEntryClass* m_slipProv = nullptr;
    LookupEntryClass* m_slipCountry = nullptr;
    LookupEntryClass* m_sumProv = nullptr;
    LookupEntryClass* m_sumCountry = nullptr;
    LookupEntryClass* m_currency = nullptr;
    CodeDropList* m_language = nullptr;
    CodeDropList* m_filingMethod = nullptr;
    CodeDropList* m_dataType = nullptr;
    CodeDropList* m_filingMethodQue = nullptr;
    CodeDropList* m_dataTypeQue = nullptr;
    std::map<QLineEdit*, QString> m_accepted; // the text each watched entry last accepted
    Payer m_record;
    Payer m_toSave; // the record the completion checks passed
};

} // namespace qb
