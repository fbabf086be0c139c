/*
 * Edits one operator record through fields bound to the Users layout, on a dictionary that belongs
 * to the caller. Opening loads either a fresh record or the stored one into the binding, which
 * keeps an original beside the edited values. Saving then inserts, deletes or updates from those
 * two copies. The phone number is stored as an integer, and one picture governs both its display
 * and its reading.
 */
#include "records/operators/UpdateOperator.h"

#include "platform/picture/Picture.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qb {

namespace {

// The first text of each row is the object name of a label, group or button; the constructor must
// use the same spelling.
constexpr WindowText kTexts[] = {
    {"USR_USERNAME_PROMPT", u"&Operator", u"&Opérateur"},
    {"USR_CERTIFYTITLE_PROMPT", u"Certification title", u"Titre d'attestation"},
    {"CONTACT_GROUP", u"&Contact", u"&Liaison"},
    {"USR_CONTACTGIVENNAME_PROMPT", u"Given name", u"Prénom"},
    {"USR_CONTACTSURNAME_PROMPT", u"Surname", u"Nom de famille"},
    {"USR_CONTACTPHONE_PROMPT", u"Telephone", u"Téléphone"},
    {"OK", u"OK", u"OK"},
    {"CANCEL", u"Cancel", u"&Annuler"},
};

constexpr char16_t kPhonePicture[] = u"P(###) ###-####PB";

const Picture& phonePicture()
{
    // Parsed once, on first use. The result is dereferenced without a test, so kPhonePicture has
    // to remain a picture that parses.
    static const Picture p = *Picture::parse(kPhonePicture);
    return p;
}

QLabel* prompt(QWidget* parent, const char* name, QWidget* buddy)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // The buddy lets a label's & shortcut, such as the one in "&Operator", move the focus to its
    // edit field.
    l->setBuddy(buddy);
    return l;
}

} // namespace

// m_dict is a reference, so the dictionary must outlive the form. For an insert the id passed in
// is a placeholder until save replaces it.
UpdateOperator::UpdateOperator(DataDictionary& dictionary, Request request, std::int32_t id,
                               QWidget* parent)
    : UpdateForm(QStringLiteral("UpdateOperator"), QStringLiteral("Operators.htm"), request,
                 parent),
      m_dict(dictionary), m_id(id), m_fields(Users::layout(), dictionary.sink())
{
    auto* name = new QLineEdit(this);
    auto* title = new QLineEdit(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("CONTACT_GROUP"));
    auto* given = new QLineEdit(group);
    auto* surname = new QLineEdit(group);
    auto* phone = new QLineEdit(group);
    // An operator is known by name: it cannot be blank.
    m_fields.bind(name, "USERNAME").required();
    m_fields.bind(title, "CERTIFYTITLE");
    m_fields.bind(given, "CONTACTGIVENNAME");
    m_fields.bind(surname, "CONTACTSURNAME");
    // The same picture as in phoneText, so the form and the browse's panel show a number alike.
    m_fields.bind(phone, "CONTACTPHONE").picture(kPhonePicture);
    setBinding(&m_fields);

    auto* top = new QFormLayout;
    top->addRow(prompt(this, "USR_USERNAME_PROMPT", name), name);
    top->addRow(prompt(this, "USR_CERTIFYTITLE_PROMPT", title), title);
    auto* contact = new QFormLayout(group);
    contact->addRow(prompt(group, "USR_CONTACTGIVENNAME_PROMPT", given), given);
    contact->addRow(prompt(group, "USR_CONTACTSURNAME_PROMPT", surname), surname);
    contact->addRow(prompt(group, "USR_CONTACTPHONE_PROMPT", phone), phone);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addLayout(okCancelButtons());
}

std::span<const WindowText> UpdateOperator::texts() const
{
    return kTexts;
}

std::int64_t UpdateOperator::phoneFromText(const QString& text)
{
    return LineEditBinder::read(phonePicture(), text).value_or(0);
}

QString UpdateOperator::phoneText(std::int64_t phone)
{
    // A number the picture cannot format gives an empty text.
    return phonePicture().format(phone).value_or(QString()).trimmed();
}

void UpdateOperator::opened()
{
    const bool french = language() == Language::French;
    Users loaded;
    switch (request()) {
    case Request::Insert:
        setWindowTitle(french ? QStringLiteral("Ajouter un opérateur")
                              : QStringLiteral("Adding An Operator"));
        // Priming prepares the shared record buffer for a new operator; the copy taken next
        // becomes the form's starting values.
        m_dict.users.primeRecord();
        loaded = m_dict.users.rec();
        break;
    case Request::View:
        setWindowTitle(french ? QStringLiteral("Voir l'enregistrement")
                              : QStringLiteral("View Record"));
        // View reads the record exactly as a change does, so it shares the code below; the test
        // there keeps its title from being overwritten.
        [[fallthrough]];
    default:
        if (request() != Request::View)
            setWindowTitle(french ? QString::fromUtf16(u"Modification des données d'opérateur")
                                  : QStringLiteral("Changing Operator Data"));
        // fetch takes its key from the record buffer, so the id has to be set first.
        m_dict.users.rec().AUTOINC = m_id;
        m_dict.users.fetch(Users::KeyAutoInc);
        loaded = m_dict.users.rec();
        break;
    }
    // What was read now is the original that the save is conditional on.
    m_fields.load(loaded, request());
    // Runs after the load, so the base class opens with the fields already filled.
    UpdateForm::opened();
}

bool UpdateOperator::save()
{
    FileManager<Users>& users = m_dict.users;
    switch (request()) {
    case Request::Insert:
        users.rec() = m_fields.current();
        if (!users.insert())
            return false;
        // The record's id is known once the insert has succeeded. Storing it lets the calling
        // browse get the new operator from id().
        m_id = users.rec().AUTOINC;
        return true;
    case Request::Delete:
        // The key comes from the original, not from the edited values, and the record is fetched
        // again before it is deleted with its relations.
        users.rec() = m_fields.original();
        return users.fetch(Users::KeyAutoInc) && users.relationDelete(true);
    default:
        // Both copies are passed: the original to compare with what is on file, the current one to
        // write.
        return users.update(m_fields.original(), m_fields.current());
    }
}

} // namespace qb
