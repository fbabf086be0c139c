/*
 * Lets an operator tag recipients of one payer for a job and turns those tags into the job's print
 * list. create() makes its checks first, then claims the (operator, job) run, opens the recipient
 * file and builds the window, whose tabs are both limited to the payer selected at that moment.
 * Highlighting a row refills the address lines and the amount labels, which are matched to their
 * values by position alone. Continue ends in produce(), which rebuilds the list from the stored
 * tags, not from the rows on screen.
 */
#include "core/tagging/TagRecipients.h"

#include "core/data/AddressLines.h"
#include "core/data/JobCode.h"
#include "core/data/JobRules.h"
#include "core/settings/Globals.h"
#include "core/tagging/PrintList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ShowMessage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qb {

namespace {

// One line of the facts panel. field only forms the label's object name and is not used to read
// the record, so it need not name a real field: FEDDVDTAXCR stands for the sum of two.
struct AmountLabel {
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

// The key must stay equal to the object name given to the group box in the constructor.
constexpr WindowText kRecipientTexts[] = {
    {"FACTS_GROUP", u"The facts", u"Les données"},
};

} // namespace

// The run is claimed after the operator and payer checks, so those two early returns have nothing
// to release.
TagRecipients* TagRecipients::create(int job, MessageSink& sink, QWidget* parent)
{
    if (G.User == 0) {
        showOperatorRequired();
        return nullptr;
    }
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
    // beginTagRun gives its own message on refusal. From here on, a path that makes no window must
    // call endTagRun, or this operator could not open the job again.
    if (!beginTagRun(G.User, job))
        return nullptr;
    auto d = std::make_unique<DataDictionary>(G.fileNames(), sink);
    d->setProcedure(QStringLiteral("TagRecipients"));
    if (!d->recipient.open()) {
        endTagRun(G.User, job);
        return nullptr;
    }
    // The payer is passed by value and fixed in the tab ranges, so selecting another payer later
    // does not change what this window lists.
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
    // Both keys start with the payer, so fixing that first part keeps the list to its recipients,
    // sorted by name or by identifier.
    setTabs(
        {BrowseTab{u"&Name", u"&Nom", Recipient::KeyName, {std::int64_t{payer}}},
         BrowseTab{u"Identifie&r", u"Code de t&ri", Recipient::KeyUser, {std::int64_t{payer}}}});

    auto* details = new QVBoxLayout;
    details->addLayout(buildAddressLines());
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("FACTS_GROUP"));
    auto* facts = new QFormLayout(group);
    // Labels are stored in kAmounts order, which showDetails relies on. CAPGAINS, for example,
    // becomes the eighth label, named EMP_CAPGAINS.
    for (const AmountLabel& a : kAmounts) {
        auto* value = namedLabel(group, QStringLiteral("EMP_") + QString::fromLatin1(a.field));
        value->setAlignment(Qt::AlignRight);
        facts->addRow(new QLabel(pick(G.Language, a.english, a.french), group), value);
        m_amounts.push_back(value);
    }
    details->addWidget(group);
    // The facts beside the tag buttons, not above them: the window fits a 1024x768 screen.
    auto* row = new QHBoxLayout;
    // The stretch of 1 gives spare width to the details rather than to the tag buttons.
    row->addLayout(details, 1);
    buildTagButtons(row);
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addLayout(row);
}

std::span<const WindowText> TagRecipients::texts() const
{
    return kRecipientTexts;
}

// No value text is kept with a recipient's tag; the print list takes the name from the recipient
// record, found through the tag's PTR.
QString TagRecipients::tagValue(const Row&) const
{
    return QString();
}

// A job without a condition gets an empty filter and lists all the payer's recipients. The rebuild
// tests each tagged recipient again with jobWantsRecipient, so the two rules have to agree.
std::vector<SqlCondition> TagRecipients::jobFilter() const
{
    if (auto c = jobRecipientCondition(job()))
        return {*c};
    return {};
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

// TagStore::clearTags would be too wide here: it empties the whole set, including tags on
// recipients outside the current list.
void TagRecipients::untagAll()
{
    untagListed();
    refresh();
}

// user() is the operator the window opened with, not the current G.User. The result counts rows
// written, not tags: with five tags, one on a deleted recipient and one the job does not want, it
// is 3.
int TagRecipients::produce()
{
    return rebuildPrintListFromRecipients(*m_dict, user(), job());
}

void TagRecipients::showDetails(const Row* row)
{
    const std::optional<Recipient> r =
        row ? std::optional<Recipient>(m_dict->recipient.record(*row)) : std::nullopt;
    showAddressLines(r ? recipientAddressLines(*r) : QStringList());
    const Money none;
    // Must keep the order and length of kAmounts, since the loop below indexes it by label number.
    // The fifth value adds both federal credits, so 10 and 5 show as 15.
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
    // Without a highlighted row the labels are blanked; the placeholder amounts are never
    // formatted.
    for (size_t i = 0; i < m_amounts.size(); ++i)
        m_amounts[i]->setText(r ? values[i].toGroupedString() : QString());
}

} // namespace qb
