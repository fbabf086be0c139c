/*
 * Edits the default province and three report and form switches, all kept in the global settings
 * G. The check boxes write to G on each toggle, while the province stays in m_prov until
 * closePreferences() finds it in the lookup file. That needs opened() to have run, as it opens the
 * file and ties the entry control to m_prov. A successful close updates G, has it written out and
 * closes the window.
 */
#include "core/windows/Preferences.h"

#include "core/frame/ProcedureNames.h"

#include "core/lookup/CountryOfProvince.h"
#include "core/settings/Globals.h"
#include "core/settings/Settings.h"

#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace qb {

namespace {

constexpr WindowText kTexts[] = {
    {"", u"Preferences", u"Préférences"},
    {"G_DEFAULTPROV_PROMPT", u"The default province is", u"La province par défaut est"},
    {"STRING3", u"Greenbar is the stripe which appears on",
     u"Une bande verte est la rayure qui apparaît"},
    {"STRING4", u"reports to make them easier to read",
     u"sur un rapport afin de le rendre plus lisible"},
    {"G_GREENBARONRPT", u"Do you want greenbar on your reports?",
     u"Voulez-vous une bande verte sur vos rapports?"},
    {"STRING5", u"Reports and laser forms may be viewed",
     u"Les rapports et les formulaires lasers peuvent"},
    {"STRING6", u"on your monitor before printing.",
     u"être visualisés sur votre écran avant l'impression."},
    {"STRING9", u"You can turn the preview off.",
     u"Vous pouvez désactiver cette prévisualisation."},
    {"G_PREVIEWFORMS", u"Always preview forms", u"Toujours prévisualiser les formulaires?"},
    {"G_PREVIEWREPORTS", u"Always preview reports", u"Toujours prévisualiser les rapports?"},
    {"CLOSE", u"Close", u"&Fermer"},
};

// The handler keeps a reference to `global`, so the variable must outlive the check box; the
// callers pass fields of G.
QCheckBox* checkBox(QWidget* parent, const char* name, std::uint8_t& global)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Set before the signal is connected, so showing the stored value does not write it back: a 2
    // shows as checked and stays 2 until the user toggles the box.
    c->setChecked(global != 0);
    // The check boxes edit the settings in force at once.
    QObject::connect(c, &QCheckBox::toggled, parent, [&global](bool on) { global = on ? 1 : 0; });
    return c;
}

} // namespace

Preferences::Preferences(MessageSink& sink, QWidget* parent)
    : Window(QString::fromLatin1(Procedure::Preferences), QStringLiteral("Preferences.htm"),
             parent),
      m_dict(std::make_unique<DataDictionary>(G.fileNames(), sink)),
      m_province(new LookupEntryClass(this)), m_prov(G.DEFAULTPROV)
{
    m_dict->setProcedure(QString::fromLatin1(Procedure::Preferences));
    m_province->setObjectName(QStringLiteral("G_DEFAULTPROV_CONTROL"));
    m_province->entry()->setObjectName(QStringLiteral("G_DEFAULTPROV"));
    m_province->entry()->setMaxLength(2);
    m_province->button()->setObjectName(QStringLiteral("LOOKUP"));
    m_greenBar = checkBox(this, "G_GREENBARONRPT", G.GREENBARONRPT);
    m_previewForms = checkBox(this, "G_PREVIEWFORMS", G.PREVIEWFORMS);
    m_previewReports = checkBox(this, "G_PREVIEWREPORTS", G.PREVIEWREPORTS);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("CLOSE"));
    close->setDefault(true);

    auto* grid = new QGridLayout(this);
    int row = 0;
    // `row` is not advanced here, so that the prompt and the province control share row 0.
    grid->addWidget(namedLabel(this, "G_DEFAULTPROV_PROMPT"), row, 0);
    grid->addWidget(m_province, row++, 1);
    grid->addWidget(namedLabel(this, "STRING3"), row++, 0, 1, 2);
    grid->addWidget(namedLabel(this, "STRING4"), row++, 0, 1, 2);
    grid->addWidget(m_greenBar, row++, 0, 1, 2);
    grid->addWidget(namedLabel(this, "STRING5"), row++, 0, 1, 2);
    grid->addWidget(namedLabel(this, "STRING6"), row++, 0, 1, 2);
    grid->addWidget(namedLabel(this, "STRING9"), row++, 0, 1, 2);
    grid->addWidget(m_previewForms, row++, 0, 1, 2);
    grid->addWidget(m_previewReports, row++, 0, 1, 2);
    grid->addWidget(close, row, 1, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] { closePreferences(); });

    // The number 1 matches the one given to init() in opened(); the browse is limited to the
    // province topic.
    m_lookups.add(1, [this](Request request, const QString& seed, Lookup& chosen) {
        return runLookupBrowse<PDL_BrowseByCode>(*m_dict, LookupTopic::ProvState, request, seed,
                                                 chosen, this);
    });
}

