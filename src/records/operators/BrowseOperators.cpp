/*
 * Shows the operators in a list with a contact panel for the highlighted row, and keeps the global
 * current operator, G.User, in step with what is chosen or deleted. The window owns its data
 * dictionary and lends it to the form it opens for inserting and changing. Deleting is done here
 * without a form. When the window closes, G.User is checked against the operators still on file,
 * which has to happen while the file is open.
 */
#include "records/operators/BrowseOperators.h"

#include "core/frame/ProcedureNames.h"

#include "core/settings/Globals.h"
#include "records/operators/UpdateOperator.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr WindowText kTexts[] = {
    {"", u"Browse the Operators", u"Parcourir les opérateurs"},
    {"SUMMARY_GROUP", u"Summary contact", u"Liaison Sommaire"},
    {"INSERT", u"&Insert", u"&Insérer"},
    {"CHANGE", u"&Change", u"&Changer"},
    {"DELETE", u"&Delete", u"Suppri&mer"},
    {"SELECT_2", u"&Select", u"&Sélectionner"},
    {"CLOSE", u"Close", u"&Fermer"},
};

const int kName = Users::layout().info().fieldIndex("USERNAME");

} // namespace

// The base class is built first and takes a reference to the dictionary. Moving the unique_ptr
// into m_dict afterwards does not move the object, so that reference stays valid.
BrowseOperators::BrowseOperators(std::unique_ptr<DataDictionary> dictionary, Request request,
                                 QWidget* parent)
    : BrowseWindow(QString::fromLatin1(Procedure::BrowseOperators), QStringLiteral("Operators.htm"),
                   *dictionary, QStringLiteral("Users"), request, parent),
      m_dict(std::move(dictionary))
{
    m_dict->setProcedure(QString::fromLatin1(Procedure::BrowseOperators));
    m_dict->users.open();
    setSelectAlwaysShown(true);
    setColumns({BrowseColumn{kName, u"Operator", u"Opérateur", 35}});
    setTabs({BrowseTab{u"", u"", Users::KeyUserName}});

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("SUMMARY_GROUP"));
    auto* panel = new QVBoxLayout(group);
    m_contact = new QLabel(group);
    m_contact->setObjectName(QStringLiteral("L_SUMCONTACTNAME"));
    m_phone = new QLabel(group);
    m_phone->setObjectName(QStringLiteral("USR_CONTACTPHONE"));
    m_title = new QLabel(group);
    m_title->setObjectName(QStringLiteral("USR_CERTIFYTITLE"));
    panel->addWidget(m_contact);
    panel->addWidget(m_phone);
    panel->addWidget(m_title);
    // Index count() - 1 puts the group just before the last item of the base window's layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(box->count() - 1, group);
    connect(this, &BrowseWindow::currentChanged, this, &BrowseOperators::showPanel);
}

// Settling reads the Users file, so it must come before the close.
BrowseOperators::~BrowseOperators()
{
    settleCurrentOperator();
    m_dict->users.close();
}

std::span<const WindowText> BrowseOperators::texts() const
{
    return kTexts;
}

void BrowseOperators::opened()
{
    // The base opens the list first; positioning and refreshing act on its pager.
    BrowseWindow::opened();
    // The list starts on the current operator.
    if (auto row = m_dict->readRowid(QStringLiteral("Users"), G.User, true)) {
        pager().positionOn(*row);
        refresh();
    }
    showPanel();
}

QString BrowseOperators::summaryContact() const
{
    return m_contact->text();
}

void BrowseOperators::showPanel()
{
    const Row* row = currentRow();
    const std::optional<Users> u =
        row ? std::optional<Users>(m_dict->users.record(*row)) : std::nullopt;
    // With no highlighted row, as in an empty list, the labels are cleared so that the previous
    // operator's contact does not linger.
    if (!u) {
        m_contact->clear();
        m_phone->clear();
        m_title->clear();
        return;
    }
    // The given name, one blank, the surname (a blank given name leaves the blank).
    m_contact->setText(u->CONTACTGIVENNAME.trimmed() + u' ' + u->CONTACTSURNAME);
    m_phone->setText(UpdateOperator::phoneText(u->CONTACTPHONE));
    m_title->setText(u->CERTIFYTITLE);
}

void BrowseOperators::selectCurrent()
{
    const Row* row = currentRow();
    if (!row)
        return;
    // The current operator changes for every kind of request; the base class's selection runs only
    // when the window was opened to select.
    G.User = static_cast<std::int32_t>(row->rowid);
    if (request() == Request::Select)
        BrowseWindow::selectCurrent();
}

void BrowseOperators::callForm(Request request, const Row* row)
{
    const std::int32_t id = row ? static_cast<std::int32_t>(row->rowid) : 0;
    if (request == Request::Delete) {
        // Deleted after the confirmation, without the form.
        m_dict->users.rec().AUTOINC = id;
        if (m_dict->users.fetch(Users::KeyAutoInc) && m_dict->users.relationDelete(true))
            formFinished(Response::Completed, id);
        return;
    }
    auto* form = new UpdateOperator(*m_dict, request, id);
    // The list stays disabled while the form is open and is enabled again in onFinished.
    setEnabled(false);
    // The callback may run after this window is gone; the QPointer is then null and nothing is
    // touched.
    QPointer<BrowseOperators> self = this;
    form->onFinished = [self, form](Response r) {
        if (!self)
            return;
        self->setEnabled(true);
        // The id is asked of the form, not taken from the local one, because an insert starts with
        // 0 and gets its id on saving.
        self->formFinished(r, form->id());
        self->showPanel();
    };
    openCalledWindow(form);
}

void BrowseOperators::settleCurrentOperator()
{
    // Both closeEvent and the destructor call this; the flag makes the second call do nothing.
    if (m_settled)
        return;
    m_settled = true;
    if (const std::int32_t only = Users::soleOperator(m_dict->users))
        G.User = only;
    // Suppose operator 7 was current and has been deleted: if several others remain, get(7) finds
    // nothing and G.User becomes 0.
    if (G.User > 0 && !m_dict->users.get(G.User))
        G.User = 0;
}

void BrowseOperators::closeEvent(QCloseEvent* event)
{
    // The base class may refuse the close, so settling waits for an accepted event. Otherwise
    // m_settled would be set while the user could still change operators.
    BrowseWindow::closeEvent(event);
    if (event->isAccepted())
        settleCurrentOperator();
}

} // namespace qb
