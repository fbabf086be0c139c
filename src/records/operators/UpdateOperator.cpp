#include "records/operators/UpdateOperator.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace qb {

namespace {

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

QLineEdit* field(QWidget* parent, const char* name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(width);
    sizeToChars(e, width);
    return e;
}

QLabel* prompt(QWidget* parent, const char* name, QWidget* buddy)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

} // namespace

UpdateOperator::UpdateOperator(DataDictionary& dictionary, Request request, std::int32_t id,
                               QWidget* parent)
    : UpdateForm(QStringLiteral("UpdateOperator"), QStringLiteral("Operators.htm"), request,
                 parent),
      m_dict(dictionary), m_id(id)
{
    m_name = field(this, "USR_USERNAME", 35);
    m_title = field(this, "USR_CERTIFYTITLE", 22);
    m_given = field(this, "USR_CONTACTGIVENNAME", 8);
    m_surname = field(this, "USR_CONTACTSURNAME", 14);
    m_phone = field(this, "USR_CONTACTPHONE", 14);
    m_phone->setInputMask(QStringLiteral("(999) 999-9999;_"));

    auto* top = new QFormLayout;
    top->addRow(prompt(this, "USR_USERNAME_PROMPT", m_name), m_name);
    top->addRow(prompt(this, "USR_CERTIFYTITLE_PROMPT", m_title), m_title);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("CONTACT_GROUP"));
    auto* contact = new QFormLayout(group);
    contact->addRow(prompt(group, "USR_CONTACTGIVENNAME_PROMPT", m_given), m_given);
    contact->addRow(prompt(group, "USR_CONTACTSURNAME_PROMPT", m_surname), m_surname);
    contact->addRow(prompt(group, "USR_CONTACTPHONE_PROMPT", m_phone), m_phone);
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("CANCEL"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { this->ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { this->cancel(); });
}

std::span<const WindowText> UpdateOperator::texts() const
{
    return kTexts;
}

std::int64_t UpdateOperator::phoneFromText(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits.size() == 10 ? digits.toLongLong() : 0;
}

QString UpdateOperator::phoneText(std::int64_t phone)
{
    if (phone <= 0)
        return QString();
    const QString d = QString::number(phone).rightJustified(10, u'0');
    return QStringLiteral("(%1) %2-%3").arg(d.left(3), d.mid(3, 3), d.mid(6));
}

void UpdateOperator::opened()
{
    const bool french = language() == Language::French;
    switch (request()) {
    case Request::Insert:
        setWindowTitle(french ? QStringLiteral("Ajouter un opérateur")
                              : QStringLiteral("Adding An Operator"));
        m_loaded = Users{};
        break;
    case Request::View:
        setWindowTitle(french ? QStringLiteral("Voir l'enregistrement")
                              : QStringLiteral("View Record"));
        [[fallthrough]];
    default:
        if (request() != Request::View)
            setWindowTitle(french ? QString::fromUtf16(u"Modification des données d'opérateur")
                                  : QStringLiteral("Changing Operator Data"));
        m_dict.users.rec().AUTOINC = m_id;
        m_dict.users.fetch(Users::KeyAutoInc);
        m_loaded = m_dict.users.rec();
        break;
    }
    m_name->setText(m_loaded.USERNAME);
    m_title->setText(m_loaded.CERTIFYTITLE);
    m_given->setText(m_loaded.CONTACTGIVENNAME);
    m_surname->setText(m_loaded.CONTACTSURNAME);
    m_phone->setText(phoneText(m_loaded.CONTACTPHONE));
    UpdateForm::opened();
}

void UpdateOperator::toRecord(Users& u) const
{
    u.USERNAME = m_name->text().trimmed();
    u.CERTIFYTITLE = m_title->text();
    u.CONTACTGIVENNAME = m_given->text();
    u.CONTACTSURNAME = m_surname->text();
    u.CONTACTPHONE = phoneFromText(m_phone->text());
}

bool UpdateOperator::dirty() const
{
    Users now = m_loaded;
    toRecord(now);
    return now.USERNAME != m_loaded.USERNAME.trimmed() ||
           now.CERTIFYTITLE != m_loaded.CERTIFYTITLE ||
           now.CONTACTGIVENNAME != m_loaded.CONTACTGIVENNAME ||
           now.CONTACTSURNAME != m_loaded.CONTACTSURNAME ||
           now.CONTACTPHONE != m_loaded.CONTACTPHONE;
}

bool UpdateOperator::completionChecks()
{
    // An operator is known by name: it cannot be blank.
    if (m_name->text().trimmed().isEmpty())
        markInvalid(m_name);
    // A telephone number is all ten digits or none.
    const QString digits = m_phone->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (!digits.isEmpty() && digits.size() != 10)
        markInvalid(m_phone);
    return invalidFields().empty();
}

bool UpdateOperator::save()
{
    FileManager<Users>& users = m_dict.users;
    if (request() == Request::Insert) {
        users.primeRecord();
        toRecord(users.rec());
        if (!users.insert())
            return false;
        m_id = users.rec().AUTOINC;
        return true;
    }
    users.rec().AUTOINC = m_id;
    if (!users.fetch(Users::KeyAutoInc))
        return false;
    toRecord(users.rec());
    return users.update();
}

} // namespace qb
