/*
 * Builds the two windows in which an operator tags payers or recipients for a job, plus the
 * address lines their detail panes show. A static create function checks the operator (for
 * recipients also the selected payer), begins a tag run, opens the main file and only then builds
 * the window, which takes over the data dictionary. Each constructor hands columns, tabs and
 * detail widgets to the TagWindow base, and jobFilter narrows the list to what the job accepts.
 * showDetails refills the pane for the row it gets, and produce hands the run, known by user and
 * job, to the stamping or print list functions.
 */
#include "core/TagPayers.h"

#include "core/Globals.h"
#include "core/JobCode.h"
#include "core/PrintList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/OwnMessage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qb {

namespace {

// The names are those the TagPayers constructor gives its prompt labels, so a rename must be made
// in both places. The value labels beside them have no entry, as showDetails writes their text.
constexpr WindowText kPayerTexts[] = {
    {"ONFILE_PROMPT", u"Recipients on file", u"Dossiers de bénéficiaires"},
    {"T5_PROMPT", u"Recipients with T5 data", u"Bénéficiaires avec données T5"},
    {"R3_PROMPT", u"Recipients with RL-3 data", u"Bénéficiaires avec données RL-3"},
    {"NOTES_PROMPT", u"Notes", u"Notes"},
};

struct AmountLabel {
    // The constructor prefixes this with "EMP_" to name the value label. It is not used to read
    // the record: showDetails pairs amounts with labels by position alone.
    const char* field;
    const char16_t* english;
    const char16_t* french;
};

// The facts of the highlighted recipient, in the order shown.
constexpr AmountLabel kAmounts[] = {
    {"DVDACTUAL_24", u"Dividend eligible", u"Dvds déterminé"},
    {"DVDACTUAL_10", u"   \"       \"", u"Dvds ordinaire"},
    {"DVDTAXABLE_25", u"Taxable eligible", u"Imposable dét"},
    {"DVDTAXABLE_11", u"   \"       \"", u"Imposable ord"},
    {"FEDDVDTAXCR", u"Dvd credit - Fed", u"Dvd crédit - Féd"},
    {"QUEDVDTAXCR", u"Dvd credit - Que", u"Dvd crédit - Qué"},
    {"CDNINTEREST", u"Interest", u"Intérêts"},
    {"CAPGAINS", u"Capital gains dvd", u"Gains en capital"},
    {"CDNOTHERINC", u"Other income", u"Autres revenus"},
    {"ANNUITIES", u"Annuities", u"Rentes"},
    {"CDNROYALTY", u"Royalties", u"Redevances"},
    {"FOREIGNGROSS", u"Foreign income", u"Rev étranger"},
    {"FOREIGNTAX", u"Foreign tax paid", u"Impôt étranger"},
};

constexpr WindowText kRecipientTexts[] = {
    {"FACTS_GROUP", u"The facts", u"Les données"},
};

// Works on its own copy and drops only trailing space characters; leading spaces and tabs stay.
QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

// The five lines of a name and address; returns the index of the current line.
int fillLines(QStringList& lines, std::initializer_list<QString> names, const QString& city,
              const QString& prov, const QString& pcode)
{
    // Starting from five empty strings clears what the caller had and makes indexes 0 to 4 valid
    // from here on.
    lines = QStringList(5, QString());
    int at = 0;
    for (const QString& n : names)
        if (!n.trimmed().isEmpty() && at < 5)
            lines[at++] = n;
    // The callers pass four names, so at most 4 is reached; the limit keeps the index in range if
    // a fifth were added, and the city would then replace that fifth line.
    const int current = std::min(at, 4);
    if (!city.trimmed().isEmpty())
        lines[current] = city;
    // "ZZ" gets neither province nor postal code here. Otherwise the city's padding is cut first,
    // so "Laval   " with QC and H7N 1A1 becomes "Laval  QC  H7N 1A1".
    if (prov != u"ZZ")
        lines[current] = rightTrimmed(lines[current]) + QStringLiteral("  ") + prov +
                         QStringLiteral("  ") + pcode;
    return current;
}

} // namespace

