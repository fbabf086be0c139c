/*
 * Runs the window that inserts, changes or views one payer, on the dictionary of its caller. The
 * constructor builds four tabs and binds their controls to Payer fields through m_fields; opened()
 * then fills the drop lists, loads or primes the record and notes the starting texts. During entry
 * the rules take a Payer from m_fields.current(), alter it and show it again. On completion,
 * completionChecks() has to pass before save(), because it fills the m_toSave that save() writes.
 * A completed insert or change makes the payer the selected one.
 */
#include "records/payers/UpdatePayer.h"

#include "core/checks/IdChecks.h"
#include "core/frame/SelectedPayer.h"
#include "core/lookup/CodeDropList.h"
#include "core/lookup/CountryOfProvince.h"
#include "core/lookup/LookupEntryBinder.h"
#include "core/lookup/PDL_BrowseByCode.h"
#include "core/lookup/PDL_BrowseByDesc.h"
#include "core/settings/Globals.h"
#include "platform/ui/Controls.h"
#include "records/payers/AccountNumber.h"
#include "records/payers/DeletePayer.h"
#include "records/payers/PayerCompletionChecks.h"
#include "records/payers/PrimeNewPayer.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr char kProcedure[] = "UpdatePayer";
constexpr char16_t kLookupTip[] = u"Mouse Look Up Button";

// The first string of each entry is the name of the control the texts belong to, so a control
// renamed in the tab builders has to be renamed here too.
constexpr WindowText kTexts[] = {
    {"", u"Update the Payer File", nullptr},
    // Name
    {"SLIPS_GROUP", u"&Slips", u"&Feuillets"},
    {"SUMMARY_GROUP", u"T5 S&ummary", u"S&ommaire T5"},
    {"ROW_IDENTIFIER", u"Identifier", u"Code de tri"},
    {"ROW_PAYER", u"Payer", u"Payeur"},
    {"ROW_ADDRESS", u"Address", u"Adresse"},
    {"ROW_CITY", u"City", u"Ville"},
    {"ROW_PROV", u"Prov/State", u"Prov/État"},
    {"ROW_PCODE", u"Postal Code", u"Code postal"},
    {"ROW_COUNTRY", u"Country", u"Pays"},
    {"PYR_USER_ID_PROMPT", u"Internal", u"Interne"},
    {"PYR_USER_ID", u"", nullptr, u"Your internal identifier"},
    {"L_SLIPPROV_BTN", u"", nullptr, kLookupTip},
    {"L_SLIPCOUNTRY_BTN", u"", nullptr, kLookupTip},
    {"L_SUMPROV_BTN", u"", nullptr, kLookupTip},
    {"L_SUMCOUNTRY_BTN", u"", nullptr, kLookupTip},
    // Slips
    {"MISC_GROUP", u"&Miscellaneous", u"&Divers"},
    {"PYR_OMITUSERID", u"Omit internal ID?", u"Omettre le code de tri?"},
    {"PYR_BANKTRANSIT_PROMPT", u"Bank transit number", u"Succursale"},
    {"L_CURRENCY_PROMPT", u"Currency", u"Devise étrangere"},
    {"L_CURRENCY_BTN", u"", nullptr, kLookupTip},
    {"PYR_YEAR", u"Taxation year", u"Année d'impôt"},
    {"PYR_MEMO_PROMPT", u"Memo", u"Notes"},
    {"PYR_MEMO", u"", nullptr, u"Notes to yourself"},
    // Summary
    {"FEDERAL_GROUP", u"&Federal", u"&Fédéral"},
    {"PYR_ACCTNUMT5_PROMPT", u"Account number", u"Numéro de compte"},
    {"PYR_ACCTNUMT5", u"", nullptr, u"New ##RZ## format  - Jan 1, 2010"},
    {"L_LANGUAGE_PROMPT", u"Language", u"Langue"},
    {"PYR_UNCLAIMEDAMOUNTS_PROMPT", u"32 Unclaimed amounts", u"32 Montants non-réclamés"},
    {"PYR_UNCLAIMEDAMOUNTS", u"", nullptr, u"Summary box 32"},
    {"PYR_UNCLAIMEDTAX_PROMPT", u"33 Unclaimed amounts - tax", u"33 Montants non-réc. - impôt"},
    {"PYR_UNCLAIMEDTAX", u"", nullptr, u"Summary box 33"},
    {"PYR_FILEDLASTYEAR", u"Filed T5's before?", u"Avez-vous déjà produit des T5?",
     u"Have you filed a T5 return before?"},
    {"PYR_ADDITIONALSUMMARY", u"Is this an additional summary?",
     u"Est-ce un sommaire additionnel?"},
    {"L_FILINGMETHOD_PROMPT", u"Filing method", u"Type de remise"},
    {"L_DATATYPE_PROMPT", u"Data type", u"Type de données"},
    {"QUEBEC_GROUP", u"&Quebec", u"&Québec"},
    {"PYR_QUEENTERPRISENUM_PROMPT", u"Enterprise number", u"Numéro d'entreprise du Québec"},
    {"PYR_QUEIDENTIFIER_PROMPT", u"Identification number", u"Numéro d'identification"},
    {"PYR_QUEBRANCHNUMBER_PROMPT", u"Branch number", u"Numéro de la succursale"},
    {"PYR_QUENOTFILED_PROMPT", u"Small amounts not filed", u"Petits montants non-remis"},
    {"PYR_QUEUNCLAIMEDTAX_PROMPT", u"Unknown owners - tax", u"Propriétaires inconnus - impôt"},
    {"PYR_QUEADDITIONALSUMMARY", u"Is this an additional summary?",
     u"Est-ce un sommaire additionnel?"},
    {"L_FILINGMETHODQUE_PROMPT", u"Filing method", u"Type de remise"},
    {"L_DATATYPEQUE_PROMPT", u"Data type", u"Type de sommaire"},
    // General
    {"NUMBERSLIPS_PROMPT", u"Number of slips", u"Nombre des feuillets"},
    {"PYR_NUMBERSLIPST5_PROMPT", u"T5", nullptr},
    {"PYR_NUMBERSLIPSR3_PROMPT", u"RL3", nullptr},
    {"PYR_NUMBERONFILE_PROMPT", u"Recipients on file", u"Bénéficiaires totaux"},
    {"PYR_FILERNAME_03_PROMPT", u"T619 tech contact", u"T619 personne-ressource"},
    {"CONTACT_GROUP", u"Contact", u"Personne-ressource"},
    {"PYR_CONTACTDEFAULT", u"Use default name?", u"Utilisez le nom implicite?"},
    {"PYR_CONTACTNAME_PROMPT", u"Name", u"Nom"},
    {"PYR_CONTACTPHONE_PROMPT", u"Telephone", u"Téléphone"},
    {"CERTIFICATION_GROUP", u"Certification", u"Attestation"},
    {"PYR_CERTIFYDATE", u"Print date?", u"Imprime la date?"},
    {"PYR_CERTIFYDEFAULT", u"Use default title?", u"Utiilisez le titre implicite?"},
    {"PYR_CERTIFYTITLE_PROMPT", u"Title", u"Titre"},
    {"OK", u"OK", u"OK"},
    {"CANCEL", u"Cancel", u"Annuler"},
};

