/*
 * Shows one payer's recipients in a list, with a panel giving the highlighted one's address and
 * amounts. Each change of the current row leads to showPanel, which reads that record through the
 * dictionary the window owns and refills the labels. Insert and change open a form, delete runs at
 * once through a writer, and the two totals buttons open a progress window. While a form or totals
 * window is open the browse is disabled, and the handler for its end enables it again and redraws
 * the panel.
 */
#include "records/recipients/BrowseRecipients.h"

#include "core/data/AddressLines.h"
#include "core/frame/ProcedureNames.h"
#include "platform/UiContext.h"
#include "platform/picture/Picture.h"
#include "platform/ui/Controls.h"
#include "records/recipients/RecipientWriter.h"
#include "records/recipients/ShowTotals.h"
#include "records/recipients/UpdateRecipient.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qb {

namespace {

// The names match the object names the constructor gives its widgets; a prompt's name is the
// kAmounts entry plus "_PROMPT". Renaming a widget means renaming its entry here too.
constexpr WindowText kTexts[] = {
    {"", u"Browse the Recipient File", u"Parcourir les Bénéficiaires"},
    {"FACTS_GROUP", u"The facts", u"Les données"},
    {"EMP_DVDACTUAL_24_PROMPT", u"Dividend eligible", u"Dvds déterminé"},
    {"EMP_DVDACTUAL_10_PROMPT", u"Dividend not  -\"-", u"Dvds ordinaire"},
    {"EMP_DVDTAXABLE_25_PROMPT", u"Taxable eligible", u"Imposable dét"},
    {"EMP_DVDTAXABLE_11_PROMPT", u"Taxable not  -\"-", u"Imposabel ord"},
    {"L_FEDDVDTAXCR_PROMPT", u"Dvd credit - Fed", u"Dvd crédit - Féd"},
    {"EMP_QUEDVDTAXCR_PROMPT", u"Dvd credit - Que", u"Dvd crédit - Que"},
    {"EMP_CDNINTEREST_PROMPT", u"Interest", u"Intérêts"},
    {"EMP_CAPGAINS_PROMPT", u"Capital gains dvd", u"Gains en capital"},
    {"EMP_CDNOTHERINC_PROMPT", u"Other income", u"Autres revenus"},
    {"EMP_ANNUITIES_PROMPT", u"Annuities", u"Rentes"},
    {"EMP_CDNROYALTY_PROMPT", u"Royalties", u"Redevances"},
    {"EMP_FOREIGNGROSS_PROMPT", u"Foreign income", u"Rev étranger"},
    {"EMP_FOREIGNTAX_PROMPT", u"Foreign tax paid", u"Impôt étranger"},
    {"TOTALS_GROUP", u"Totals", u"Totaux"},
    {"TOTALS_T5", u"T5", u"T5"},
    {"TOTALS_RL3", u"RL3", u"RL3"},
    {"INSERT", u"&Insert", u"&Insérer"},
    {"CHANGE", u"&Change", u"&Changer"},
    {"DELETE", u"&Delete", u"Suppri&mer"},
    {"CLOSE", u"Close", u"&Fermer"},
};

// The panel's amounts in their order; the federal credit is boxes 12 and 26 together.
constexpr const char* kAmounts[] = {
    "EMP_DVDACTUAL_24", "EMP_DVDACTUAL_10", "EMP_DVDTAXABLE_25", "EMP_DVDTAXABLE_11",
    "L_FEDDVDTAXCR",    "EMP_QUEDVDTAXCR",  "EMP_CDNINTEREST",   "EMP_CAPGAINS",
    "EMP_CDNOTHERINC",  "EMP_ANNUITIES",    "EMP_CDNROYALTY",    "EMP_FOREIGNGROSS",
    "EMP_FOREIGNTAX",
};

// Must keep the order and length of kAmounts: showPanel pairs the two by index, so a swapped entry
// puts an amount beside the wrong prompt and a missing one reads past the end of the vector.
std::vector<Money> amountsOf(const Recipient& r)
{
    return {r.DVDACTUAL_24,
            r.DVDACTUAL_10,
            r.DVDTAXABLE_25,
            r.DVDTAXABLE_11,
            r.FEDDVDTAXCR_12 + r.FEDDVDTAXCR_26,
            r.QUEDVDTAXCR,
            r.CDNINTEREST,
            r.CAPGAINS,
            r.CDNOTHERINC,
            r.ANNUITIES,
            r.CDNROYALTY,
            r.FOREIGNGROSS,
            r.FOREIGNTAX};
}

constexpr char16_t kAmountPicture[] = u"n17.2";
constexpr int kLineChars = 30;

// The picture is parsed once, on the first call. An amount it cannot format falls back to the
// plain grouped text, and trimming drops the padding so that the label's own alignment places the
// figure.
QString amountText(Money m)
{
    static const Picture shown = *Picture::parse(kAmountPicture);
    return shown.format(m.cents()).value_or(m.toGroupedString()).trimmed();
}

// The width of the largest amount the picture shows, so that none is ever cut.
int widestAmount(const QLabel& label)
{
    // This many cents is 99,999,999,999.99; one average character is added to its width as a
    // margin.
    const QString widest = amountText(Money::fromCents(9'999'999'999'999));
    return label.fontMetrics().horizontalAdvance(widest) + label.fontMetrics().averageCharWidth();
}

const TableInfo& recipientTable()
{
    return Recipient::layout().info();
}

} // namespace