QStringList payerAddressLines(const Payer& p, FileManager<Lookup>* lookup)
{
    QStringList lines;
    const int current =
        fillLines(lines, {p.SLIPNAME_01, p.SLIPNAME_02, p.SLIPADDR_01, p.SLIPADDR_02}, p.SLIPCITY,
                  p.SLIPPROV, p.SLIPPCODE);
    // Takes the country from the lookup record; with no open lookup file or no matching record it
    // stays empty and the other lines are still returned.
    if (p.SLIPPROV == u"ZZ") {
        QString country;
        if (lookup)
            if (auto l = lookup->get(p.PDL_SLIPCOUNTRY))
                country = l->DESC;
        if (current >= 4)
            lines[4] = rightTrimmed(lines[4]) + QStringLiteral("  ") + country;
        else
            lines[current + 1] = country;
    }
    return lines;
}

QStringList recipientAddressLines(const Recipient& r)
{
    // The index from fillLines is not needed, since a recipient has no country line; a "ZZ"
    // recipient shows the city alone.
    QStringList lines;
    fillLines(lines, {r.NAME_01, r.NAME_02, r.ADDR_01, r.ADDR_02}, r.CITY, r.PROV, r.PCODE);
    return lines;
}

// --- payers -----------------------------------------------------------------------------------

TagPayers* TagPayers::create(int job, bool preTag, MessageSink& sink, QWidget* parent)
{
    if (G.User == 0) {
        showOperatorRequired();
        return nullptr;
    }
    // From here on a tag run is open for this user and job, so a failure before the window exists
    // must call endTagRun, as the payer file's failure below does.
    if (!beginTagRun(G.User, job))
        return nullptr;
    auto d = std::make_unique<DataDictionary>(G.fileNames(), sink);
    d->setProcedure(QStringLiteral("TagPayers"));
    if (!d->payer.open()) {
        endTagRun(G.User, job);
        return nullptr;
    }
    d->lookup.open(); // for the country line; a missing lookup file was reported
    // The dictionary moves into the window, which keeps the opened files with it. A parent, when
    // given, owns the window.
    auto* w = new TagPayers(std::move(d), job, preTag);
    w->setParent(parent);
    return w;
}

TagPayers::TagPayers(std::unique_ptr<DataDictionary> dictionary, int job, bool preTag)
    : TagWindow(QStringLiteral("TagPayers"), std::move(dictionary), QStringLiteral("Payer"), job,
                G.User),
      m_preTag(preTag)
{
    // Columns are found by field name, so they do not depend on the order of fields in the layout.
    const TableInfo& t = Payer::layout().info();
    setColumns({tagColumn(),
                BrowseColumn{t.fieldIndex("SUMNAME"), u"Summary Name", u"Nom de Sommaire", 35},
                BrowseColumn{t.fieldIndex("USER_ID"), u"Identifier", u"Code de Tri", 8}});
    setTabs({BrowseTab{u"&Name", u"&Nom", Payer::KeySumName},
             BrowseTab{u"Identifie&r", u"Code de t&ri", Payer::KeyUser}});

    auto* details = new QVBoxLayout;
    details->addLayout(buildAddressLines());
    auto* counts = new QFormLayout;
    m_onFile = namedLabel(this, QStringLiteral("PYR_NUMBERONFILE"));
    m_t5 = namedLabel(this, QStringLiteral("PYR_NUMBERSLIPST5"));
    m_r3 = namedLabel(this, QStringLiteral("PYR_NUMBERSLIPSR3"));
    m_notes = namedLabel(this, QStringLiteral("PYR_MEMO"));
    m_notes->setWordWrap(true);
    counts->addRow(namedLabel(this, QStringLiteral("ONFILE_PROMPT")), m_onFile);
    counts->addRow(namedLabel(this, QStringLiteral("T5_PROMPT")), m_t5);
    counts->addRow(namedLabel(this, QStringLiteral("R3_PROMPT")), m_r3);
    counts->addRow(namedLabel(this, QStringLiteral("NOTES_PROMPT")), m_notes);
    details->addLayout(counts);
    // The details go in only if the base class has set a box layout; with another kind of layout
    // they would not be added.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addLayout(details);
    // Comes after the details, so the layout it receives already holds them.
    buildTagButtons(layout());
}

std::span<const WindowText> TagPayers::texts() const
{
    return kPayerTexts;
}

QString TagPayers::tagValue(const Row& row) const
{
    return QString::number(row.rowid);
}

std::vector<SqlCondition> TagPayers::jobFilter() const
{
    // The filing jobs offer only the payers of the tax year (Quebec: filing by Internet).
    if (job() == JobRevCanXml)
        return {{"\"YEAR\"=?", {G.CurrentTaxYear}}};
    // The cast makes the comparison numeric whatever form the method is stored in: 3 and above
    // pass, while 2, an empty text or a null do not.
    if (job() == JobRevQueXml)
        return {{"\"YEAR\"=? AND CAST(\"QUEFILINGMETHOD\" AS INTEGER)>=3", {G.CurrentTaxYear}}};
    return {};
}

