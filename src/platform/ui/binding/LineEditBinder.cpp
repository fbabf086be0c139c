/*
 * Moves one field between a record and a line edit, as right-trimmed text or as an integer count
 * of the field's smallest units. setUp has to run first, because sizing, loading and storing all
 * read the field it keeps. A picture set later replaces the plain decimal form both for showing
 * and for reading. Leaving a number entry runs the same parse and format that store and load use,
 * so the text on screen matches what would be stored.
 */
#include "platform/ui/binding/LineEditBinder.h"

#include "platform/DecimalText.h"
#include "platform/ui/Window.h"

#include <QLineEdit>

#include <algorithm>

namespace qb {

namespace {

int digitCount(QStringView text)
{
    int n = 0;
    for (const QChar c : text)
        n += c >= u'0' && c <= u'9' ? 1 : 0;
    return n;
}

} // namespace

std::unique_ptr<ControlBinder> makeBinder(QLineEdit* edit)
{
    return std::make_unique<LineEditBinder>(edit);
}

LineEditBinder::~LineEditBinder()
{
    // The slot captures this but belongs to the edit, which may live longer than the binder; left
    // connected, it would run on a destroyed object.
    QObject::disconnect(m_reformat);
}

QWidget* LineEditBinder::control() const
{
    return m_edit;
}

void LineEditBinder::setUp(const QString& objectName, const std::vector<FieldInfo>& fields)
{
    if (m_edit->objectName().isEmpty())
        m_edit->setObjectName(objectName);
    m_field = fields.at(0);
    sizeToField();
    if (m_field.isText())
        return;
    // Accepting the entry shows the number as the field shows it.
    m_reformat = QObject::connect(m_edit, &QLineEdit::editingFinished, m_edit, [this] {
        // Text that does not parse stays as typed, for store to refuse.
        if (const auto v = parse(m_edit->text()))
            m_edit->setText(format(*v));
    });
}

void LineEditBinder::sizeToField()
{
    // With limits of -99999 and 99999 and a scale of 2, the digits take 5, the sign 1 and the
    // point 1, so the entry holds 7 characters.
    int chars = m_field.width;
    if (m_picture)
        chars = m_picture->width();
    else if (!m_field.isText()) // the digits, a sign and a point
        chars = static_cast<int>(QString::number(m_field.maximum()).size()) +
                (m_field.minimum() < 0 ? 1 : 0) + (m_field.scale > 0 ? 1 : 0);
    m_edit->setMaxLength(chars);
    sizeToChars(m_edit, chars);
}

bool LineEditBinder::setPicture(const Picture& picture)
{
    if (m_field.isText())
        return false;
    m_picture = picture;
    sizeToField();
    return true;
}

std::optional<std::int64_t> LineEditBinder::read(const Picture& picture, QStringView text)
{
    const auto v = picture.read(text);
    if (!v || !picture.isPattern())
        return v;
    // The value is formatted back only to count the digits the picture shows: if it shows ten, a
    // text with eight is refused.
    const auto shown = picture.format(*v);
    if (!shown || digitCount(text) < digitCount(*shown))
        return std::nullopt;
    return v;
}

QString LineEditBinder::format(std::int64_t units) const
{
    if (m_picture)
        return m_picture->format(units).value_or(QString()).trimmed();
    return decimalText(units, m_field.scale);
}

std::optional<std::int64_t> LineEditBinder::parse(const QString& text) const
{
    std::optional<std::int64_t> v;
    if (m_picture)
        v = read(*m_picture, text);
    else if (isBlank(text))
        v = 0;
    else
        v = readDecimal(text, m_field.scale);
    // The limits are in the same units as the value, so one check serves both ways of reading.
    if (v && (*v < m_field.minimum() || *v > m_field.maximum()))
        return std::nullopt;
    return v;
}

void LineEditBinder::load(std::span<const FieldValue> values, Request)
{
    // Dropped first, so that a number kept from an earlier load cannot be stored for this one.
    m_kept.reset();
    if (m_field.isText()) {
        m_edit->setText(fieldText(values[0]));
        return;
    }
    const std::int64_t units = std::get<std::int64_t>(values[0]);
    if (m_picture && !m_picture->format(units)) {
        // Wider than the picture (a value stored by an import): shown whole, never cut nor
        // blanked, and kept while the text stays as shown.
        const QString whole = decimalText(units, m_field.scale);
        // A line edit cuts text at its maximum length, so the limit has to grow before the text is
        // set.
        m_edit->setMaxLength(std::max(m_edit->maxLength(), static_cast<int>(whole.size())));
        m_edit->setText(whole);
        m_kept = Kept{whole, units};
        return;
    }
    m_edit->setText(format(units));
}

bool LineEditBinder::store(std::span<FieldValue> values) const
{
    if (m_field.isText()) {
        // Trimming comes before the width check, so trailing blanks do not count against the
        // field.
        const QString text = rightTrimmed(m_edit->text());
        if (text.size() > m_field.width)
            return false;
        values[0] = text;
        return true;
    }
    // Tested before parsing, because the picture may not be able to read this text back; once the
    // text differs, it is parsed like any other entry.
    if (m_kept && m_edit->text() == m_kept->text) {
        values[0] = m_kept->units;
        return true;
    }
    const auto v = parse(m_edit->text());
    if (!v)
        return false;
    values[0] = *v;
    return true;
}

} // namespace qb
