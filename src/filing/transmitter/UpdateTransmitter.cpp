/*
 * Builds and runs the two-tab form that adds or changes the single transmitter record. requestOf()
 * picks Insert or Change before the base form is built, the constructor makes the widgets and
 * binds the entries to record fields by name, opened() loads the record into them and save()
 * writes it back. m_stored keeps the record as it was loaded. save() reads the old laser counter
 * from it and hands it to the update, so a value that opened() changes only for display must not
 * go into it. The record file, the lookups and the messages are reached through the dictionary
 * that the form owns.
 */
#include "filing/transmitter/UpdateTransmitter.h"

#include "core/checks/IdChecks.h"
#include "core/frame/ProcedureNames.h"
#include "core/lookup/CodeDropList.h"
#include "core/lookup/CountryOfProvince.h"
#include "core/lookup/LookupBrowse.h"
#include "core/lookup/LookupEntryBinder.h"
#include "core/lookup/LookupEntryClass.h"
#include "core/lookup/PDL_BrowseByCode.h"
#include "core/lookup/PDL_BrowseByDesc.h"
#include "core/settings/Globals.h"
#include "core/settings/Settings.h"
#include "filing/quebec/QuebecAgency.h"
#include "filing/transmitter/TransmitterRecord.h"
#include "platform/store/Statement.h"

#include <sqlite3.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qb {

