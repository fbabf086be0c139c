#pragma once

#include "core/data/DataDictionary.h"
#include "core/lookup/LookupProcedures.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/UpdateForm.h"
#include "records/recipients/FieldProblem.h"

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace qb {

class CodeDropList;
class LookupEntryClass;
class MoneyEntry;
class PictureEntry;

// "Update the Recipient File": one recipient of a payer, with its T5 and RL-3 amounts. It works
// on the calling browse's dictionary; its save writes the recipient and moves the payer's
// counters in one transaction.
class UpdateRecipient : public UpdateForm {
    Q_OBJECT
public:
    // `payer` is the recipients' payer; `id` names the recipient for change, view and delete.
    UpdateRecipient(DataDictionary& dictionary, Request request, std::int32_t payer,
                    std::int32_t id, QWidget* parent = nullptr);
    ~UpdateRecipient() override;

    // Reads the payer (its year gives the rates) and the recipient, or primes a new one; false,
    // with the message shown, when the payer or the recipient is not on file. Opening the
    // window does it when the caller did not.
    bool prepare();

    // The recipient written by the last save (its id once inserted).
    std::int32_t id() const { return m_id; }
    // Replaceable for tests: the lookup browses of the window.
    LookupProcedures& lookups() { return m_lookups; }

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;
    bool completionChecks() override;
    bool save() override;

private:
    void build();
    QWidget* buildRecipientTab();
    QWidget* buildAddressTab();
    QWidget* buildDividendsTab();
    QWidget* buildMiscellaneousTab();
    QWidget* buildQuebecTab();
    void prime(Recipient& r);
    // Shows the controls of the type; a changed type also rebuilds the name lines.
    void typeLayout(bool typeChanged);
    void rebuildNameLines();
    // Recomputes the shown dividend amounts; a result too large for its field is refused.
    void refreshDividends(bool report);
    void provinceChosen();
    // `accepting`: found as an entry was left, so the focus goes back once the focus has moved.
    void showProblem(const FieldProblem& problem, bool accepting = false);
    QWidget* control(const QString& objectName) const;

    DataDictionary& m_dict;
    std::int32_t m_payerId;
    std::int32_t m_id;
    FormBinding<Recipient> m_fields;
    LookupProcedures m_lookups;
    QString m_callerProcedure; // the browse's, whose dictionary this form shares
    bool m_prepared = false;
    bool m_refused = false;
    bool m_loading = false;
    Payer m_payer;
    Recipient m_loaded;
    Recipient m_final; // the record the completion checks passed, as save() writes it

    QTabWidget* m_tabs = nullptr;
    QGroupBox* m_type = nullptr;
    PictureEntry* m_sin1 = nullptr;
    QLabel* m_sin1Prompt = nullptr;
    std::vector<QWidget*> m_person1;
    std::vector<QWidget*> m_person2;
    std::vector<QWidget*> m_quebecId;
    QLineEdit* m_name1 = nullptr;
    QLineEdit* m_name2 = nullptr;
    CodeDropList* m_dataType = nullptr;
    LookupEntryClass* m_province = nullptr;
    LookupEntryClass* m_country = nullptr;
    MoneyEntry* m_actual10 = nullptr;
    MoneyEntry* m_actual24 = nullptr;
    QLabel* m_taxableFed = nullptr;
    QLabel* m_taxableQue = nullptr;
    QLabel* m_creditFed = nullptr;
    QLabel* m_creditQue = nullptr;
};

} // namespace qb
