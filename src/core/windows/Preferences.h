#pragma once

#include "core/data/DataDictionary.h"
#include "core/lookup/LookupEntryClass.h"
#include "core/lookup/LookupProcedures.h"
#include "core/lookup/PDL_BrowseByCode.h"
#include "core/lookup/PDL_BrowseByDesc.h"
#include "platform/ui/Window.h"

#include <memory>

class QCheckBox;

namespace qb {

// File > Preferences: the default province (with its country) for new records, green-bar
// shading and the previews.
class Preferences : public Window {
    Q_OBJECT
public:
    Preferences(MessageSink& sink, QWidget* parent = nullptr);
    ~Preferences() override;

    // Close: false (the focus on the province) when the province is blank, "ZZ" or unknown.
    bool closePreferences();

    LookupEntryClass* province() const { return m_province; }
    // The province typed so far; it is put in force only when Close succeeds.
    const QString& provinceCode() const { return m_prov; }
    // Replaceable for tests: the lookup browses of the window.
    LookupProcedures& lookups() { return m_lookups; }

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;

private:
    std::unique_ptr<DataDictionary> m_dict;
    LookupEntryClass* m_province;
    QCheckBox* m_greenBar;
    QCheckBox* m_previewForms;
    QCheckBox* m_previewReports;
    QString m_prov;
    LookupProcedures m_lookups;
    bool m_lookupOpen = false;
};

} // namespace qb
