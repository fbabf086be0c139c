/*
 * Shows the payers as a paged list with a panel for the highlighted one, and starts the work on a
 * payer: insert, change, delete or select. The window owns the dictionary, and the update form it
 * opens borrows it, so the form must be gone before the files close. Moving the highlight runs
 * showPanel(), which reads what it shows from the current row. A form reports back through
 * onFinished, long after callForm() has returned, while a delete is finished within callForm()
 * itself. Counter changes made elsewhere arrive through PayerChanges and make the list read its
 * page again.
 */
#include "records/payers/BrowsePayers.h"

#include "core/data/AddressLines.h"
#include "core/frame/ProcedureNames.h"
#include "core/frame/SelectedPayer.h"
#include "core/settings/Globals.h"
#include "platform/ui/Controls.h"
#include "records/payers/DeletePayer.h"
#include "records/payers/PayerChanges.h"
#include "records/payers/UpdatePayer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr WindowText kTexts[] = {
    {"", u"Browse the Payers", u"Parcourir les Payeurs"},
    {"INSERT", u"&Insert", u"&Insérer"},
    {"CHANGE", u"&Change", u"&Changer"},
    {"DELETE", u"&Delete", u"Suppri&mer"},
    {"SELECT_2", u"&Select", u"&Sélectionner"},
    {"CLOSE", u"Close", u"&Fermer"},
    {"PYR_NUMBERONFILE_PROMPT", u"Recipients on file", u"Bénéficiaires - Tous"},
    {"PYR_NUMBERSLIPST5_PROMPT", u"Recipients with T5 data", u"Bénéficiaires - T5"},
    {"PYR_NUMBERSLIPSR3_PROMPT", u"Recipients with RL-3 data", u"Bénéficiaires - Relevé 3"},
    {"MEMO_GROUP", u"Notes to yourself", u"Notes à vous-même"},
};

// Columns are given by field index; looking the index up by name keeps them right when the order
// of the fields in Payer changes.
int field(const char* name)
{
    return Payer::layout().info().fieldIndex(name);
}

} // namespace

// The base is initialised before m_dict, so it is given *dictionary while the parameter still
// holds it. The later move hands over the pointer only; the dictionary itself stays at the same
// address.
BrowsePayers::BrowsePayers(std::unique_ptr<DataDictionary> dictionary, Request request,
                           QWidget* parent)
    : BrowseWindow(QString::fromLatin1(Procedure::BrowsePayers), QStringLiteral("BrowsePayers.htm"),
                   *dictionary, QStringLiteral("Payer"), request, parent),
      m_dict(std::move(dictionary))
{
    m_dict->setProcedure(QString::fromLatin1(Procedure::BrowsePayers));
    m_dict->payer.open();
    // The address of a payer outside Canada and the United States names its country.
    m_lookupOpen = m_dict->lookup.open();
    // Select is useful even when no caller waits for a choice: selectCurrent() then sets the
    // selected payer and leaves the window as it is.
    setSelectAlwaysShown(true);
    setColumns({BrowseColumn{field("SUMNAME"), u"Summary Name", u"Nom - Sommaire", 35},
                BrowseColumn{field("USER_ID"), u"Identifier", u"Code de tri", 8}});
    setTabs({BrowseTab{u"&Name", u"&Nom", Payer::KeySumName},
             BrowseTab{u"Identifie&r", u"Code de &tri", Payer::KeyUser}});

    // The address fills column 0 beside the three counters (rows 0 to 2); the notes take row 3
    // across all three columns.
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* address = new QVBoxLayout;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i] = new QLabel(panel);
        m_lines[i]->setObjectName(QStringLiteral("NAMEADDR_%1").arg(i + 1));
        address->addWidget(m_lines[i]);
    }
    grid->addLayout(address, 0, 0, 3, 1);
    const auto counter = [&](const char* name, int row) {
        auto* number = new QLabel(panel);
        number->setObjectName(QString::fromLatin1(name));
        grid->addWidget(namedLabel(panel, QString::fromLatin1(name) + QStringLiteral("_PROMPT")),
                        row, 1);
        grid->addWidget(number, row, 2, Qt::AlignRight);
        return number;
    };
    m_onFile = counter("PYR_NUMBERONFILE", 0);
    m_t5 = counter("PYR_NUMBERSLIPST5", 1);
    m_r3 = counter("PYR_NUMBERSLIPSR3", 2);
    auto* notes = new QGroupBox(panel);
    notes->setObjectName(QStringLiteral("MEMO_GROUP"));
    auto* notesLayout = new QVBoxLayout(notes);
    m_memo = new QPlainTextEdit(notes);
    m_memo->setObjectName(QStringLiteral("PYR_MEMO"));
    m_memo->setReadOnly(true);
    m_memo->setFocusPolicy(Qt::NoFocus);
    m_memo->setMaximumHeight(m_memo->fontMetrics().height() * 4);
    notesLayout->addWidget(m_memo);
    grid->addWidget(notes, 3, 0, 1, 3);
    // Inserting at count() - 1 puts the panel before the last item of the base window's layout,
    // not after it.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(box->count() - 1, panel);
    connect(this, &BrowseWindow::currentChanged, this, &BrowsePayers::showPanel);
    // Another window's save moved a payer's counters: the list reads its page again, where the
    // window is, without coming to the front.
    connect(&PayerChanges::instance(), &PayerChanges::countersChanged, this, [this](qint32 payer) {
        for (const Row& row : pager().rows())
            if (row.rowid == payer) {
                // The loop must end here: refresh() reads the page again, so the rows being walked
                // may no longer be the same. A payer that is not on the page needs no refresh.
                refresh();
                return;
            }
    });
}

