/*
 * Runs the payer side of a tagging run: lists the payers a job applies to, keeps the operator's
 * choice as tag rows, and turns that choice into stamped tags and, for some jobs, a print list.
 * create() checks the operator, reserves the run and opens the payer file before a window exists.
 * The base class then drives the rest, calling startRun() and jobFilter() on opening,
 * showDetails() as the highlight moves and produce() on Continue. Tags are tied to payers by row
 * id.
 */
#include "core/tagging/TagPayers.h"

#include "core/data/AddressLines.h"
#include "core/data/JobCode.h"
#include "core/data/JobRules.h"
#include "core/frame/SelectedPayer.h"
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

constexpr WindowText kPayerTexts[] = {
    {"ONFILE_PROMPT", u"Recipients on file", u"Dossiers de bénéficiaires"},
    {"T5_PROMPT", u"Recipients with T5 data", u"Bénéficiaires avec données T5"},
    {"R3_PROMPT", u"Recipients with RL-3 data", u"Bénéficiaires avec données RL-3"},
    {"NOTES_PROMPT", u"Notes", u"Notes"},
};

} // namespace

TagPayers* TagPayers::create(int job, bool preTag, const FileNames& payers, MessageSink& sink,
                             QWidget* parent)
{
    if (G.User == 0) {
        showOperatorRequired();
        return nullptr;
    }
    if (!beginTagRun(G.User, job))
        return nullptr;
    auto d = std::make_unique<DataDictionary>(payers, sink);
    d->setProcedure(QStringLiteral("TagPayers"));
    // No window exists yet whose closing would release the run, so this path must do so itself, or
    // the operator could not open the job again.
    if (!d->payer.open()) {
        endTagRun(G.User, job);
        return nullptr;
    }
    d->lookup.open(); // for the country line; a missing lookup file was reported
    auto* w = new TagPayers(std::move(d), job, preTag);
    w->setParent(parent);
    return w;
}

TagPayers::TagPayers(std::unique_ptr<DataDictionary> dictionary, int job, bool preTag)
    : TagWindow(QStringLiteral("TagPayers"), std::move(dictionary), QStringLiteral("Payer"), job,
                G.User),
      m_preTag(preTag)
{
    const TableInfo& t = Payer::layout().info();
    // The tag column has to stay first, because TagWindow flips a tag on a click in column 0.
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
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addLayout(details);
    buildTagButtons(layout());
}

std::span<const WindowText> TagPayers::texts() const
{
    return kPayerTexts;
}

// TagStore pads this number to ten characters, so row id 42 is stored as eight spaces followed by
// 42.
QString TagPayers::tagValue(const Row& row) const
{
    return QString::number(row.rowid);
}

std::vector<SqlCondition> TagPayers::jobFilter() const
{
    if (auto c = jobPayerCondition(job(), G.CurrentTaxYear))
        return {*c};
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

// Runs after the old tags are cleared and before the list is first filtered, so the tag set here
// survives and shows at once.
void TagPayers::startRun()
{
    if (!m_preTag || G.SelectedPayer == 0)
        return;
    const auto payer = m_dict->payer.get(G.SelectedPayer);
    if (!payer) {
        selectPayer(0, QString()); // the status bar no longer names the deleted payer
        return;
    }
    // Only a payer that the job's list would show.
    KeyRead r;
    // Reads the payer by its own id under the job's filter; an empty result means the job would
    // not list it, so it stays untagged.
    r.key = Payer::KeyAutoInc;
    r.fixed = {std::int64_t{payer->AUTOINC}};
    r.where = jobFilter();
    if (m_dict->read(QStringLiteral("Payer"), r, true).empty())
        return;
    store().tagRecord(job(), payer->AUTOINC, QString::number(payer->AUTOINC));
}

// Clears the job's whole set for this operator, listed or not.
void TagPayers::untagAll()
{
    store().clearTags(job());
    refresh();
}

// Stamping must come first, because the rebuild skips tag rows whose PAYERAUTOINC is 0. With 3
// payers tagged and 40 matching recipients, the result is 3 for a job without a print list and 40
// for one with it. When stamping gives 0 or -1 the rebuild is skipped and the old print list
// stays.
int TagPayers::produce()
{
    int count = stampPayerTags(*m_dict, user(), job());
    if (buildsPrintList(job()) && count > 0)
        count = rebuildPrintListFromPayers(*m_dict, user(), job());
    return count;
}

void TagPayers::showDetails(const Row* row)
{
    const std::optional<Payer> p =
        row ? std::optional<Payer>(m_dict->payer.record(*row)) : std::nullopt;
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

} // namespace qb