namespace {

// The names match the object names set on the tabs, groups and prompts below, so a name is changed
// in both places or not at all. The title in the first row is replaced by opened() according to
// the request and the language.
constexpr WindowText kTexts[] = {
    {"", u"Update the Transmitter File", nullptr},
    {"GENERAL_TAB", u"  &General", u"  &Général"},
    {"FILING_TAB", u"   &Filing data", u"   &Données de remise"},
    {"ORGANIZATION_GROUP", u"Organization", u"Société"},
    {"TRA_NAME01_PROMPT", u"Name", u"Nom"},
    {"TRA_ADDR01_PROMPT", u"Address", u"Adresse"},
    {"TRA_CITY_PROMPT", u"City", u"Ville"},
    {"L_PROV_PROMPT", u"Province", u"Province"},
    {"TRA_POSTCODE_PROMPT", u"Postal Code", u"Code postal"},
    {"L_COUNTRY_PROMPT", u"Country", u"Pays"},
    {"CONTACTS_GROUP", u"Contacts", u"Liaisons"},
    {"TRA_LANGUAGEISFRENCH_PROMPT", u"Language", u"Langues"},
    {"TRA_TECHFAX_PROMPT", u"Fax", u"Télécopieur"},
    {"TRA_TECHEMAIL_PROMPT", u"E-Mail", u"Courriel"},
    {"TRA_TECHSEX", u"Salutation", u"Salutation"},
    {"TRA_TECHSEX_M", u"Male", u"Homme"},
    {"TRA_TECHSEX_F", u"Female", u"Femme"},
    {"TRA_TECHNAME_PROMPT", u"Technical", u"Technique"},
    {"TRA_TECHPHONE_PROMPT", u"Telephone", u"Téléphone"},
    {"TRA_TECHEXTENSION_PROMPT", u"Extn", u"Poste"},
    {"TRA_ACCTGNAME_PROMPT", u"Accounting", u"Comptabilité"},
    {"TRA_ACCTGPHONE_PROMPT", u"Telephone", u"Téléphone"},
    {"TRA_ACCTGEXTENSION_PROMPT", u"Extn", u"Poste"},
    {"FEDERAL_GROUP", u"Federal", u"Fédéral"},
    {"TRA_FEDMMNUMBER_PROMPT", u"Number", u"Numéro"},
    {"FED_DATATYPE_PROMPT", u"Data type", u"Type de données"},
    {"FED_TRANSMITTERTYPE_PROMPT", u"Transmitter type", u"Transmetteur"},
    {"SERIAL_GROUP", u"RL3 serial numbers", u"Numéro de Série RL3"},
    {"TRA_SERIAL_R3_LASER_PROMPT", u"Laser", nullptr},
    {"TRA_SERIAL_R3_MFILE_PROMPT", u"Internet", nullptr},
    {"CERTIFICATION_PROMPT", u"Certification", nullptr},
    {"QUEBEC_GROUP", u"Quebec", u"Québec"},
    {"TRA_QUENPNUMBER_PROMPT", u"Number", u"Numéro"},
    {"QUE_DATATYPE_PROMPT", u"Data type", u"Type de données"},
    {"QUE_TRANSMITTERTYPE_PROMPT", u"Transmitter type", u"Transmetteur"},
    {"TRA_QUEENTERPRISENUM_PROMPT", u"Enterprise number", u"Numéro d'entreprise du Québec"},
    {"TRA_QUEIDENTIFIER_PROMPT", u"Identifier", u"Numéro d'identification"},
    {"QUE_RELEVESOURCE_PROMPT", u"Relevé source", u"Provenance du relevé"},
    {"OK", u"OK", u"OK"},
    {"CANCEL", u"Cancel", u"&Annuler"},
};

constexpr char16_t kPhone[] = u"P(###) ###-####PB";
// Six digit places, shared by the federal and the Quebec number. The Quebec file name also gives
// its number six digits: 123 goes in as 000123.
constexpr char16_t kTransmitterNumber[] = u"P######PB";
// Section and key in the ini file where save() notes whether the internet serial number is zero.
const QString kR3Slips = QStringLiteral("R3 slips");
const QString kWarnOnDiskFile = QStringLiteral("WarnOnDiskFile");

// The label is made without text and is known by its object name. A null buddy is allowed, as for
// the certification prompt, which has no entry.
QLabel* prompt(QWidget* parent, const char* name, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

QGroupBox* group(QWidget* parent, const char* name)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// With no transmitter yet the form adds one; otherwise it changes the one there is.
Request requestOf(DataDictionary& d)
{
    // A file that cannot be opened, like a read that finds nothing, gives Insert. This is only a
    // first answer: save() looks for a record again before it inserts.
    if (!d.transmitter.useFile())
        return Request::Insert;
    const bool found = readTransmitter(d.transmitter).has_value();
    // Ends the use begun above. The constructor opens the file again and keeps it open for the
    // life of the form.
    d.transmitter.closeFile();
    return found ? Request::Change : Request::Insert;
}

// The two telephone numbers are put in after the language is chosen, so both texts must hold %1
// for the local line and %2 for the toll-free one.
OwnMessage internetNumberMessage(Language language)
{
    const QString local = QString::fromUtf16(QuebecEnquiriesLocal);
    const QString free = QString::fromUtf16(QuebecEnquiriesTollFree);
    OwnMessage m = ownMessage(
        language, u"Filing with Revenue Québec",
        u"If you plan to file via the internet, you need an internet number.|This number MUST "
        u"print on the relevé 3.  To obtain yours,|contact Revenue Québec at %1 or %2",
        u"Dépôt aupres de Revenue Québec",
        u"Si vous envisagex de déposer via l'internet, vous avez besoin d'un numéro|d'internet. "
        u"Ce numéro DOIT être imprimé sur le relevé.  Pour obtenir le vôtre,|contactez Revenu "
        u"Québec au %1 ou au %2.");
    m.text = m.text.arg(local, free);
    return m;
}

} // namespace

// The base class is initialised before the members, so requestOf() still reaches the dictionary
// through the parameter. Only afterwards is it moved into m_dict, which everything below uses.
UpdateTransmitter::UpdateTransmitter(std::unique_ptr<DataDictionary> dictionary, QWidget* parent)
    : UpdateForm(QString::fromLatin1(Procedure::UpdateTransmitter),
                 QStringLiteral("Transmitter.htm"), requestOf(*dictionary), parent),
      m_dict(std::move(dictionary)), m_fields(Transmitter::layout(), m_dict->sink()),
      m_lookups(request())
{
    m_dict->setProcedure(QString::fromLatin1(Procedure::UpdateTransmitter));
    // Both results are kept because the destructor closes only what was opened here.
    m_lookupOpen = m_dict->lookup.open();
    m_transmitterOpen = m_dict->transmitter.open();
    // m_lookupTopic is read when the browse runs, not when the lambda is made, so this pair of
    // browses can serve the province and the country alike.
    const auto byCode = [this](Request r, const QString& seed, Lookup& chosen) {
        return runLookupBrowse<PDL_BrowseByCode>(*m_dict, m_lookupTopic, r, seed, chosen, this);
    };
    const auto byDesc = [this](Request r, const QString& seed, Lookup& chosen) {
        return runLookupBrowse<PDL_BrowseByDesc>(*m_dict, m_lookupTopic, r, seed, chosen, this);
    };
    // The numbers 1 and 2 must agree with those that lookupEntry() gives to init(): 1 browses by
    // code, 2 by description.
    m_lookups.add(1, byCode);
    m_lookups.add(2, byDesc);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("CURRENTTAB"));
    // The tabs are made after the lookup file was opened, because their lookup entries are given
    // it, and before setBinding(), so that m_fields already holds the bindings of both pages.
    tabs->addTab(generalTab(), QString());
    tabs->addTab(filingTab(), QString());
    setBinding(&m_fields);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(okCancelButtons());
}