// The four tabs, in order.
constexpr std::pair<const char16_t*, const char16_t*> kTabs[] = {
    {u"   &Name", u"   &Nom"},
    {u"  &Slips", u"&Feuillets"},
    {u"  &Summary", u"  &Sommaire"},
    {u"  &General", u"  &Général"},
};

// Shared by the amount entries of both summaries, so that federal and Quebec amounts are shown
// alike.
constexpr char16_t kAmount[] = u"n13.2";
constexpr char16_t kCount[] = u"n6";

QGroupBox* group(QWidget* parent, const char* name)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// With a buddy set, a mnemonic in the prompt's text moves the focus to the entry; a prompt beside
// a plain label has none.
QLabel* prompt(QWidget* parent, const char* name, QWidget* buddy = nullptr)
{
    QLabel* l = namedLabel(parent, name);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLineEdit* amountEntry(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The Quebec filing methods 5 and 6 of older files show, and are kept, as 3 and 4.
std::int64_t lowerQuebecFilingMethod(std::int64_t v)
{
    // Values up to 4 pass unchanged, 0 included; a stored 5 gives 5 - 2 = 3 and a stored 6 gives
    // 4.
    return v > 4 ? v - 2 : v;
}

} // namespace

// The caller's procedure name is saved in m_callerProcedure before the body replaces it, for the
// destructor to put back. m_copyToSummary starts true for a new payer only: on an existing one, a
// changed slip province must not overwrite the summary's.
UpdatePayer::UpdatePayer(DataDictionary& dictionary, Request request, std::int32_t id,
                         QWidget* parent)
    : UpdateForm(QString::fromLatin1(kProcedure), QStringLiteral("UpdatePayer.htm"), request,
                 parent),
      m_dict(dictionary), m_id(id), m_fields(Payer::layout(), dictionary.sink()),
      m_lookups(request), m_callerProcedure(dictionary.procedure()),
      m_copyToSummary(request == Request::Insert)
{
    m_dict.setProcedure(QString::fromLatin1(kProcedure));
    // Both results are kept, so that the destructor closes just the files that this window managed
    // to open.
    m_lookupOpen = m_dict.lookup.open();
    m_payerOpen = m_dict.payer.open();

    // The lookup numbers of the window's entries: 1 and 2 by code, 3 to 5 by description, each
    // on the topic that the entry set before it asked.
    const auto byCode = [this](Request r, const QString& seed, Lookup& chosen) {
        // The topic is read from the member when the lookup runs, not when this lambda is made.
        // One browse function can therefore serve provinces, countries and currencies in turn.
        return runLookupBrowse<PDL_BrowseByCode>(m_dict, m_lookupTopic, r, seed, chosen, this);
    };
    const auto byDesc = [this](Request r, const QString& seed, Lookup& chosen) {
        return runLookupBrowse<PDL_BrowseByDesc>(m_dict, m_lookupTopic, r, seed, chosen, this);
    };
    m_lookups.add(1, byCode);
    m_lookups.add(2, byCode);
    for (int n = 3; n <= 5; ++n)
        m_lookups.add(n, byDesc);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("CURRENTTAB"));
    // The tabs are added without text; opened() names them by position from kTabs, so the two
    // orders must stay the same.
    m_tabs->addTab(nameTab(), QString());
    m_tabs->addTab(slipsTab(), QString());
    m_tabs->addTab(summaryTab(), QString());
    m_tabs->addTab(generalTab(), QString());
    // Handed to the base once the four tabs have bound their controls.
    setBinding(&m_fields);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(okCancelButtons());
}