QString TagPayers::captionAll() const
{
    return titleText() + (language() == Language::French ? QStringLiteral(" - Tous Payeurs")
                                                         : QStringLiteral(" - All Payers"));
}

QString TagPayers::captionTagged() const
{
    return titleText() + (language() == Language::French
                              ? QStringLiteral(" Payeurs Choisis Seulement")
                              : QStringLiteral(" Tagged Payers Only"));
}

// Tags the selected payer in advance when the window was created with preTag. Nothing is tagged
// when no payer is selected, when the record is gone or when the job's filter excludes it.
void TagPayers::startRun()
{
    if (!m_preTag || G.SelectedPayer == 0)
        return;
    const auto payer = m_dict->payer.get(G.SelectedPayer);
    if (!payer) {
        // The selected payer no longer exists, so the program-wide selection is cleared too and
        // later commands see that no payer is chosen.
        G.SelectedPayer = 0;
        return;
    }
    // Only a payer that the job's list would show.
    KeyRead r;
    // Reads by the payer's own number with the list's filter added, so an empty result means that
    // this job would not offer the payer, for example one of another tax year.
    r.key = Payer::KeyAutoInc;
    r.fixed = {std::int64_t{payer->AUTOINC}};
    r.where = jobFilter();
    if (m_dict->read(QStringLiteral("Payer"), r, true).empty())
        return;
    store().tagRecord(job(), payer->AUTOINC, QString::number(payer->AUTOINC));
}

void TagPayers::untagAll()
{
    store().clearTags(job());
    refresh();
}

int TagPayers::produce()
{
    // For a job that builds a print list, the count returned is that of the rebuilt list, not of
    // the stamped payers. When no payer was stamped the list is left as it was and 0 is returned.
    int count = stampPayerTags(*m_dict, user(), job());
    if (buildsPrintList(job()) && count > 0)
        count = rebuildPrintListFromPayers(*m_dict, user(), job());
    return count;
}

void TagPayers::showDetails(const Row* row)
{
    // A null row means that nothing is highlighted; p is then empty and each field below is
    // blanked, so no figures of an earlier payer remain.
    const std::optional<Payer> p =
        row ? std::optional<Payer>(m_dict->payer.record(*row)) : std::nullopt;
    // The lookup file may have failed to open in create, so it is passed on only when open; a null
    // makes payerAddressLines leave the country empty.
    const QStringList lines =
        p ? payerAddressLines(*p,
                              m_dict->isOpen(QStringLiteral("Lookup")) ? &m_dict->lookup : nullptr)
          : QStringList(5, QString());
    showAddressLines(lines);
    m_onFile->setText(p ? QString::number(p->NUMBERONFILE) : QString());
    m_t5->setText(p ? QString::number(p->NUMBERSLIPST5) : QString());
    m_r3->setText(p ? QString::number(p->NUMBERSLIPSR3) : QString());
    m_notes->setText(p ? p->MEMO : QString());
}

// --- recipients -------------------------------------------------------------------------------

TagRecipients* TagRecipients::create(int job, MessageSink& sink, QWidget* parent)
{
    if (G.User == 0) {
        showOperatorRequired();
        return nullptr;
    }
    // The recipients listed belong to one payer, so a selection is needed before the run begins;
    // returning here leaves no run to end.
    if (G.SelectedPayer == 0) {
        showMessage(ownMessage(G.Language, u"Payer Required",
                               u"Before you can proceed,|you must select the payer.|See menu item  "
                               u"Browse -- Payers.",
                               u"Payeur requis",
                               u"Avant de continuer,|vous devez choisir un payeur.|Voir le point "
                               u"du menu Parcourir -- Payeurs.",
                               MessageIcon::Exclamation));
        return nullptr;
    }
    if (!beginTagRun(G.User, job))
        return nullptr;
    auto d = std::make_unique<DataDictionary>(G.fileNames(), sink);
    d->setProcedure(QStringLiteral("TagRecipients"));
    if (!d->recipient.open()) {
        endTagRun(G.User, job);
        return nullptr;
    }
    auto* w = new TagRecipients(std::move(d), job, G.SelectedPayer);
    w->setParent(parent);
    return w;
}