UpdateTransmitter::~UpdateTransmitter()
{
    if (m_transmitterOpen)
        m_dict->transmitter.close();
    if (m_lookupOpen)
        m_dict->lookup.close();
}

std::span<const WindowText> UpdateTransmitter::texts() const
{
    return kTexts;
}

// Makes an entry that finds a lookup row by its code or by its description. L_PROV asks for a
// code, so it gets number 1 and runs PDL_BrowseByCode; L_COUNTRY asks for a description, so it
// gets number 2 and runs PDL_BrowseByDesc.
LookupEntryClass* UpdateTransmitter::lookupEntry(QWidget* parent, const char* name, bool byCode,
                                                 int topic, int widthChars)
{
    auto* e = new LookupEntryClass(parent);
    e->entry()->setObjectName(QString::fromLatin1(name));
    sizeToChars(e->entry(), widthChars);
    e->init(m_dict->lookup,
            byCode ? LookupEntryClass::Field::Code : LookupEntryClass::Field::Description,
            byCode ? 1 : 2, static_cast<unsigned>(G.LookupFlags), topic);
    // The topic has to be in m_lookupTopic before the browse starts, since run passes on the
    // number, request and seed but no topic. Without this the browse would use the topic left by
    // the other entry.
    e->beforeLookup = [this, topic] { m_lookupTopic = topic; };
    e->run = [this](int number, Request r, const QString& seed, Lookup& chosen) {
        return m_lookups.run(number, r, seed, chosen);
    };
    return e;
}