UpdatePayer::~UpdatePayer()
{
    // The window still closes after this body, and an entry losing the focus then would reach
    // members already gone.
    for (const auto& watched : m_accepted)
        disconnect(watched.first, nullptr, this, nullptr);
    // The dictionary belongs to the caller and outlives this window, so the opens of the
    // constructor are matched here one by one.
    if (m_payerOpen)
        m_dict.payer.close();
    if (m_lookupOpen)
        m_dict.lookup.close();
    // From here on the dictionary works under the caller's name again.
    m_dict.setProcedure(m_callerProcedure);
}

std::span<const WindowText> UpdatePayer::texts() const
{
    return kTexts;
}

// --- the controls -----------------------------------------------------------------------------

LookupEntryClass* UpdatePayer::lookupEntry(QWidget* parent, const char* name, bool byCode,
                                           int topic, unsigned extraFlags, int widthChars)
{
    // Builds one entry with its lookup. The entry's own line edit gets the object name, and
    // completionChecks() later finds it by that name to mark it.
    auto* e = new LookupEntryClass(parent);
    e->entry()->setObjectName(QString::fromLatin1(name));
    sizeToChars(e->entry(), widthChars);
    // Numbers 1 and 3 are the ones registered in the constructor: L_SLIPPROV, by code, runs number
    // 1 with PDL_BrowseByCode; L_SLIPCOUNTRY, by description, runs number 3 with PDL_BrowseByDesc.
    // The flags are the program-wide ones with the entry's own added.
    e->init(m_dict.lookup,
            byCode ? LookupEntryClass::Field::Code : LookupEntryClass::Field::Description,
            byCode ? 1 : 3, static_cast<unsigned>(G.LookupFlags) | extraFlags, topic);
    // Has to be set before the lookup runs, because the entries share m_lookupTopic and it still
    // holds the topic of the entry used last.
    e->beforeLookup = [this, topic] { m_lookupTopic = topic; };
    e->run = [this](int number, Request r, const QString& seed, Lookup& chosen) {
        return m_lookups.run(number, r, seed, chosen);
    };
    return e;
}

QLineEdit* UpdatePayer::slipLine(QWidget* parent, const char* field, SlipLine line)
{
    auto* e = new QLineEdit(parent);
    m_fields.bind(e, field);
    // A new payer's summary address follows what is typed here.
    onAccepted(e, [this, line] {
        // On an existing payer the two addresses are separate data, and a corrected slip line
        // leaves the summary alone.
        if (request() != Request::Insert)
            return;
        // The record is taken from the controls, so edits not yet saved in other fields survive
        // when it is shown again. m_copyToSummary is not asked here: the lines keep following
        // after the user has been to the summary province, within the limits that
        // copySlipLineToSummary() sets.
        Payer p = m_fields.current();
        copySlipLineToSummary(p, line);
        m_fields.show(p);
    });
    return e;
}

void UpdatePayer::onAccepted(QLineEdit* entry, std::function<void()> run)
{
    // Registers the entry with a blank text for now. opened() replaces it with the text really
    // shown, and the destructor uses the same map to know which entries to disconnect.
    m_accepted[entry] = QString();
    // Leaving an entry, or Return in it, accepts it when its text changed since it was shown or
    // last accepted: passing through a field runs nothing. Connected after the binding, so the
    // text compared is the one the binding shows.
    connect(entry, &QLineEdit::editingFinished, this, [this, entry, run = std::move(run)] {
        QString& last = m_accepted[entry];
        if (entry->text() == last)
            return;
        // Noted before run() and not after it: run() can show a message or move the focus, which
        // can emit editingFinished again. The second time the text is equal and the handler
        // returns at once.
        last = entry->text();
        run();
    });
}

