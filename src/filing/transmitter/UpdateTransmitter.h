#pragma once

#include "core/data/DataDictionary.h"
#include "core/lookup/LookupProcedures.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/UpdateForm.h"

class QLineEdit;

namespace qb {

class CodeDropList;
class LookupEntryClass;

// "Update the Transmitter File": the sender of the filing files, its contacts, its federal and
// Quebec numbers and the RL-3 serial counters. It adds the transmitter when there is none and
// changes the one there is otherwise. Its save writes only the fields the user changed, each
// while the file still holds what the window read; the laser counter's raise to 60,000,001 is
// one conditional write that leaves a counter at or above 10,000,000 alone.
class UpdateTransmitter : public UpdateForm {
    Q_OBJECT
public:
    static constexpr std::int32_t LaserStart = 60000001;
    static constexpr std::int32_t LaserFloor = 10000000;

    explicit UpdateTransmitter(std::unique_ptr<DataDictionary> dictionary,
                               QWidget* parent = nullptr);
    ~UpdateTransmitter() override;

    DataDictionary& data() { return *m_dict; }

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;
    bool completionChecks() override;
    bool save() override;

private:
    QWidget* generalTab();
    QWidget* filingTab();
    LookupEntryClass* lookupEntry(QWidget* parent, const char* name, bool byCode, int topic,
                                  int widthChars);
    void provinceAssigned();
    void showCountryEditable(bool editable);
    bool raiseLaserCounter(std::int64_t id);

    std::unique_ptr<DataDictionary> m_dict;
    FormBinding<Transmitter> m_fields;
    LookupProcedures m_lookups;
    int m_lookupTopic = 0;
    bool m_lookupOpen = false;
    bool m_transmitterOpen = false;
    Transmitter m_stored; // as read; the save is conditional on it
    LookupEntryClass* m_prov = nullptr;
    LookupEntryClass* m_country = nullptr;
    CodeDropList* m_language = nullptr;
    CodeDropList* m_fedDataType = nullptr;
    CodeDropList* m_fedType = nullptr;
    CodeDropList* m_queDataType = nullptr;
    CodeDropList* m_queType = nullptr;
    CodeDropList* m_releve = nullptr;
    QLineEdit* m_mfile = nullptr;
    QLineEdit* m_queIdentifier = nullptr;
};

} // namespace qb