// The page is made without a parent; QTabWidget::addTab() takes ownership of it. The province and
// country entries are kept in members because provinceAssigned() works on both.
QWidget* UpdateTransmitter::generalTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GENERAL_TAB"));
    auto* org = group(page, "ORGANIZATION_GROUP");
    auto* g = new QGridLayout(org);
    int r = 0;
    // The row counter is captured by reference and moves on after the entry is placed, so a prompt
    // and its entry share a row. A null label leaves the first column empty: NAME02 stands in row
    // 1 under NAME01 with no prompt.
    const auto line = [this, org, g, &r](const char* field, const char* label, int chars) {
        auto* e = new QLineEdit(org);
        m_fields.bind(e, field);
        sizeToChars(e, chars);
        if (label)
            g->addWidget(prompt(org, label, e), r, 0);
        g->addWidget(e, r++, 1, Qt::AlignLeft);
        return e;
    };
    line("NAME01", "TRA_NAME01_PROMPT", 30);
    line("NAME02", nullptr, 30);
    line("ADDR01", "TRA_ADDR01_PROMPT", 30);
    line("ADDR02", nullptr, 30);
    line("CITY", "TRA_CITY_PROMPT", 28);
    m_prov = lookupEntry(org, "L_PROV", true, LookupTopic::ProvState, 2);
    // The province entry fills two fields, PROV and PDL_PROV, while the country entry below fills
    // PDL_COUNTRY alone.
    m_fields.bind(m_prov, {"PROV", "PDL_PROV"});
    m_prov->afterAssign = [this](const Lookup&) { provinceAssigned(); };
    g->addWidget(prompt(org, "L_PROV_PROMPT", m_prov->entry()), r, 0);
    g->addWidget(m_prov, r++, 1, Qt::AlignLeft);
    line("POSTCODE", "TRA_POSTCODE_PROMPT", 10);
    m_country = lookupEntry(org, "L_COUNTRY", false, LookupTopic::Country, 30);
    m_fields.bind(m_country, {"PDL_COUNTRY"});
    g->addWidget(prompt(org, "L_COUNTRY_PROMPT", m_country->entry()), r, 0);
    g->addWidget(m_country, r++, 1, Qt::AlignLeft);

    auto* contacts = group(page, "CONTACTS_GROUP");
    auto* c = new QGridLayout(contacts);
    // The contacts have their own grid, so rows start again at 0. The counter is shared with the
    // organization's lambda, which must therefore not be called from here on.
    r = 0;
    m_language = new CodeDropList(0, contacts);
    m_language->setObjectName(QStringLiteral("TRA_LANGUAGEISFRENCH"));
    m_fields.bind(m_language, "LANGUAGEISFRENCH");
    c->addWidget(prompt(contacts, "TRA_LANGUAGEISFRENCH_PROMPT", m_language), r, 0);
    c->addWidget(m_language, r++, 1, Qt::AlignLeft);
    const auto entry = [this, contacts, c, &r](const char* field, const char* label,
                                               const char16_t* picture, int chars) {
        auto* e = new QLineEdit(contacts);
        auto& rules = m_fields.bind(e, field);
        if (picture)
            rules.picture(picture);
        sizeToChars(e, chars);
        c->addWidget(prompt(contacts, label, e), r, 0);
        c->addWidget(e, r++, 1, Qt::AlignLeft);
        return e;
    };
    entry("TECHFAX", "TRA_TECHFAX_PROMPT", kPhone, 16);
    entry("TECHEMAIL", "TRA_TECHEMAIL_PROMPT", nullptr, 28);
    auto* sex = group(contacts, "TRA_TECHSEX");
    auto* sexes = new QHBoxLayout(sex);
    for (const char* name : {"TRA_TECHSEX_M", "TRA_TECHSEX_F"}) {
        auto* b = new QRadioButton(sex);
        b->setObjectName(QString::fromLatin1(name));
        sexes->addWidget(b);
    }
    // The values stand in the same order as the buttons made above, M before F; a change to one
    // order needs the same change to the other.
    m_fields.bind(sex, "TECHSEX", QStringList{QStringLiteral("M"), QStringLiteral("F")});
    // The group has its own title instead of a prompt, so it takes both columns.
    c->addWidget(sex, r++, 0, 1, 2);
    entry("TECHNAME", "TRA_TECHNAME_PROMPT", nullptr, 22);
    entry("TECHPHONE", "TRA_TECHPHONE_PROMPT", kPhone, 16);
    entry("TECHEXTENSION", "TRA_TECHEXTENSION_PROMPT", u"n4B", 5);
    entry("ACCTGNAME", "TRA_ACCTGNAME_PROMPT", nullptr, 22);
    entry("ACCTGPHONE", "TRA_ACCTGPHONE_PROMPT", kPhone, 16);
    entry("ACCTGEXTENSION", "TRA_ACCTGEXTENSION_PROMPT", u"n4B", 5);

    auto* row = new QHBoxLayout(page);
    row->addWidget(org);
    row->addWidget(contacts);
    return page;
}