QWidget* UpdatePayer::nameTab()
{
    auto* page = new QWidget;
    auto* slips = group(page, "SLIPS_GROUP");
    auto* summary = group(page, "SUMMARY_GROUP");
    auto* row = new QHBoxLayout(page);
    row->addWidget(slips);
    row->addWidget(summary);

    // The slips' column with the row labels; the summary's on the same rows.
    auto* s = new QGridLayout(slips);
    int r = 0;
    s->addWidget(namedLabel(slips, "ROW_IDENTIFIER"), r, 0);
    // Bound directly and not through slipLine(), because the summary has no identifier to follow
    // it.
    auto* userId = new QLineEdit(slips);
    m_fields.bind(userId, "USER_ID");
    auto* internal = new QHBoxLayout;
    internal->addWidget(prompt(slips, "PYR_USER_ID_PROMPT", userId));
    internal->addWidget(userId);
    internal->addStretch();
    s->addLayout(internal, r++, 1);
    s->addWidget(namedLabel(slips, "ROW_PAYER"), r, 0);
    s->addWidget(slipLine(slips, "SLIPNAME_01", SlipLine::Name1), r++, 1);
    s->addWidget(slipLine(slips, "SLIPNAME_02", SlipLine::Name2), r++, 1);
    s->addWidget(namedLabel(slips, "ROW_ADDRESS"), r, 0);
    s->addWidget(slipLine(slips, "SLIPADDR_01", SlipLine::Address1), r++, 1);
    s->addWidget(slipLine(slips, "SLIPADDR_02", SlipLine::Address2), r++, 1);
    s->addWidget(namedLabel(slips, "ROW_CITY"), r, 0);
    s->addWidget(slipLine(slips, "SLIPCITY", SlipLine::City), r++, 1);
    s->addWidget(namedLabel(slips, "ROW_PROV"), r, 0);
    // The province is entered by its code, while the country below is chosen by its description.
    m_slipProv = lookupEntry(slips, "L_SLIPPROV", true, LookupTopic::ProvState, 0, 2);
    // Two fields hang on one entry, the code and its lookup id, so a choice has to reach both. The
    // completion checks rely on the id for countries and the currency.
    m_fields.bind(m_slipProv, {"SLIPPROV", "PDL_SLIPPROV"});
    s->addWidget(m_slipProv, r++, 1, Qt::AlignLeft);
    s->addWidget(namedLabel(slips, "ROW_PCODE"), r, 0);
    s->addWidget(slipLine(slips, "SLIPPCODE", SlipLine::PostalCode), r++, 1, Qt::AlignLeft);
    s->addWidget(namedLabel(slips, "ROW_COUNTRY"), r, 0);
    m_slipCountry = lookupEntry(slips, "L_SLIPCOUNTRY", false, LookupTopic::Country, 0, 30);
    m_fields.bind(m_slipCountry, {"SLIPCOUNTRY_CODE", "PDL_SLIPCOUNTRY"});
    s->addWidget(m_slipCountry, r++, 1, Qt::AlignLeft);
    // r is now one past the last row; that empty row takes the spare height, so the filled rows
    // stay together at the top.
    s->setRowStretch(r, 1);

    auto* t = new QGridLayout(summary);
    r = 1; // no identifier on the summary
    // Row 0 is empty on this side and is given the height of the identifier entry, or the summary
    // name would sit higher than the slip name.
    t->setRowMinimumHeight(0, userId->sizeHint().height());
    auto* sumName = new QLineEdit(summary);
    m_fields.bind(sumName, "SUMNAME");
    t->addWidget(sumName, r, 0);
    // Skips row 2, which faces the second slip name; the summary has one name only. The address
    // then starts on row 3, as it does on the slips.
    r += 2;
    auto* sumAddr1 = new QLineEdit(summary);
    m_fields.bind(sumAddr1, "SUMADDR_01");
    t->addWidget(sumAddr1, r++, 0);
    auto* sumAddr2 = new QLineEdit(summary);
    m_fields.bind(sumAddr2, "SUMADDR_02");
    t->addWidget(sumAddr2, r++, 0);
    // An empty grid row has no height of its own, so row 2 is held open at the height of an entry.
    t->setRowMinimumHeight(2, sumName->sizeHint().height());
    auto* sumCity = new QLineEdit(summary);
    m_fields.bind(sumCity, "SUMCITY");
    t->addWidget(sumCity, r++, 0);
    m_sumProv = lookupEntry(summary, "L_SUMPROV", true, LookupTopic::ProvState,
                            LookupEntryClass::PrimeBlank, 2);
    m_fields.bind(m_sumProv, {"SUMPROV", "PDL_SUMPROV"});
    t->addWidget(m_sumProv, r++, 0, Qt::AlignLeft);
    auto* sumPcode = new QLineEdit(summary);
    m_fields.bind(sumPcode, "SUMPCODE");
    t->addWidget(sumPcode, r++, 0, Qt::AlignLeft);
    m_sumCountry = lookupEntry(summary, "L_SUMCOUNTRY", false, LookupTopic::Country, 0, 30);
    m_fields.bind(m_sumCountry, {"SUMCOUNTRY_CODE", "PDL_SUMCOUNTRY"});
    t->addWidget(m_sumCountry, r++, 0, Qt::AlignLeft);
    t->setRowStretch(r, 1);

    // Connected on both sides, but not alike in effect: a slip province can also carry over to the
    // summary, a summary province never goes back to the slips.
    m_slipProv->afterAssign = [this](const Lookup&) { provinceAssigned(PayerSide::Slip); };
    m_sumProv->afterAssign = [this](const Lookup&) { provinceAssigned(PayerSide::Summary); };
    // The filter lets eventFilter() notice when the user enters this entry.
    m_sumProv->entry()->installEventFilter(this);
    return page;
}