std::vector<BrowseColumn> BrowseRecipients::listColumns()
{
    return {BrowseColumn{recipientTable().fieldIndex("NAME_01"), u"Name", u"Nom", 30},
            BrowseColumn{recipientTable().fieldIndex("USER_ID"), u"Identifier", u"Code de tri", 6}};
}

// Both orders carry the same one-value range, the payer's number, so switching tabs re-sorts the
// list without leaving the payer.
std::vector<BrowseTab> BrowseRecipients::listTabs(std::int32_t payer)
{
    const std::vector<FieldValue> range{std::int64_t{payer}};
    return {BrowseTab{u"&Name", u"&Nom", Recipient::KeyName, range},
            BrowseTab{u"Identifie&r", u"Code de &tri", Recipient::KeyUser, range}};
}

// The base class is initialized before the members, so `*dictionary` is still valid when it is
// passed on. The later move hands over ownership without moving the object, and the reference the
// base received stays good.
BrowseRecipients::BrowseRecipients(std::unique_ptr<DataDictionary> dictionary, std::int32_t payer,
                                   Request request, QWidget* parent)
    : BrowseWindow(QString::fromLatin1(Procedure::BrowseRecipients),
                   QStringLiteral("BrowseRecipients.htm"), *dictionary, QStringLiteral("Recipient"),
                   request, parent),
      m_dict(std::move(dictionary)), m_payer(payer)
{
    m_dict->setProcedure(QString::fromLatin1(Procedure::BrowseRecipients));
    m_dict->recipient.open();
    setColumns(listColumns());
    setTabs(listTabs(payer));

    auto* facts = new QGroupBox(this);
    facts->setObjectName(QStringLiteral("FACTS_GROUP"));
    auto* factsLayout = new QHBoxLayout(facts);
    auto* address = new QVBoxLayout;
    for (int i = 1; i <= 5; ++i) {
        m_lines.push_back(namedLabel(facts, QStringLiteral("L_IDENT_%1").arg(i)));
        // Room for a full line from the start: a longer one later never cuts the panel.
        sizeToChars(m_lines.back(), kLineChars);
        address->addWidget(m_lines.back());
    }
    address->addStretch();
    auto* amounts = new QGridLayout;
    int row = 0;
    for (const char* name : kAmounts) {
        const QString n = QString::fromLatin1(name);
        amounts->addWidget(namedLabel(facts, n + QStringLiteral("_PROMPT")), row, 0);
        m_amounts.push_back(namedLabel(facts, n));
        m_amounts.back()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_amounts.back()->setMinimumWidth(widestAmount(*m_amounts.back()));
        amounts->addWidget(m_amounts.back(), row++, 1);
    }
    factsLayout->addLayout(address, 1);
    factsLayout->addLayout(amounts);

    auto* totals = new QGroupBox(this);
    totals->setObjectName(QStringLiteral("TOTALS_GROUP"));
    auto* totalsLayout = new QVBoxLayout(totals);
    auto* t5 = new QPushButton(totals);
    t5->setObjectName(QStringLiteral("TOTALS_T5"));
    auto* rl3 = new QPushButton(totals);
    rl3->setObjectName(QStringLiteral("TOTALS_RL3"));
    totalsLayout->addWidget(t5);
    totalsLayout->addWidget(rl3);
    totalsLayout->addStretch();
    connect(t5, &QPushButton::clicked, this, [this] { showTotals(TotalsMode::Federal); });
    connect(rl3, &QPushButton::clicked, this, [this] { showTotals(TotalsMode::Quebec); });

    auto* panel = new QHBoxLayout;
    panel->addWidget(facts, 1);
    panel->addWidget(totals);
    // Puts the panel just before the last item of the layout the base class built: with three
    // items there, it goes in at index 2.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertLayout(box->count() - 1, panel);
    connect(this, &BrowseWindow::currentChanged, this, &BrowseRecipients::showPanel);
}