// Rows are given by number here, not counted as on the general tab, so a field put between two
// others means renumbering those after it. The lists are kept in members because opened() fills
// them from the lookup file.
QWidget* UpdateTransmitter::filingTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("FILING_TAB"));
    const auto list = [this](QWidget* parent, QGridLayout* g, int row, const char* name,
                             const char* label, const char* field) {
        auto* l = new CodeDropList(1, parent);
        l->setObjectName(QString::fromLatin1(name));
        m_fields.bind(l, field);
        g->addWidget(prompt(parent, label, l), row, 0);
        g->addWidget(l, row, 1, Qt::AlignLeft);
        return l;
    };
    const auto entry = [this](QWidget* parent, QGridLayout* g, int row, const char* field,
                              const char* label, const char16_t* picture, int chars) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("TRA_") + QString::fromLatin1(field));
        auto& rules = m_fields.bind(e, field);
        if (picture)
            rules.picture(picture);
        sizeToChars(e, chars);
        g->addWidget(prompt(parent, label, e), row, 0);
        g->addWidget(e, row, 1, Qt::AlignLeft);
        return e;
    };

    auto* federal = group(page, "FEDERAL_GROUP");
    auto* f = new QGridLayout(federal);
    // "MM" stands before the federal number.
    QLineEdit* mmNumber =
        entry(federal, f, 0, "FEDMMNUMBER", "TRA_FEDMMNUMBER_PROMPT", kTransmitterNumber, 8);
    // entry() has already put the field in row 0, column 1. It is taken out of the grid, which
    // neither deletes it nor changes its parent, and goes back into the same cell inside a row
    // behind the label.
    f->removeWidget(mmNumber);
    auto* mmRow = new QHBoxLayout;
    auto* mm = new QLabel(QStringLiteral("MM"), federal);
    mm->setObjectName(QStringLiteral("FEDMM_LABEL"));
    mmRow->addWidget(mm);
    mmRow->addWidget(mmNumber);
    f->addLayout(mmRow, 0, 1, Qt::AlignLeft);
    m_fedDataType = list(federal, f, 1, "FED_DATATYPE", "FED_DATATYPE_PROMPT", "FEDDATATYPE");
    m_fedType = list(federal, f, 2, "FED_TRANSMITTERTYPE", "FED_TRANSMITTERTYPE_PROMPT",
                     "FEDTRANSMITTERTYPE");

    auto* serials = group(page, "SERIAL_GROUP");
    auto* s = new QGridLayout(serials);
    entry(serials, s, 0, "SERIAL_R3_LASER", "TRA_SERIAL_R3_LASER_PROMPT", u"n13", 14);
    // Kept in a member so that save() can colour it when the number is zero.
    m_mfile = entry(serials, s, 1, "SERIAL_R3_MFILE", "TRA_SERIAL_R3_MFILE_PROMPT", u"n13", 14);
    s->addWidget(prompt(serials, "CERTIFICATION_PROMPT"), 2, 0);
    // A plain label with a constant text: it is bound to no field, so it is not part of the saved
    // record.
    auto* certification = new QLabel(QString::fromUtf16(QuebecCertificationNumber), serials);
    certification->setObjectName(QStringLiteral("CERTIFICATION"));
    s->addWidget(certification, 2, 1);

    auto* quebec = group(page, "QUEBEC_GROUP");
    auto* q = new QGridLayout(quebec);
    auto* np = new QLabel(QStringLiteral("NP"), quebec);
    q->addWidget(np, 0, 2);
    entry(quebec, q, 0, "QUENPNUMBER", "TRA_QUENPNUMBER_PROMPT", kTransmitterNumber, 8);
    m_queDataType = list(quebec, q, 1, "QUE_DATATYPE", "QUE_DATATYPE_PROMPT", "QUEDATATYPE");
    m_queDataType->setStyleSheet(QStringLiteral("background-color: #FFFFE1;"));
    m_queType = list(quebec, q, 2, "QUE_TRANSMITTERTYPE", "QUE_TRANSMITTERTYPE_PROMPT",
                     "QUETRANSMITTERTYPE");
    entry(quebec, q, 3, "QUEENTERPRISENUM", "TRA_QUEENTERPRISENUM_PROMPT", nullptr, 10);
    m_queIdentifier = entry(quebec, q, 4, "QUEIDENTIFIER", "TRA_QUEIDENTIFIER_PROMPT",
                            u"P########## RS ####PB", 20);
    m_releve = list(quebec, q, 5, "QUE_RELEVESOURCE", "QUE_RELEVESOURCE_PROMPT", "QUERELEVESOURCE");
    // A wrong check digit is told when the field is left; the record can still be saved.
    connect(m_queIdentifier, &QLineEdit::editingFinished, this, [this] {
        const std::int64_t id = m_fields.current().QUEIDENTIFIER;
        // Zero is let through without a check. For a number that fails, checkQuebecId() is given
        // the sink and the focus returns to the field.
        if (id != 0 && !checkQuebecId(id, m_dict->sink()))
            m_queIdentifier->setFocus();
    });

    auto* grid = new QGridLayout(page);
    grid->addWidget(federal, 0, 0);
    grid->addWidget(serials, 1, 0);
    // The Quebec group spans both rows, beside the federal group and the serial numbers.
    grid->addWidget(quebec, 0, 1, 2, 1);
    return page;
}

