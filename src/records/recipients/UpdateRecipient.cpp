/*
 * Runs the window in which a recipient is added, changed, viewed or deleted. The constructor opens
 * the files, builds the tabs and binds their controls to record fields; opened() then reads the
 * recipient and its payer through prepare() and loads the controls. While the user types, handlers
 * rebuild the name lines and the dividend totals from a copy of the current fields.
 * completionChecks() computes and checks the record again and keeps the result in m_final, which
 * save() gives to a RecipientWriter. m_loading silences the handlers during loading, and m_refused
 * blocks checks and saving when the record or payer could not be read.
 */
#include "records/recipients/UpdateRecipient.h"

#include "core/lookup/CodeDropList.h"
#include "core/lookup/CodeDropListBinder.h"
#include "core/lookup/CountryOfProvince.h"
#include "core/lookup/LookupEntryBinder.h"
#include "core/lookup/PDL_BrowseByCode.h"
#include "core/lookup/PDL_BrowseByDesc.h"
#include "core/settings/Globals.h"
#include "platform/UiContext.h"
#include "platform/picture/Picture.h"
#include "platform/ui/DisabledLook.h"
#include "platform/ui/MoneyEntry.h"
#include "platform/ui/binding/PictureEntryBinder.h"
#include "records/recipients/ComputeDividends.h"
#include "records/recipients/RecipientCompletionChecks.h"
#include "records/recipients/RecipientNameLines.h"
#include "records/recipients/RecipientType.h"
#include "records/recipients/RecipientWriter.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace qb {