QWidget* UpdatePayer::slipsTab()
{
    auto* page = new QWidget;
    auto* misc = group(page, "MISC_GROUP");
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(misc);
    auto* g = new QGridLayout(misc);
    int r = 0;
    // Check boxes carry their own caption, so they go to column 1 and leave the prompt column
    // empty.
    auto* omit = new QCheckBox(misc);
    m_fields.bind(omit, "OMITUSERID");
    g->addWidget(omit, r++, 1);
    auto* transit = new QLineEdit(misc);
    m_fields.bind(transit, "BANKTRANSIT");
    g->addWidget(prompt(misc, "PYR_BANKTRANSIT_PROMPT", transit), r, 0);
    g->addWidget(transit, r++, 1, Qt::AlignLeft);
    // Like the summary province, this entry is created with PrimeBlank; on an insert, opened()
    // shows the primed record after the load to fill such entries.
    m_currency = lookupEntry(misc, "L_CURRENCY", false, LookupTopic::Currency,
                             LookupEntryClass::PrimeBlank, 35);
    m_fields.bind(m_currency, {"CURRENCY_CODE", "PDL_CURRENCY"});
    g->addWidget(prompt(misc, "L_CURRENCY_PROMPT", m_currency->entry()), r, 0);
    g->addWidget(m_currency, r++, 1, Qt::AlignLeft);
    auto* year = group(misc, "PYR_YEAR");
    auto* years = new QHBoxLayout(year);
    // One list makes both the buttons and the values bound to them, which keeps each button
    // matched to its year. A year added here needs no other change in this method.
    const QStringList yearValues{QStringLiteral("2008"), QStringLiteral("2009"),
                                 QStringLiteral("2010")};
    for (const QString& y : yearValues)
        years->addWidget(new QRadioButton(y, year));
    m_fields.bind(year, "YEAR", yearValues);
    g->addWidget(year, r++, 1, Qt::AlignLeft);
    auto* memo = new QPlainTextEdit(misc);
    m_fields.bind(memo, "MEMO");
    g->addWidget(prompt(misc, "PYR_MEMO_PROMPT", memo), r, 0, Qt::AlignTop);
    g->addWidget(memo, r++, 1);
    return page;
}