// A View request keeps the country read-only whatever the province says.
void UpdateTransmitter::showCountryEditable(bool editable)
{
    m_country->entry()->setReadOnly(!editable || request() == Request::View);
}

void UpdateTransmitter::provinceAssigned()
{
    // The work is done on a copy of the whole record as it now stands in the fields, so that
    // show() below puts back what the user has typed elsewhere along with the new country.
    Transmitter t = m_fields.current();
    const ProvinceCountry country = countryOfProvince(m_dict->lookup, t.PROV);
    showCountryEditable(country.typed);
    // For a province that settles its country, the country is replaced and its entry locked. When
    // the country is to be typed, the entry is opened and the value already there is kept.
    if (!country.typed)
        t.PDL_COUNTRY = country.id;
    unmarkInvalid(m_prov->entry());
    unmarkInvalid(m_country->entry());
    m_fields.show(t);
}

void UpdateTransmitter::opened()
{
    const bool french = language() == Language::French;
    // The primed record is the starting point for both requests. A Change that finds no record
    // when it reads goes on with these primed values.
    m_dict->transmitter.primeRecord();
    Transmitter loaded = m_dict->transmitter.rec();
    if (request() == Request::Insert) {
        setWindowTitle(french ? QStringLiteral("Ajouter un transmetteur")
                              : QStringLiteral("Adding the Transmitter"));
        // The default province also decides the country here, by the same rule that
        // provinceAssigned() applies when the user picks one.
        loaded.PROV = G.DEFAULTPROV;
        loaded.PDL_PROV = G.DEFAULTPROVPDL;
        const ProvinceCountry country = countryOfProvince(m_dict->lookup, loaded.PROV);
        if (!country.typed)
            loaded.PDL_COUNTRY = country.id;
    } else {
        setWindowTitle(
            request() == Request::View
                ? (french ? QStringLiteral("Voir l'enregistrement") : QStringLiteral("View Record"))
                : (french ? QString::fromUtf16(u"Modification - données de transmetteur")
                          : QStringLiteral("Changing the Transmitter")));
        if (const auto t = readTransmitter(m_dict->transmitter))
            loaded = *t;
    }
    // Taken before the display values are set below, so that save() can still see what the counter
    // was when the record was loaded.
    m_stored = loaded;
    // The lists get their rows before load() below gives them values to show.
    m_language->fill(m_dict->lookup, LookupTopic::Language);
    m_fedDataType->fill(m_dict->lookup, LookupTopic::FedTransmitterDataType);
    m_queDataType->fill(m_dict->lookup, LookupTopic::QueTransmitterDataType);
    m_fedType->fill(m_dict->lookup, LookupTopic::FedTransmitterType);
    m_queType->fill(m_dict->lookup, LookupTopic::QueTransmitterType);
    m_releve->fill(m_dict->lookup, LookupTopic::ReleveSource);
    // Every transmitter is saved with data types "1": the lists show it and cannot change it.
    m_fedDataType->setFixed(1);
    m_queDataType->setFixed(1);
    Transmitter shown = loaded;
    shown.FEDDATATYPE = shown.QUEDATATYPE = QStringLiteral("1");
    // With a floor of 10,000,000, a stored counter of 5 is shown as LaserStart, while 10,000,123
    // is shown unchanged. Only the shown copy is altered; m_stored keeps the 5.
    if (shown.SERIAL_R3_LASER < LaserFloor)
        shown.SERIAL_R3_LASER = LaserStart;
    m_fields.load(shown, request());
    if (request() == Request::Insert)
        m_fields.settle();
    showCountryEditable(countryOfProvince(m_dict->lookup, loaded.PROV).typed);
    UpdateForm::opened();
}