namespace {

// Each row gives an object name, its English and French texts and, for some, a tooltip. The names
// must match those the tab builders give their controls. A doubled ampersand shows as one, since a
// single one marks a shortcut key. EMP_SIN_1_PROMPT has no row because typeLayout() writes its
// text according to the type.
constexpr WindowText kTexts[] = {
    {"", u"Update the Recipient File", nullptr},
    {"EMP_LANGUAGEISFRENCH", u"Correspondence in French?", u"Correspondence en français?"},
    {"EMP_RCPTTYPE", u"Type", u"Bénéficiaire"},
    {"EMP_RCPTTYPE_1", u"Individual", u"Particulier"},
    {"EMP_RCPTTYPE_2", u"Joint account", u"Compte en commun"},
    {"EMP_RCPTTYPE_3", u"Corporation", u"Société"},
    {"EMP_RCPTTYPE_4", u"Trust / other", u"Fiducie/autre"},
    {"EMP_RCPTTYPE_5", u"Government", u"Gouvernement"},
    {"EMP_USER_ID_PROMPT", u"Identifier", u"Code de tri"},
    {"EMP_SIN_1", u"", nullptr, u"Box 22 - SIN for individuals, business number for others"},
    {"EMP_GIVEN_1_PROMPT", u"Given name && initial", u"Prénom && initiale"},
    {"EMP_QUEOTHERID_PROMPT", u"Quebec other ID", u"Autre ID Québec"},
    {"EMP_SURNAME_1_PROMPT", u"Surname", u"Nom de famille"},
    {"EMP_SIN_2_PROMPT", u"SIN #2", u"NAS #2"},
    {"EMP_GIVEN_2_PROMPT", u"Given name && initial", u"Prénom && initiale"},
    {"EMP_SURNAME_2_PROMPT", u"Surname", u"Nom de famille"},
    {"L_DATATYPE_PROMPT", u"Data type", u"Type de données"},
    {"EMP_NAME_01_PROMPT", u"Name", u"Nom"},
    {"EMP_ADDR_01_PROMPT", u"Address", u"Adresse"},
    {"EMP_CITY_PROMPT", u"City", u"Ville"},
    {"L_PROV_PROMPT", u"Province", u"Province"},
    {"EMP_PCODE_PROMPT", u"Postal code", u"Code postal"},
    {"L_COUNTRY_PROMPT", u"Country", u"Pays"},
    {"NOTELIGIBLE_LABEL", u"Not eligible", u"Ordinaire"},
    {"ELIGIBLE_LABEL", u"Eligible", u"Déterminé"},
    {"ACTUAL_LABEL", u"Actual", u"Réel"},
    {"EMP_DVDACTUAL_10", u"", nullptr, u"Federal 10\nQuébec A2"},
    {"EMP_DVDACTUAL_24", u"", nullptr, u"Federal 24\nQuébec A1"},
    {"FEDERAL_LABEL", u"Federal", u"Fédéral"},
    {"QUEBEC_LABEL", u"Quebec", u"Québec"},
    {"TAXABLE_LABEL", u"Taxable", u"Imposable"},
    {"TAXCREDITS_LABEL", u"Tax credits", u"Crédit d'impôt"},
    {"INTEREST_LABEL", u"Interest", u"Intérêts"},
    {"EMP_CDNINTEREST_PROMPT", u"Canadian", u"Canadiens"},
    {"EMP_CDNINTEREST", u"", nullptr, u"Federal 13\nQuébec D"},
    {"CAPGAINS_LABEL", u"Capital gains", u"Gains en capital"},
    {"EMP_CAPGAINS_PROMPT", u"Dividends", u"Dividendes"},
    {"EMP_CAPGAINS", u"", nullptr, u"Federal 18\nQuébec I"},
    {"OTHERINCOME_LABEL", u"Other income", u"Autres revenus"},
    {"EMP_CDNOTHERINC_PROMPT", u"Canadian", u"Canadienne"},
    {"EMP_CDNOTHERINC", u"", nullptr, u"Federal 14\nQuébec E"},
    {"ACCRUED_LABEL", u"Accrued income", u"Revenu accumulé"},
    {"EMP_ANNUITIES_PROMPT", u"Annuities", u"Rentes"},
    {"EMP_ANNUITIES", u"", nullptr, u"Federal 19\nQuébec J"},
    {"FOREIGN_LABEL", u"Foreign", u"Étranger"},
    {"EMP_FOREIGNGROSS_PROMPT", u"Gross income", u"Revenus"},
    {"EMP_FOREIGNGROSS", u"", nullptr, u"Federal 15\nQuébec F"},
    {"EMP_FOREIGNTAX_PROMPT", u"Taxes paid", u"Impôt payé"},
    {"EMP_FOREIGNTAX", u"", nullptr, u"Federal 16\nQuébec G"},
    {"ROYALTIES_LABEL", u"Royalties", u"Redevances"},
    {"EMP_CDNROYALTY_PROMPT", u"Canadian", u"Canadienne"},
    {"EMP_CDNROYALTY", u"", nullptr, u"Federal 17\nQuébec H"},
    {"EMP_PRINT_R3", u"Print relevé 3's?", u"Imprime un relevé 3?"},
    {"EMP_NOTE_PROMPT", u"Note - relevé 3", u"Note - relevé 3"},
    {"BANK_GROUP", u"Bank", u"Banque"},
    {"EMP_BANKTRANSIT_PROMPT", u"Transit", u"Succursale"},
    {"EMP_BANKACCOUNT_PROMPT", u"Account", u"Compte"},
    {"EMP_BANKACCOUNT", u"", nullptr, u"Seldom used!!"},
    {"OK", u"OK", u"OK"},
    {"CANCEL", u"Cancel", u"&Annuler"},
};

struct TabText {
    const char16_t* english;
    const char16_t* french;
};

// In the order build() adds the tabs: opened() pairs them by index, so a tab added or moved there
// needs the same change here.
constexpr TabText kTabs[] = {
    {u"&Recipient", u"&Bénéficiaire"}, {u"&Name && address", u"&Nom et adresse"},
    {u"&Dividends", u"&Dividendes"},   {u"&Miscellaneous", u"&Divers"},
    {u"&Quebec", u"&Québec"},
};

// SIN_1 switches between this picture and the business number's as the type changes; SIN_2 keeps
// this one.
constexpr char16_t kSinPicture[] = u"P###-###-###PB";
constexpr char16_t kBusinessNumberPicture[] = u"P##### ####PB";
constexpr char16_t kLongAmountPicture[] = u"n17.2";
// Colour 0xFFFFE1 of the old palette (blue, green, red): the name lines the form builds.
const QColor kBuiltLineColour(225, 255, 255);

// `spec` must be a valid picture, because the parsed result is dereferenced without a test. It is
// meant for the constants of this file, not for text read at run time.
Picture picture(const char16_t* spec)
{
    return *Picture::parse(spec);
}

// Makes a label with a name but no text; the texts are set later, by language. The buddy is the
// control that receives the focus from the label's shortcut key.
QLabel* prompt(QWidget* parent, const char* name, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

// A framed, right-aligned label for a computed amount. It is bound to no field: refreshDividends()
// fills and clears it.
QLabel* shownAmount(QWidget* parent, const char* name, const char* tip = nullptr)
{
    auto* l = prompt(parent, name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 17);
    if (tip)
        l->setToolTip(QString::fromLatin1(tip));
    return l;
}

// The picture is parsed once, at the first call, and takes the amount in cents: 12.50 is passed as
// 1250. An amount it cannot format falls back to the grouped text.
QString amountText(Money m)
{
    // A total too wide for the picture is shown whole, never cut.
    static const Picture shown = picture(u"n14.2");
    return shown.format(m.cents()).value_or(m.toGroupedString()).trimmed();
}

// Asked for again at each message, apart from language(), which the window's own titles and tab
// texts use.
Language messageLanguage()
{
    return uiContext().language();
}

} // namespace

// The caller's procedure name is taken in the initializers, before the body replaces it in the
// shared dictionary; the destructor puts it back.
UpdateRecipient::UpdateRecipient(DataDictionary& dictionary, Request request, std::int32_t payer,
                                 std::int32_t id, QWidget* parent)
    : UpdateForm(QStringLiteral("UpdateRecipient"), QStringLiteral("UpdateRecipient.htm"), request,
                 parent),
      m_dict(dictionary), m_payerId(payer), m_id(id),
      m_fields(Recipient::layout(), dictionary.sink()), m_lookups(request),
      m_callerProcedure(dictionary.procedure())
{
    m_dict.setProcedure(procedure());
    // The files are opened before the controls are set up, since the lookup entries and the data
    // type list below are given the lookup file.
    m_dict.recipient.open();
    m_dict.lookup.open();
    build();
    setBinding(&m_fields);

    // The numbers 1 and 2 tie each browse to its entry: the same number is passed to init() below,
    // and the entry hands it back through `run`.
    m_lookups.add(1, [this](Request r, const QString& seed, Lookup& chosen) {
        return runLookupBrowse<PDL_BrowseByCode>(m_dict, LookupTopic::ProvState, r, seed, chosen,
                                                 this);
    });
    m_lookups.add(2, [this](Request r, const QString& seed, Lookup& chosen) {
        return runLookupBrowse<PDL_BrowseByDesc>(m_dict, LookupTopic::Country, r, seed, chosen,
                                                 this);
    });
    // Shared by both entries; the number selects the browse. It captures the form, which owns the
    // entries and so must outlive their use of it.
    const auto run = [this](int number, Request r, const QString& seed, Lookup& chosen) {
        return m_lookups.run(number, r, seed, chosen);
    };
    const unsigned flags = static_cast<unsigned>(G.LookupFlags);
    m_province->init(m_dict.lookup, LookupEntryClass::Field::Code, 1, flags,
                     LookupTopic::ProvState);
    m_province->run = run;
    // Choosing a province may decide the country, so the province entry has this follow-up and the
    // country entry has none.
    m_province->afterAssign = [this](const Lookup&) { provinceChosen(); };
    m_country->init(m_dict.lookup, LookupEntryClass::Field::Description, 2, flags,
                    LookupTopic::Country);
    m_country->run = run;
    m_dataType->fill(m_dict.lookup, LookupTopic::RecipientDataType);
}

// Undoes the constructor in reverse order: the lookup file, the recipient file, then the procedure
// name, so the caller finds its dictionary as it left it.
UpdateRecipient::~UpdateRecipient()
{
    m_dict.lookup.close();
    m_dict.recipient.close();
    m_dict.setProcedure(m_callerProcedure);
}

std::span<const WindowText> UpdateRecipient::texts() const
{
    return kTexts;
}

// Creates the controls only; their contents come in opened(). The tabs are added without text
// because opened() names them once the language is known.
void UpdateRecipient::build()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SHEET"));
    // Built in the order of the controls, which is the order the field rules run in.
    m_tabs->addTab(buildRecipientTab(), QString());
    m_tabs->addTab(buildAddressTab(), QString());
    m_tabs->addTab(buildDividendsTab(), QString());
    m_tabs->addTab(buildMiscellaneousTab(), QString());
    m_tabs->addTab(buildQuebecTab(), QString());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(okCancelButtons());
}