BrowsePayers::~BrowsePayers()
{
    // The form this browse opened works on its dictionary: it goes first.
    delete m_form.data();
    // The flag keeps the close paired with an open that succeeded.
    if (m_lookupOpen)
        m_dict->lookup.close();
    m_dict->payer.close();
}

std::span<const WindowText> BrowsePayers::texts() const
{
    return kTexts;
}

void BrowsePayers::opened()
{
    BrowseWindow::opened();
    // The list starts on the selected payer.
    if (G.SelectedPayer != 0)
        if (auto row = m_dict->readRowid(QStringLiteral("Payer"), G.SelectedPayer, true)) {
            // Positioning needs the whole row, not just its id, hence the read above. A selected
            // payer that is no longer on file gives no row, and the list stays where the base
            // opened it.
            pager().positionOn(*row);
            refresh();
        }
    // Called here as well, so that the panel is also set when nothing above moved the list.
    showPanel();
}

QStringList BrowsePayers::addressLines() const
{
    QStringList lines;
    for (const QLabel* l : m_lines)
        lines << l->text();
    return lines;
}

// With no current row, as in an empty list, a default Payer and five empty lines blank the panel.
// The counters then show nothing rather than 0, which would read as a real count.
void BrowsePayers::showPanel()
{
    const Row* row = currentRow();
    const Payer p = row ? m_dict->payer.record(*row) : Payer{};
    const QStringList lines = row ? payerAddressLines(p, m_lookupOpen ? &m_dict->lookup : nullptr)
                                  : QStringList(5, QString());
    // value() gives an empty string for an index past the end, so a shorter address clears the
    // labels left over.
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setText(lines.value(static_cast<qsizetype>(i)));
    m_onFile->setText(row ? QString::number(p.NUMBERONFILE) : QString());
    m_t5->setText(row ? QString::number(p.NUMBERSLIPST5) : QString());
    m_r3->setText(row ? QString::number(p.NUMBERSLIPSR3) : QString());
    m_memo->setPlainText(p.MEMO);
}

// Sets the selected payer in every case, but hands on to the base only when the window was opened
// to select.
void BrowsePayers::selectCurrent()
{
    const Row* row = currentRow();
    if (!row)
        return;
    const Payer p = m_dict->payer.record(*row);
    selectPayer(p.AUTOINC, p.SUMNAME);
    if (request() == Request::Select)
        BrowseWindow::selectCurrent();
}

void BrowsePayers::callForm(Request request, const Row* row)
{
    const std::int32_t id = row ? static_cast<std::int32_t>(row->rowid) : 0;
    if (request == Request::Delete) {
        // Deleted after the confirmation, without the form; no payer is selected afterwards.
        if (deletePayer(*m_dict, id)) {
            selectPayer(0, QString());
            formFinished(Response::Completed, id);
        }
        return;
    }
    auto* form = new UpdatePayer(*m_dict, request, id);
    m_form = form;
    // The browse stays disabled while its form is open, so no second form can be started from it;
    // the handler below enables it again first.
    setEnabled(false);
    QPointer<BrowsePayers> self = this;
    form->onFinished = [self, form, request](Response r) {
        // The browse may be destroyed before the form reports; the QPointer is then null and
        // nothing of the browse is touched.
        if (!self)
            return;
        self->setEnabled(true);
        // A payer inserted, or changed whatever the answer, is the selected one by summary name.
        if (request == Request::Change || r == Response::Completed)
            selectPayer(form->id(), form->record().SUMNAME);
        // The form's id is used and not the one passed in, since an insert starts with 0.
        self->formFinished(r, form->id());
        self->showPanel();
    };
    openCalledWindow(form);
}

} // namespace qb