// The form adds no check of its own at this point, which is why an identifier with a wrong check
// digit does not hold up the save.
bool UpdateTransmitter::completionChecks()
{
    return true;
}

bool UpdateTransmitter::raiseLaserCounter(std::int64_t id)
{
    // One conditional write: a counter that reached 10,000,000 meanwhile stays as it is.
    Dictionary& d = *m_dict;
    Statement* s = d.statement("UPDATE " + d.qualified(m_dict->transmitter.label()) +
                               " SET \"SERIAL_R3_LASER\"=?1 WHERE rowid=?2 AND "
                               "\"SERIAL_R3_LASER\"<?3");
    // No statement means that it could not be prepared; SQLite's own text goes into the report.
    if (!s) {
        d.report(Msg::UpdateError, m_dict->transmitter.label(),
                 QString::fromUtf8(sqlite3_errmsg(d.connection())));
        return false;
    }
    StatementUse use(*s);
    s->bindInt(1, LaserStart);
    s->bindInt(2, id);
    s->bindInt(3, LaserFloor);
    // An UPDATE returns no rows, so SQLITE_DONE is success, and also when the condition matched
    // nothing. If the counter has meanwhile become 10,000,005, the row is left alone and the
    // result is still true.
    if (s->step() != SQLITE_DONE) {
        d.report(Msg::UpdateError, m_dict->transmitter.label(),
                 QString::fromUtf8(sqlite3_errmsg(d.connection())));
        return false;
    }
    return true;
}

bool UpdateTransmitter::save()
{
    Transmitter now = m_fields.current();
    // A zero internet number does not stop the save. It is noted in the settings, the field turns
    // yellow and the message is shown, all before the transaction begins, so none of this depends
    // on whether the record is written.
    const bool mfileZero = now.SERIAL_R3_MFILE == 0;
    writeSetting(G.iniPath(), kR3Slips, kWarnOnDiskFile,
                 mfileZero ? QStringLiteral("1") : QStringLiteral("0"), m_dict->sink());
    if (mfileZero) {
        m_mfile->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));
        m_dict->sink().show(internetNumberMessage(language()));
    }
    // The raise shown at opening is the program's, not the user's: it is written on its own.
    const bool raise = m_stored.SERIAL_R3_LASER < LaserFloor && now.SERIAL_R3_LASER == LaserStart;
    // The old counter goes back into the record, so the main write does not carry the raise. With
    // 5 stored and LaserStart shown, the record is written with 5 and raiseLaserCounter() then
    // lifts it. A different number typed by the user makes raise false and is written with the
    // record.
    if (raise)
        now.SERIAL_R3_LASER = m_stored.SERIAL_R3_LASER;
    auto& file = m_dict->transmitter;
    // The search for an existing transmitter, the write of the record and the raise of the counter
    // share one transaction. The early returns below leave before commit() is reached.
    Dictionary::Transaction t(*m_dict, {file.label()});
    if (!t.ok())
        return false;
    if (request() == Request::Insert) {
        // Another window may have added the transmitter since this one opened: there is one.
        if (readTransmitter(file)) {
            MessageArgs a;
            a.file = file.label();
            m_dict->sink().report(Msg::ChangedByOther, a);
            return false;
        }
        // An empty result from readTransmitter() may also be a failed read. Inserting after one
        // could add a second transmitter, so a recorded error ends the save.
        if (m_dict->lastError().message != 0)
            return false;
        file.rec() = now;
        // A new record goes in with id 0, not with an id left in the form's copy.
        file.rec().AUTOINC = 0;
        if (!file.insert())
            return false;
    } else if (!file.update(m_stored, now)) {
        // The update gets both the record as loaded and the new values, which is why m_stored must
        // stay as it was read.
        return false;
    }
    // The id is taken from the file's record after the insert or update and serves as the rowid in
    // the counter's statement, so it must by then be that of the row just written.
    if (raise && !raiseLaserCounter(file.rec().AUTOINC))
        return false;
    return t.commit();
}

} // namespace qb