// Closes the lookup file only if opened() managed to open it. m_dict still exists here, since
// members are destroyed after this body.
Preferences::~Preferences()
{
    if (m_lookupOpen)
        m_dict->lookup.close();
}

std::span<const WindowText> Preferences::texts() const
{
    return kTexts;
}

void Preferences::opened()
{
    // The result is kept because closePreferences() cannot check a code without the file, and the
    // destructor must know whether to close it.
    m_lookupOpen = m_dict->lookup.open();
    m_province->init(m_dict->lookup, LookupEntryClass::Field::Code, 1,
                     static_cast<unsigned>(G.LookupFlags) | LookupEntryClass::PrimeBlank,
                     LookupTopic::ProvState);
    // The control reads and writes m_prov rather than G, so typing a province changes no setting
    // yet.
    m_province->setScreenField([this] { return m_prov; }, [this](const QString& v) { m_prov = v; });
    // Goes through m_lookups at each call, so a procedure replaced through lookups() is the one
    // that runs.
    m_province->run = [this](int number, Request request, const QString& seed, Lookup& chosen) {
        return m_lookups.run(number, request, seed, chosen);
    };
    m_province->open(Request::None);
    // The window's own province until Close: a lookup may have found none.
    if (m_prov.isEmpty())
        m_province->entry()->setText(G.DEFAULTPROV);
    // Reads back what the entry now shows, so that m_prov and the control agree whichever way the
    // text was set.
    m_prov = m_province->entry()->text();
    m_province->entry()->setFocus();
}

// Checks the code before touching G: "on" becomes "ON" and must exist as a code under the province
// topic. Each refusal returns false with the window still open and the code selected for retyping.
bool Preferences::closePreferences()
{
    const QString prov = m_prov.trimmed().toUpper();
    const auto refuse = [this] {
        m_province->entry()->setFocus();
        m_province->entry()->selectAll();
        return false;
    };
    if (prov.isEmpty() || prov == u"ZZ" || !m_lookupOpen)
        return refuse();
    FileManager<Lookup>& lookup = m_dict->lookup;
    // Starts from an empty record, then sets the topic and code that the fetch by Key_Code looks
    // for.
    lookup.clearRecord();
    lookup.rec().TOPIC = LookupTopic::ProvState;
    lookup.rec().ABBREVIATION = prov;
    if (!lookup.tryFetch(Lookup::Key_Code))
        return refuse();
    // Taken before countryOfProvince() is handed the same file, so the id does not depend on which
    // record that call leaves current.
    const std::int32_t provId = lookup.rec().AUTOINC;
    const ProvinceCountry country = countryOfProvince(lookup, prov);
    // The province, its id and the country change together, only now.
    G.DEFAULTPROV = prov;
    G.DEFAULTPROVPDL = provId;
    G.DEFAULTCOUNTRY = country.code;
    G.DEFAULTCOUNTRYPDL = country.id;
    // Comes after the assignments so that the new province goes out together with the check box
    // values already in G.
    writeGlobalSettings(G, m_dict->sink());
    closeWindow();
    return true;
}

} // namespace qb