TagRecipients::TagRecipients(std::unique_ptr<DataDictionary> dictionary, int job,
                             std::int32_t payer)
    : TagWindow(QStringLiteral("TagRecipients"), std::move(dictionary), QStringLiteral("Recipient"),
                job, G.User),
      m_payer(payer)
{
    const TableInfo& t = Recipient::layout().info();
    setColumns({tagColumn(), BrowseColumn{t.fieldIndex("NAME_01"), u"Name", u"Nom", 30},
                BrowseColumn{t.fieldIndex("USER_ID"), u"Identifier", u"Code de Tri", 6}});
    // Both tabs fix the leading key value to the payer given at creation, so a later change of
    // G.SelectedPayer does not change the list.
    setTabs(
        {BrowseTab{u"&Name", u"&Nom", Recipient::KeyName, {std::int64_t{payer}}},
         BrowseTab{u"Identifie&r", u"Code de t&ri", Recipient::KeyUser, {std::int64_t{payer}}}});

    auto* details = new QVBoxLayout;
    details->addLayout(buildAddressLines());
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("FACTS_GROUP"));
    auto* facts = new QFormLayout(group);
    // One label pair per entry of kAmounts, pushed in the same order, so that m_amounts[i] belongs
    // to kAmounts[i]. The captions are chosen once, in the language in force at construction.
    for (const AmountLabel& a : kAmounts) {
        auto* value = namedLabel(group, QStringLiteral("EMP_") + QString::fromLatin1(a.field));
        value->setAlignment(Qt::AlignRight);
        facts->addRow(new QLabel(pick(G.Language, a.english, a.french), group), value);
        m_amounts.push_back(value);
    }
    details->addWidget(group);
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addLayout(details);
    buildTagButtons(layout());
}

std::span<const WindowText> TagRecipients::texts() const
{
    return kRecipientTexts;
}

QString TagRecipients::tagValue(const Row&) const
{
    // A recipient's tag carries no extra value, unlike a payer's, which stores the row id as text.
    return QString();
}

std::vector<SqlCondition> TagRecipients::jobFilter() const
{
    if (job() == JobT5Slips)
        return {{"\"PRINT_T5\"=1", {}}};
    // Both flags are required: a recipient marked for R3 but not for T5 is not listed.
    if (job() == JobRL3Slips)
        return {{"\"PRINT_T5\"=1 AND \"PRINT_R3\"=1", {}}};
    if (job() == JobRecipientLabels)
        return {};
    // A condition that is false for each row, so a job not named above gets an empty list instead
    // of all recipients.
    return {{"0", {}}};
}

QString TagRecipients::captionAll() const
{
    return titleText() + (language() == Language::French ? QStringLiteral(" - Tous Bénéficiaries")
                                                         : QStringLiteral(" - All Recipients"));
}

QString TagRecipients::captionTagged() const
{
    return titleText() + (language() == Language::French
                              ? QStringLiteral(" Bénéficiaires Choisis")
                              : QStringLiteral(" Tagged Recipients Only"));
}

void TagRecipients::untagAll()
{
    // Goes through the base class, where the payers' window clears the whole job in the store.
    untagListed();
    refresh();
}

int TagRecipients::produce()
{
    return rebuildPrintListFromRecipients(*m_dict, user(), job());
}

void TagRecipients::showDetails(const Row* row)
{
    const std::optional<Recipient> r =
        row ? std::optional<Recipient>(m_dict->recipient.record(*row)) : std::nullopt;
    showAddressLines(r ? recipientAddressLines(*r) : QStringList());
    // Fills the array when there is no recipient; it is never shown, because the loop below then
    // writes empty texts.
    const Money none;
    // Must keep the order and number of kAmounts, as the loop pairs them by index. The federal
    // credit is one line made of two fields: 12.00 and 30.00 show as 42.00.
    const Money values[] = {
        r ? r->DVDACTUAL_24 : none,
        r ? r->DVDACTUAL_10 : none,
        r ? r->DVDTAXABLE_25 : none,
        r ? r->DVDTAXABLE_11 : none,
        r ? r->FEDDVDTAXCR_12 + r->FEDDVDTAXCR_26 : none,
        r ? r->QUEDVDTAXCR : none,
        r ? r->CDNINTEREST : none,
        r ? r->CAPGAINS : none,
        r ? r->CDNOTHERINC : none,
        r ? r->ANNUITIES : none,
        r ? r->CDNROYALTY : none,
        r ? r->FOREIGNGROSS : none,
        r ? r->FOREIGNTAX : none,
    };
    for (size_t i = 0; i < m_amounts.size(); ++i)
        m_amounts[i]->setText(r ? values[i].toGroupedString() : QString());
}

} // namespace qb