// Federal and Quebec settings stand side by side and are bound to separate fields, so a filing
// method or data type set for one does not touch the other.
QWidget* UpdatePayer::summaryTab()
{
    auto* page = new QWidget;
    auto* federal = group(page, "FEDERAL_GROUP");
    auto* quebec = group(page, "QUEBEC_GROUP");
    auto* outer = new QHBoxLayout(page);
    outer->addWidget(federal);
    outer->addWidget(quebec);

    auto* f = new QFormLayout(federal);
    auto* account = new QLineEdit(federal);
    m_fields.bind(account, "ACCTNUMT5").picture(u"p##### #### RZ####pB");
    f->addRow(prompt(federal, "PYR_ACCTNUMT5_PROMPT", account), account);
    // The drop lists are created empty here; their entries come from the lookup file in opened().
    m_language = new CodeDropList(0, federal);
    m_language->setObjectName(QStringLiteral("L_LANGUAGE"));
    m_fields.bind(m_language, "LANGUAGEISFRENCH");
    f->addRow(prompt(federal, "L_LANGUAGE_PROMPT", m_language), m_language);
    auto* unclaimed = amountEntry(federal);
    m_fields.bind(unclaimed, "UNCLAIMEDAMOUNTS").picture(kAmount);
    f->addRow(prompt(federal, "PYR_UNCLAIMEDAMOUNTS_PROMPT", unclaimed), unclaimed);
    auto* unclaimedTax = amountEntry(federal);
    m_fields.bind(unclaimedTax, "UNCLAIMEDTAX").picture(kAmount);
    f->addRow(prompt(federal, "PYR_UNCLAIMEDTAX_PROMPT", unclaimedTax), unclaimedTax);
    auto* filed = new QCheckBox(federal);
    m_fields.bind(filed, "FILEDLASTYEAR");
    f->addRow(filed);
    auto* additional = new QCheckBox(federal);
    m_fields.bind(additional, "ADDITIONALSUMMARY");
    f->addRow(additional);
    m_filingMethod = new CodeDropList(1, federal);
    m_filingMethod->setObjectName(QStringLiteral("L_FILINGMETHOD"));
    m_fields.bind(m_filingMethod, "FILINGMETHOD");
    f->addRow(prompt(federal, "L_FILINGMETHOD_PROMPT", m_filingMethod), m_filingMethod);
    m_dataType = new CodeDropList(1, federal);
    m_dataType->setObjectName(QStringLiteral("L_DATATYPE"));
    m_fields.bind(m_dataType, "DATATYPE");
    f->addRow(prompt(federal, "L_DATATYPE_PROMPT", m_dataType), m_dataType);

    auto* q = new QFormLayout(quebec);
    auto* enterprise = new QLineEdit(quebec);
    m_fields.bind(enterprise, "QUEENTERPRISENUM").picture(u"P##########PB");
    q->addRow(prompt(quebec, "PYR_QUEENTERPRISENUM_PROMPT", enterprise), enterprise);
    auto* identifier = new QLineEdit(quebec);
    m_fields.bind(identifier, "QUEIDENTIFIER").picture(u"P########## RS ####PB");
    q->addRow(prompt(quebec, "PYR_QUEIDENTIFIER_PROMPT", identifier), identifier);
    auto* branch = new QLineEdit(quebec);
    m_fields.bind(branch, "QUEBRANCHNUMBER");
    q->addRow(prompt(quebec, "PYR_QUEBRANCHNUMBER_PROMPT", branch), branch);
    auto* notFiled = amountEntry(quebec);
    m_fields.bind(notFiled, "QUENOTFILED").picture(kAmount);
    q->addRow(prompt(quebec, "PYR_QUENOTFILED_PROMPT", notFiled), notFiled);
    auto* unknownTax = amountEntry(quebec);
    m_fields.bind(unknownTax, "QUEUNCLAIMEDTAX").picture(kAmount);
    q->addRow(prompt(quebec, "PYR_QUEUNCLAIMEDTAX_PROMPT", unknownTax), unknownTax);
    auto* queAdditional = new QCheckBox(quebec);
    m_fields.bind(queAdditional, "QUEADDITIONALSUMMARY");
    q->addRow(queAdditional);
    m_filingMethodQue = new CodeDropList(1, quebec);
    m_filingMethodQue->setObjectName(QStringLiteral("L_FILINGMETHODQUE"));
    // Translates older stored values before the list looks for the entry to show.
    m_filingMethodQue->shownAs = lowerQuebecFilingMethod;
    m_fields.bind(m_filingMethodQue, "QUEFILINGMETHOD");
    q->addRow(prompt(quebec, "L_FILINGMETHODQUE_PROMPT", m_filingMethodQue), m_filingMethodQue);
    m_dataTypeQue = new CodeDropList(1, quebec);
    m_dataTypeQue->setObjectName(QStringLiteral("L_DATATYPEQUE"));
    m_fields.bind(m_dataTypeQue, "QUEDATATYPE");
    q->addRow(prompt(quebec, "L_DATATYPEQUE_PROMPT", m_dataTypeQue), m_dataTypeQue);

    // The numbers are checked when they are accepted; a failure only puts the focus back.
    onAccepted(account, [this, account] {
        // The number is taken through the binding, as digits without the punctuation shown on
        // screen. For 1234567890001 the check divides by 10000 and tests 123456789. The check runs
        // once for each changed text, so leaving the entry again with the same number raises no
        // second message, and completionChecks() does not repeat it.
        if (!checkAccountNumber(m_fields.current().ACCTNUMT5, m_dict.sink()))
            account->setFocus();
    });
    // Works the same way for the Quebec identification number; the enterprise number above has no
    // such check.
    onAccepted(identifier, [this, identifier] {
        if (!checkQuebecId(m_fields.current().QUEIDENTIFIER, m_dict.sink()))
            identifier->setFocus();
    });
    return page;
}