QWidget* UpdateRecipient::buildRecipientTab()
{
    auto* page = new QWidget;
    auto* french = new QCheckBox(page);
    m_fields.bind(french, "LANGUAGEISFRENCH");

    m_type = new QGroupBox(page);
    m_type->setObjectName(QStringLiteral("EMP_RCPTTYPE"));
    m_type->setToolTip(QStringLiteral("Box 23"));
    auto* typeLayout = new QHBoxLayout(m_type);
    // The buttons are made before the group is bound, in the order of the values "1" to "5" given
    // to bind(): the third button stands for type "3".
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(m_type);
        typeLayout->addWidget(b);
        // A change of type toggles two buttons, one off and one on. Acting only on the one that
        // goes on lays the form out once.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_loading)
                this->typeLayout(true);
        });
    }
    m_fields.bind(m_type, "RCPTTYPE", QStringList{"1", "2", "3", "4", "5"});

    auto* userId = new QLineEdit(page);
    m_fields.bind(userId, "USER_ID");
    m_sin1 = new PictureEntry(picture(kSinPicture), page);
    m_fields.bind(m_sin1, "SIN_1");
    auto* given1 = new QLineEdit(page);
    m_fields.bind(given1, "GIVEN_1");
    auto* initial1 = new QLineEdit(page);
    m_fields.bind(initial1, "INITIAL_1");
    auto* quebecId = new QLineEdit(page);
    m_fields.bind(quebecId, "QUEOTHERID");
    auto* surname1 = new QLineEdit(page);
    m_fields.bind(surname1, "SURNAME_1");
    auto* sin2 = new PictureEntry(picture(kSinPicture), page);
    m_fields.bind(sin2, "SIN_2");
    auto* given2 = new QLineEdit(page);
    m_fields.bind(given2, "GIVEN_2");
    auto* initial2 = new QLineEdit(page);
    m_fields.bind(initial2, "INITIAL_2");
    auto* surname2 = new QLineEdit(page);
    m_fields.bind(surname2, "SURNAME_2");
    // textEdited comes from the user's typing and not from setText(), so filling these entries
    // from code does not rebuild the lines.
    for (QLineEdit* person : {given1, initial1, surname1, given2, initial2, surname2})
        connect(person, &QLineEdit::textEdited, this, [this] {
            if (!m_loading)
                rebuildNameLines();
        });

    auto* dataGroup = new QGroupBox(page);
    dataGroup->setObjectName(QStringLiteral("DATATYPE_GROUP"));
    m_dataType = new CodeDropList(1, dataGroup);
    m_dataType->setObjectName(QStringLiteral("L_DATATYPE"));
    m_fields.bind(m_dataType, "DATATYPE");
    auto* dataLayout = new QHBoxLayout(dataGroup);
    dataLayout->addWidget(prompt(dataGroup, "L_DATATYPE_PROMPT", m_dataType));
    dataLayout->addWidget(m_dataType, 1);

    // Kept as a member, unlike the other prompts here, because its text changes with the type.
    m_sin1Prompt = prompt(page, "EMP_SIN_1_PROMPT", m_sin1);
    auto* given1Prompt = prompt(page, "EMP_GIVEN_1_PROMPT", given1);
    auto* surname1Prompt = prompt(page, "EMP_SURNAME_1_PROMPT", surname1);
    auto* quebecIdPrompt = prompt(page, "EMP_QUEOTHERID_PROMPT", quebecId);
    auto* sin2Prompt = prompt(page, "EMP_SIN_2_PROMPT", sin2);
    auto* given2Prompt = prompt(page, "EMP_GIVEN_2_PROMPT", given2);
    auto* surname2Prompt = prompt(page, "EMP_SURNAME_2_PROMPT", surname2);
    // These three lists are what typeLayout() shows and hides, prompts along with their entries.
    // SIN_1 is in none of them: every type keeps it. A control added for one kind of recipient
    // must join its list, or it stays visible for the others.
    m_person1 = {given1Prompt, given1, initial1, surname1Prompt, surname1};
    m_person2 = {sin2Prompt, sin2, given2Prompt, given2, initial2, surname2Prompt, surname2};
    m_quebecId = {quebecIdPrompt, quebecId};

    auto* grid = new QGridLayout(page);
    int row = 0;
    grid->addWidget(french, row++, 0, 1, 3);
    grid->addWidget(m_type, row++, 0, 1, 3);
    grid->addWidget(prompt(page, "EMP_USER_ID_PROMPT", userId), row, 0);
    grid->addWidget(userId, row++, 1);
    grid->addWidget(m_sin1Prompt, row, 0);
    grid->addWidget(m_sin1, row++, 1);
    grid->addWidget(given1Prompt, row, 0);
    grid->addWidget(given1, row, 1);
    grid->addWidget(initial1, row++, 2, Qt::AlignLeft);
    grid->addWidget(quebecIdPrompt, row, 0);
    grid->addWidget(quebecId, row++, 1);
    grid->addWidget(surname1Prompt, row, 0);
    grid->addWidget(surname1, row++, 1);
    grid->addWidget(sin2Prompt, row, 0);
    grid->addWidget(sin2, row++, 1);
    grid->addWidget(given2Prompt, row, 0);
    grid->addWidget(given2, row, 1);
    grid->addWidget(initial2, row++, 2, Qt::AlignLeft);
    grid->addWidget(surname2Prompt, row, 0);
    grid->addWidget(surname2, row++, 1);
    grid->addWidget(dataGroup, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* UpdateRecipient::buildAddressTab()
{
    auto* page = new QWidget;
    m_name1 = new QLineEdit(page);
    m_fields.bind(m_name1, "NAME_01");
    m_name2 = new QLineEdit(page);
    m_fields.bind(m_name2, "NAME_02");
    // Built from the persons, and then not typed in: shown so, and still readable.
    for (QLineEdit* line : {m_name1, m_name2})
        setDisabledLook(line, kBuiltLineColour);
    auto* address1 = new QLineEdit(page);
    m_fields.bind(address1, "ADDR_01");
    auto* address2 = new QLineEdit(page);
    m_fields.bind(address2, "ADDR_02");
    auto* city = new QLineEdit(page);
    m_fields.bind(city, "CITY");
    m_province = new LookupEntryClass(page);
    m_province->entry()->setObjectName(QStringLiteral("L_PROV"));
    m_province->entry()->setMaxLength(2);
    // Each of the two lookup controls is bound to a pair of record fields, so that one choice sets
    // both. The order differs: PROV comes first here, while PDL_COUNTRY comes before COUNTRY_CODE
    // below.
    m_fields.bind(m_province, {"PROV", "PDL_PROV"});
    auto* postalCode = new QLineEdit(page);
    m_fields.bind(postalCode, "PCODE");
    m_country = new LookupEntryClass(page);
    m_country->entry()->setObjectName(QStringLiteral("L_COUNTRY"));
    m_country->entry()->setMaxLength(30);
    m_fields.bind(m_country, {"PDL_COUNTRY", "COUNTRY_CODE"});

    auto* grid = new QGridLayout(page);
    int row = 0;
    grid->addWidget(prompt(page, "EMP_NAME_01_PROMPT", m_name1), row, 0);
    grid->addWidget(m_name1, row++, 1);
    grid->addWidget(m_name2, row++, 1);
    grid->addWidget(prompt(page, "EMP_ADDR_01_PROMPT", address1), row, 0);
    grid->addWidget(address1, row++, 1);
    grid->addWidget(address2, row++, 1);
    grid->addWidget(prompt(page, "EMP_CITY_PROMPT", city), row, 0);
    grid->addWidget(city, row++, 1);
    grid->addWidget(prompt(page, "L_PROV_PROMPT", m_province->entry()), row, 0);
    grid->addWidget(m_province, row++, 1, Qt::AlignLeft);
    grid->addWidget(prompt(page, "EMP_PCODE_PROMPT", postalCode), row, 0);
    grid->addWidget(postalCode, row++, 1, Qt::AlignLeft);
    grid->addWidget(prompt(page, "L_COUNTRY_PROMPT", m_country->entry()), row, 0);
    grid->addWidget(m_country, row++, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* UpdateRecipient::buildDividendsTab()
{
    auto* page = new QWidget;
    m_actual10 = new MoneyEntry(page);
    m_fields.bind(m_actual10, "DVDACTUAL_10");
    m_actual24 = new MoneyEntry(page);
    m_fields.bind(m_actual24, "DVDACTUAL_24");
    for (MoneyEntry* actual : {m_actual10, m_actual24}) {
        // A finished value reports a problem to the user; the typing handler below only clears the
        // totals, so no message interrupts a half-typed amount.
        connect(actual, &MoneyEntry::valueChanged, this, [this] {
            if (!m_loading)
                refreshDividends(true);
        });
        // The totals follow the amounts as they are typed.
        connect(actual, &QLineEdit::textEdited, this, [this] {
            if (!m_loading)
                refreshDividends(false);
        });
    }
    m_taxableFed = shownAmount(page, "L_DVDTAXABLEFED");
    m_taxableQue = shownAmount(page, "EMP_DVDTAXABLEQUE", "Box B");
    m_creditFed = shownAmount(page, "L_FEDDVDTAXCR");
    m_creditQue = shownAmount(page, "EMP_QUEDVDTAXCR", "Box C");

    auto* grid = new QGridLayout(page);
    const auto centred = Qt::AlignHCenter | Qt::AlignBottom;
    grid->addWidget(prompt(page, "NOTELIGIBLE_LABEL"), 0, 1, centred);
    grid->addWidget(prompt(page, "ELIGIBLE_LABEL"), 0, 2, centred);
    grid->addWidget(prompt(page, "ACTUAL_LABEL", m_actual10), 1, 0);
    grid->addWidget(m_actual10, 1, 1);
    grid->addWidget(m_actual24, 1, 2);
    // This second row of headings gives the columns a new meaning. Above it they separate not
    // eligible from eligible dividends; below it they separate federal from Quebec totals, each
    // covering both kinds of dividend.
    grid->addWidget(prompt(page, "FEDERAL_LABEL"), 2, 1, centred);
    grid->addWidget(prompt(page, "QUEBEC_LABEL"), 2, 2, centred);
    grid->addWidget(prompt(page, "TAXABLE_LABEL"), 3, 0);
    grid->addWidget(m_taxableFed, 3, 1);
    grid->addWidget(m_taxableQue, 3, 2);
    grid->addWidget(prompt(page, "TAXCREDITS_LABEL"), 4, 0);
    grid->addWidget(m_creditFed, 4, 1);
    grid->addWidget(m_creditQue, 4, 2);
    grid->setRowStretch(5, 1);
    return page;
}

// The amounts differ only in field and label, so a local function builds each grid row and
// advances the row number.
QWidget* UpdateRecipient::buildMiscellaneousTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    // A group's label (blank for none), the amount's prompt, the amount.
    const auto amount = [&](const char* label, const char* field) {
        auto* entry = new MoneyEntry(page);
        // Binding comes first because it names the entry, and the prompt's name is derived from
        // that: "EMP_CAPGAINS" gives "EMP_CAPGAINS_PROMPT", the name its text is listed under.
        FieldRules& rules = m_fields.bind(entry, field);
        const QString name = entry->objectName();
        if (label)
            grid->addWidget(prompt(page, label), row, 0);
        auto* p = new QLabel(page);
        p->setObjectName(name + QStringLiteral("_PROMPT"));
        p->setBuddy(entry);
        grid->addWidget(p, row, 1);
        grid->addWidget(entry, row++, 2, Qt::AlignLeft);
        return &rules;
    };
    // Interest alone replaces its picture, through the rules that `amount` returns; the other
    // calls ignore the result.
    amount("INTEREST_LABEL", "CDNINTEREST")->picture(kLongAmountPicture);
    amount("CAPGAINS_LABEL", "CAPGAINS");
    amount("OTHERINCOME_LABEL", "CDNOTHERINC");
    amount("ACCRUED_LABEL", "ANNUITIES");
    amount("FOREIGN_LABEL", "FOREIGNGROSS");
    // No group label: the tax sits under the foreign income of the row above, which it may not
    // exceed when the record is checked.
    amount(nullptr, "FOREIGNTAX");
    amount("ROYALTIES_LABEL", "CDNROYALTY");
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* UpdateRecipient::buildQuebecTab()
{
    auto* page = new QWidget;
    auto* printR3 = new QCheckBox(page);
    m_fields.bind(printR3, "PRINT_R3");
    auto* note = new QLineEdit(page);
    m_fields.bind(note, "NOTE");
    auto* bank = new QGroupBox(page);
    bank->setObjectName(QStringLiteral("BANK_GROUP"));
    auto* transit = new QLineEdit(bank);
    m_fields.bind(transit, "BANKTRANSIT");
    auto* account = new QLineEdit(bank);
    m_fields.bind(account, "BANKACCOUNT");

    // The bank entries are children of the group box, so they are laid out in a grid of its own,
    // and the page's grid places the box as a single item.
    auto* bankGrid = new QGridLayout(bank);
    bankGrid->addWidget(prompt(bank, "EMP_BANKTRANSIT_PROMPT", transit), 0, 0);
    bankGrid->addWidget(transit, 0, 1, Qt::AlignLeft);
    bankGrid->addWidget(prompt(bank, "EMP_BANKACCOUNT_PROMPT", account), 1, 0);
    bankGrid->addWidget(account, 1, 1, Qt::AlignLeft);
    auto* grid = new QGridLayout(page);
    grid->addWidget(printR3, 0, 0, 1, 2);
    grid->addWidget(prompt(page, "EMP_NOTE_PROMPT", note), 1, 0);
    grid->addWidget(note, 1, 1);
    grid->addWidget(bank, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    return page;
}

// Fills a new record in three layers: the file's primed values, then this payer and the default
// province and country, then the country that the default province decides.
void UpdateRecipient::prime(Recipient& r)
{
    m_dict.recipient.primeRecord();
    r = m_dict.recipient.rec();
    // The browse's payer is the range every new recipient gets.
    r.PAYERAUTOINC = m_payerId;
    r.PROV = G.DEFAULTPROV;
    r.PDL_PROV = G.DEFAULTPROVPDL;
    r.COUNTRY_CODE = G.DEFAULTCOUNTRY;
    r.PDL_COUNTRY = G.DEFAULTCOUNTRYPDL;
    // Before the controls show it, so that a fresh record is no edit of the user's.
    const ProvinceCountry country = countryOfProvince(m_dict.lookup, r.PROV);
    // When `typed` is false the province decides the country, and that replaces the default
    // country set just above. Otherwise the default stays and the user may type another.
    if (!country.typed) {
        r.COUNTRY_CODE = country.code;
        r.PDL_COUNTRY = country.id;
    }
}

// Reads the record and its payer once and returns whether the form may be used. A second call
// returns the first outcome without reading again or repeating a message.
bool UpdateRecipient::prepare()
{
    if (m_prepared)
        return !m_refused;
    m_prepared = true;
    // Refused until proven otherwise: each early return below leaves the form refused, and only
    // the last step lifts it.
    m_refused = true;
    if (request() != Request::Insert) {
        const auto r = m_dict.recipient.get(m_id);
        if (!r) {
            MessageArgs a;
            a.file = m_dict.recipient.label();
            m_dict.sink().report(Msg::ChangedByOther, a);
            return false;
        }
        m_loaded = *r;
        // For an existing record its own payer counts, not the one passed to the constructor.
        m_payerId = r->PAYERAUTOINC;
    }
    // The payer is read here, once: its year selects the dividend rates.
    const auto payer = m_dict.payer.get(m_payerId);
    if (!payer) {
        m_dict.sink().show(RecipientWriter::payerMissing(messageLanguage(), m_payerId, QString()));
        return false;
    }
    m_payer = *payer;
    // Done only after the payer was found, so a new record is never prepared for a payer that is
    // not on file.
    if (request() == Request::Insert)
        prime(m_loaded);
    m_refused = false;
    return true;
}

// Sets the titles, then loads the record. A delete request gets the title of a change, since only
// insert and view have their own.
void UpdateRecipient::opened()
{
    const bool french = language() == Language::French;
    switch (request()) {
    case Request::Insert:
        setWindowTitle(french ? QString::fromUtf16(u"Ajouter un bénéficiaire")
                              : QStringLiteral("Adding a Recipient"));
        break;
    case Request::View:
        setWindowTitle(french ? QStringLiteral("Voir l'enregistrement")
                              : QStringLiteral("View Record"));
        break;
    default:
        setWindowTitle(french ? QString::fromUtf16(u"Modification des données de bénéficiaire")
                              : QStringLiteral("Changing a Recipient"));
        break;
    }
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, pick(language(), kTabs[i].english, kTabs[i].french));
    if (!prepare()) {
        // Nothing to show: the form goes as cancelled once it is up.
        QTimer::singleShot(0, this, &Window::closeWindow);
        // The base class's opening runs on this path too; the close queued above waits for the
        // event loop.
        UpdateForm::opened();
        return;
    }
    // Loading sets the type buttons and the amounts, whose handlers would otherwise rebuild the
    // name lines and could report a dividend problem before the user has done anything.
    m_loading = true;
    // What was read now is the original that the save is conditional on.
    m_fields.load(m_loaded, request());
    // The list always starts on its first entry, which is what is saved.
    m_dataType->setStored(1);
    m_loading = false;
    // The handlers were silent during loading, so the layout and the totals are brought up to date
    // here. With false, the stored name lines stay as they are and no problem is reported.
    typeLayout(false);
    m_country->entry()->setReadOnly(!countryOfProvince(m_dict.lookup, m_loaded.PROV).typed);
    UpdateForm::opened();
}

// Returns null for a blank name and for a name no control has, so callers must test the result.
QWidget* UpdateRecipient::control(const QString& objectName) const
{
    return objectName.isEmpty() ? nullptr : findChild<QWidget*>(objectName);
}

// Fits the form to the recipient's type. Fields that do not apply are hidden, not emptied:
// switching from individual to corporation and back keeps the typed names, which are cleared only
// in the copy that the completion checks prepare for saving.
void UpdateRecipient::typeLayout(bool typeChanged)
{
    // A blank type is 0 and is laid out as one person: the first person's fields show, the
    // second's do not.
    const int type = recipientType(m_fields.current());
    // Types compared as numbers: below 3 a person (or two) holds the slip.
    const bool person = type < 3;
    const bool french = language() == Language::French;
    for (QWidget* w : m_person2)
        w->setVisible(type == 2);
    for (QWidget* w : m_person1)
        w->setVisible(person);
    for (QWidget* w : m_quebecId)
        w->setVisible(!person);
    m_sin1Prompt->setText(person ? (french ? QStringLiteral("NAS") : QStringLiteral("SIN"))
                                 : (french ? QString::fromUtf16(u"Numéro d'entreprise")
                                           : QStringLiteral("Business number")));
    m_sin1->setPicture(picture(person ? kSinPicture : kBusinessNumberPicture));
    // For a person the lines are built from the name fields and locked. Types 3 and above have no
    // such fields on view, so their name is typed here.
    for (QLineEdit* line : {m_name1, m_name2})
        line->setEnabled(!person);
    // Opening keeps the stored lines; a type the user chose builds them from the persons.
    if (typeChanged)
        rebuildNameLines();
    refreshDividends(typeChanged);
}

// Works on a copy and puts back only the two lines, so no other control is disturbed. The edits of
// the person fields and a change of type lead here.
void UpdateRecipient::rebuildNameLines()
{
    Recipient r = m_fields.current();
    buildNameLines(r);
    m_name1->setText(r.NAME_01);
    m_name2->setText(r.NAME_02);
}

// Shows the totals for the amounts now in the form. The computed fields stay in a local copy:
// completionChecks() computes them again for the record to be saved. `report` decides whether a
// problem is shown or only blanks the totals.
void UpdateRecipient::refreshDividends(bool report)
{
    const auto noTotals = [this] {
        for (QLabel* total : {m_taxableFed, m_taxableQue, m_creditFed, m_creditQue})
            total->clear();
    };
    // An actual amount that its entry cannot read yet ("1,25") is no amount: the totals show no
    // figure rather than one that leaves it out.
    if (!m_actual10->hasAcceptableInput() || !m_actual24->hasAcceptableInput()) {
        noTotals();
        return;
    }
    Recipient r = m_fields.current();
    if (const auto problem = computeDividends(r, m_payer.YEAR, messageLanguage())) {
        noTotals();
        if (report)
            showProblem(*problem, true);
        return;
    }
    // The federal figures are sums of two fields, one for each kind of dividend: 100.00 and 50.00
    // show as 150.00. The Quebec figures are single fields and are shown as they are.
    m_taxableFed->setText(amountText(r.DVDTAXABLE_11 + r.DVDTAXABLE_25));
    m_taxableQue->setText(amountText(r.DVDTAXABLEQUE));
    m_creditFed->setText(amountText(r.FEDDVDTAXCR_12 + r.FEDDVDTAXCR_26));
    m_creditQue->setText(amountText(r.QUEDVDTAXCR));
}

// Runs after a province was chosen from the lookup. If it decides the country, that country is
// filled in and locked; if not, the entry is opened for typing and keeps what it had.
void UpdateRecipient::provinceChosen()
{
    const ProvinceCountry country =
        countryOfProvince(m_dict.lookup, m_province->record().ABBREVIATION);
    if (!country.typed)
        m_country->choose(country.id);
    m_country->entry()->setReadOnly(!country.typed);
    // Both marks go, because a mismatch between province and country turns both entries red, and
    // either one may have been its cause.
    unmarkInvalid(m_province->entry());
    unmarkInvalid(m_country->entry());
}

// The message comes first, then the red marks, then the focus. `accepting` is true when an entry
// is being left, where the focus has to wait; the completion checks leave it out and the focus
// moves at once.
void UpdateRecipient::showProblem(const FieldProblem& problem, bool accepting)
{
    m_dict.sink().show(problem.message);
    // A name that no control has is skipped, so an unknown name in the list does not stop the
    // others.
    for (const QString& name : problem.red)
        if (QWidget* w = control(name))
            markInvalid(w);
    QWidget* focus = control(problem.focus);
    if (!accepting) {
        qb::focusControl(focus);
        return;
    }
    // Given now, the focus would be taken again by the control that Tab or a click is moving it
    // to, and the entry left would report its own amount a second time.
    QTimer::singleShot(0, focus, [focus] { qb::focusControl(focus); });
}

// Prepares and checks the record to be saved. It works on a copy, and m_final is set only when
// everything has passed, so a failed attempt does not replace the record kept there.
bool UpdateRecipient::completionChecks()
{
    if (m_refused)
        return false;
    // The checks below change this copy: dividends, country, cleared fields, slip flag and data
    // type. Of these only the country goes back to the controls.
    Recipient r = m_fields.current();
    // A refused amount is never saved: the computation runs again on what is to be written.
    if (const auto problem = computeDividends(r, m_payer.YEAR, messageLanguage())) {
        showProblem(*problem);
        return false;
    }
    // An id that is not in the lookup file gives no code rather than a blank one, so the two cases
    // can be told apart.
    const auto countryCodeOf = [this](std::int32_t id) -> std::optional<QString> {
        if (const auto entry = m_dict.lookup.get(id))
            return entry->ABBREVIATION;
        return std::nullopt;
    };
    const auto problem = recipientCompletionChecks(r, messageLanguage(), countryCodeOf);
    // The country as it now follows its id, so that a mismatch shows what would be saved.
    Recipient shown = m_fields.current();
    // Only these two fields are copied over. Showing the whole of `r` would empty the fields the
    // type does not use, even though the user may still have to correct something and change the
    // type back.
    shown.COUNTRY_CODE = r.COUNTRY_CODE;
    shown.PDL_COUNTRY = r.PDL_COUNTRY;
    m_fields.show(shown);
    if (problem) {
        showProblem(*problem);
        return false;
    }
    m_final = r;
    return true;
}

// Writes according to the request. An insert and a change write m_final, so completionChecks()
// must have passed first; a delete needs only the id.
bool UpdateRecipient::save()
{
    if (m_refused)
        return false;
    RecipientWriter writer(m_dict, m_payer, messageLanguage());
    switch (request()) {
    case Request::Insert: {
        // A copy, because the writer replaces its argument with the stored record.
        Recipient r = m_final;
        if (!writer.insert(r))
            return false;
        // The id the file gave the new record is kept as the form's own.
        m_id = r.AUTOINC;
        return true;
    }
    case Request::Delete:
        // The true makes the writer ask for confirmation; an answer other than yes returns false
        // here, as a failed delete does.
        return writer.remove(m_id, true);
    default: {
        Recipient r = m_final;
        // The original is the record as loaded when the form opened. The writer compares with it
        // to find what the user changed and to refuse fields that were changed on file in the
        // meantime.
        return writer.change(m_fields.original(), r);
    }
    }
}

} // namespace qb