BrowseRecipients::~BrowseRecipients()
{
    // Pairs with the open in the constructor; the destructor body runs before m_dict is destroyed,
    // so the dictionary still exists here.
    m_dict->recipient.close();
}

std::span<const WindowText> BrowseRecipients::texts() const
{
    return kTexts;
}

// Fills the panel once for the row that is current at the start, without relying on a
// currentChanged signal.
void BrowseRecipients::opened()
{
    BrowseWindow::opened();
    showPanel();
}

void BrowseRecipients::showPanel()
{
    const Row* row = currentRow();
    // With no current row, as in an empty list, the labels are blanked so that the previous
    // recipient's figures don't linger.
    if (!row) {
        for (QLabel* l : m_lines)
            l->clear();
        for (QLabel* l : m_amounts)
            l->clear();
        return;
    }
    const Recipient r = m_dict->recipient.record(*row);
    const QStringList lines = recipientAddressLines(r);
    // QStringList::value gives an empty string past the end, so a three-line address also clears
    // the fourth and fifth labels.
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setText(lines.value(static_cast<qsizetype>(i)));
    const std::vector<Money> values = amountsOf(r);
    for (size_t i = 0; i < m_amounts.size(); ++i)
        m_amounts[i]->setText(amountText(values[i]));
}

void BrowseRecipients::callForm(Request request, const Row* row)
{
    // Without a row the id is 0.
    const std::int32_t id = row ? static_cast<std::int32_t>(row->rowid) : 0;
    if (request == Request::Delete) {
        // Deleted after the confirmation, without the form; the counters move in its save.
        Payer payer;
        // Only the payer's number is filled in; the other fields keep their defaults.
        payer.AUTOINC = m_payer;
        RecipientWriter writer(*m_dict, payer, uiContext().language());
        formFinished(writer.remove(id, true) ? Response::Completed : Response::Cancelled, id);
        showPanel();
        return;
    }
    auto* form = new UpdateRecipient(*m_dict, request, m_payer, id);
    // A form that cannot prepare was never shown, so it is deleted here, and the list is read
    // again.
    if (!form->prepare()) {
        delete form;
        refresh();
        return;
    }
    setEnabled(false);
    // The browse may be destroyed before the form finishes; the guarded pointer then turns null
    // and the callback does nothing.
    QPointer<BrowseRecipients> self = this;
    form->onFinished = [self, form](Response r) {
        if (!self)
            return;
        self->setEnabled(true);
        // The id is asked of the form at the end, since the one passed in is 0 when there was no
        // row.
        self->formFinished(r, form->id());
        self->showPanel();
    };
    openCalledWindow(form);
}

void BrowseRecipients::showTotals(TotalsMode mode)
{
    auto* totals = new ShowTotals(*m_dict, m_payer, mode, m_dict->sink());
    setEnabled(false);
    // The totals window reports no response as a form does, so its closing signal alone brings the
    // browse back.
    connect(totals, &Window::closed, this, &BrowseRecipients::calledWindowClosed);
    openCalledWindow(totals);
}

void BrowseRecipients::calledWindowClosed()
{
    // Must come before setFocus, because Qt gives no focus to a disabled widget.
    setEnabled(true);
    refresh();
    list()->setFocus();
    showPanel();
}

} // namespace qb