QWidget* UpdatePayer::generalTab()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* top = new QGridLayout;
    outer->addLayout(top);
    int r = 0;
    // The counters are bound to labels, not entries: the user sees them, but cannot edit them
    // here.
    auto* t5 = new QLabel(page);
    m_fields.bind(t5, "NUMBERSLIPST5").picture(kCount);
    auto* r3 = new QLabel(page);
    m_fields.bind(r3, "NUMBERSLIPSR3").picture(kCount);
    top->addWidget(namedLabel(page, "NUMBERSLIPS_PROMPT"), r, 0);
    auto* slips = new QHBoxLayout;
    slips->addWidget(prompt(page, "PYR_NUMBERSLIPST5_PROMPT"));
    slips->addWidget(t5);
    slips->addWidget(prompt(page, "PYR_NUMBERSLIPSR3_PROMPT"));
    slips->addWidget(r3);
    slips->addStretch();
    top->addLayout(slips, r++, 1);
    auto* onFile = new QLabel(page);
    m_fields.bind(onFile, "NUMBERONFILE").picture(kCount);
    top->addWidget(prompt(page, "PYR_NUMBERONFILE_PROMPT"), r, 0);
    top->addWidget(onFile, r++, 1);
    auto* filer = new QLineEdit(page);
    m_fields.bind(filer, "FILERNAME_03");
    top->addWidget(prompt(page, "PYR_FILERNAME_03_PROMPT", filer), r, 0);
    top->addWidget(filer, r++, 1, Qt::AlignLeft);

    auto* contact = group(page, "CONTACT_GROUP");
    outer->addWidget(contact);
    auto* c = new QFormLayout(contact);
    auto* contactDefault = new QCheckBox(contact);
    // No handler here ties this box to the name and telephone below; they are bound as independent
    // fields and keep their text whether it is ticked or not.
    m_fields.bind(contactDefault, "CONTACTDEFAULT");
    c->addRow(contactDefault);
    auto* name = new QLineEdit(contact);
    m_fields.bind(name, "CONTACTNAME");
    c->addRow(prompt(contact, "PYR_CONTACTNAME_PROMPT", name), name);
    auto* phone = new QLineEdit(contact);
    m_fields.bind(phone, "CONTACTPHONE").picture(u"P(###) ###-####PB");
    c->addRow(prompt(contact, "PYR_CONTACTPHONE_PROMPT", phone), phone);

    auto* certification = group(page, "CERTIFICATION_GROUP");
    outer->addWidget(certification);
    auto* k = new QFormLayout(certification);
    auto* date = new QCheckBox(certification);
    m_fields.bind(date, "CERTIFYDATE");
    k->addRow(date);
    auto* titleDefault = new QCheckBox(certification);
    // As with the contact, the box and the title are separate fields, and ticking one leaves the
    // other unchanged.
    m_fields.bind(titleDefault, "CERTIFYDEFAULT");
    k->addRow(titleDefault);
    auto* title = new QLineEdit(certification);
    m_fields.bind(title, "CERTIFYTITLE");
    k->addRow(prompt(certification, "PYR_CERTIFYTITLE_PROMPT", title), title);
    outer->addStretch();
    return page;
}

// --- opening ----------------------------------------------------------------------------------

void UpdatePayer::opened()
{
    // The order of the steps below matters: lists filled, record loaded and shown, starting texts
    // noted, country entries locked or opened, and the focus set last.
    const bool french = language() == Language::French;
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, pick(language(), kTabs[i].first, kTabs[i].second));
    switch (request()) {
    case Request::Insert:
        setWindowTitle(french ? QStringLiteral("Ajouter un payeur")
                              : QStringLiteral("Adding a Payer"));
        break;
    case Request::View:
        setWindowTitle(french ? QStringLiteral("Voir l'enregistrement")
                              : QStringLiteral("View Record"));
        break;
    // Besides a change, this branch takes in each request that is neither an insert nor a view.
    default:
        setWindowTitle(french ? QString::fromUtf16(u"Modification des données de payeur")
                              : QStringLiteral("Changing a Payer"));
        break;
    }

    // Filled before the record is loaded, so that the entries are there when the loaded codes have
    // to be shown. The federal and Quebec lists read the same topics.
    m_dataType->fill(m_dict.lookup, LookupTopic::PayerDataType);
    m_dataTypeQue->fill(m_dict.lookup, LookupTopic::PayerDataType);
    m_filingMethod->fill(m_dict.lookup, LookupTopic::FilingMethod);
    m_filingMethodQue->fill(m_dict.lookup, LookupTopic::FilingMethod);
    m_language->fill(m_dict.lookup, LookupTopic::Language);

    Payer loaded;
    if (request() == Request::Insert) {
        // Two layers of starting values: primeRecord() gives the file's own, and primeNewPayer()
        // puts the settings' values on top. The second works on the copy, so the file's record
        // buffer keeps the plain initial values.
        m_dict.payer.primeRecord();
        loaded = m_dict.payer.rec();
        primeNewPayer(loaded, m_dict.lookup);
    } else {
        // The key goes into the file's record buffer first, since fetch() takes the value to look
        // for from there.
        m_dict.payer.rec().AUTOINC = m_id;
        m_dict.payer.fetch(Payer::KeyAutoInc);
        loaded = m_dict.payer.rec();
    }
    // What was read now is the original that the save is conditional on.
    m_fields.load(loaded, request());
    if (request() == Request::Insert) {
        // The entries that start blank on insert show the form's priming, which is no edit.
        m_fields.show(loaded);
        // Makes the primed values the starting point, so that a form left untouched does not count
        // as edited. It has to follow show().
        m_fields.settle();
    }
    m_record = loaded;
    // Taken after the last show(), so that tabbing through an untouched entry finds equal texts
    // and runs neither a copy nor a number check.
    for (auto& [entry, text] : m_accepted)
        text = entry->text();
    // Only the lock of the country entries is worked out here. applyProvinceRule() would also set
    // the country in the record, and merely opening a payer must not change it.
    for (const PayerSide side : {PayerSide::Slip, PayerSide::Summary}) {
        const QString& prov = side == PayerSide::Slip ? loaded.SLIPPROV : loaded.SUMPROV;
        showCountryEditable(side, countryOfProvince(m_dict.lookup, prov).typed);
    }
    // A new payer is left out: it has no id on file yet, and save() selects it once it has been
    // inserted.
    if (request() == Request::Change || request() == Request::View)
        selectThisPayer();
    UpdateForm::opened();
    // The form opens on its first field, not on its tabs.
    if (auto* first = findChild<QLineEdit*>(QStringLiteral("PYR_USER_ID")))
        first->setFocus();
}

// Uses m_record, the payer as last read or saved, so text typed but not saved does not reach the
// selection.
void UpdatePayer::selectThisPayer()
{
    // The name given is the first slip name. When BrowsePayers opened the form, its handler
    // selects the payer again with the summary name after a change or a completed insert.
    selectPayer(m_record.AUTOINC, m_record.SLIPNAME_01);
}

// --- rules of the controls --------------------------------------------------------------------

void UpdatePayer::showCountryEditable(PayerSide side, bool editable)
{
    LookupEntryClass* country = side == PayerSide::Slip ? m_slipCountry : m_sumCountry;
    // Viewing wins over the province: a payer with "ZZ" has its country open to the user in a
    // change, but read-only in a view.
    country->entry()->setReadOnly(!editable || request() == Request::View);
}

// Lets the country follow a province just chosen. With a Canadian province the rule sets Canada
// and the country entry is locked; with "ZZ" the country stays and the entry opens. On a new payer
// the slip province is then copied to the summary, and the same rule runs for that side. Both
// sides work on one Payer, shown once at the end.
void UpdatePayer::provinceAssigned(PayerSide side)
{
    Payer p = m_fields.current();
    const auto apply = [this, &p](PayerSide s) {
        showCountryEditable(s, applyProvinceRule(p, s, m_dict.lookup));
        const bool slip = s == PayerSide::Slip;
        // Province and country are judged as a pair, so a new province clears the marks that a
        // failed completion left on both.
        unmarkInvalid((slip ? m_slipProv : m_sumProv)->entry());
        unmarkInvalid((slip ? m_slipCountry : m_sumCountry)->entry());
    };
    apply(side);
    if (side == PayerSide::Slip && m_copyToSummary) {
        // The copy comes before the rule: apply() reads the summary province from p, and it also
        // has to set the lock of the summary's country entry.
        copySlipProvinceToSummary(p);
        apply(PayerSide::Summary);
    }
    m_fields.show(p);
}

bool UpdatePayer::eventFilter(QObject* watched, QEvent* event)
{
    // Once the user has been to the summary province, the two sides are independent.
    if (watched == m_sumProv->entry() && event->type() == QEvent::FocusIn)
        m_copyToSummary = false;
    // The event is passed on in any case; the filter only takes note of it and does not consume
    // it.
    return UpdateForm::eventFilter(watched, event);
}

// --- completing -------------------------------------------------------------------------------

bool UpdatePayer::completionChecks()
{
    // Works on a copy that the checks may correct; the corrected codes go back to the controls
    // whether or not a problem is found.
    Payer p = m_fields.current();
    const auto problem = payerCompletionChecks(p, G.Language, [this](std::int32_t id) {
        // An id that is not in the lookup file gives nullopt, which tells the checks to fall back
        // on their default code.
        const auto entry = m_dict.lookup.get(id);
        return entry ? std::optional<QString>(entry->ABBREVIATION) : std::nullopt;
    });
    // The codes as they now follow their ids, so that a mismatch shows what would be saved.
    m_fields.show(p);
    if (problem) {
        // The problem names its controls by object name. A bad slip address marks L_SLIPPROV and
        // L_SLIPCOUNTRY, the names that lookupEntry() gave to their line edits.
        for (const QString& name : problem->red)
            markInvalid(findChild<QWidget*>(name));
        // The focus goes to the province before the message is shown, so the user is already at
        // the entry to correct when the message closes.
        focusControl(findChild<QWidget*>(problem->focus));
        m_dict.sink().show(problem->message);
        return false;
    }
    // Reached only when the checks pass. A failed attempt leaves m_toSave as it was, and returning
    // false reports that the record is not ready.
    m_toSave = p;
    return true;
}

// Writes the record that completionChecks() left in m_toSave and does not read the controls again.
// A false return means that nothing was selected and m_record still holds the earlier state.
bool UpdatePayer::save()
{
    FileManager<Payer>& payer = m_dict.payer;
    switch (request()) {
    case Request::Insert:
        // insert() writes the file's record buffer, so the whole record is put there first.
        payer.rec() = m_toSave;
        if (!payer.insert())
            return false;
        break;
    case Request::Delete:
        // Returns straight away and skips the selection below, since a deleted payer must not
        // become the selected one. deletePayer() asks for the confirmation itself, and an answer
        // other than Yes comes back as false.
        return deletePayer(m_dict, m_fields.original().AUTOINC);
    default:
        // Only what the form edited, and only while the file still holds what the form read.
        if (!payer.update(m_fields.original(), m_toSave))
            return false;
        break;
    }
    // Selected only once it is saved: a save that fails leaves the selection as it was.
    m_record = payer.rec();
    // Needs m_record refreshed from the buffer just before, because m_toSave was filled before the
    // write and the id to select is the one on file.
    selectThisPayer();
    return true;
}

} // namespace qb
