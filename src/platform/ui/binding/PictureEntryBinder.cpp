#include "platform/ui/binding/PictureEntryBinder.h"

#include "platform/ui/PictureEntry.h"
#include "platform/ui/Window.h"
#include "platform/ui/binding/LineEditBinder.h"

#include <algorithm>
#include <stdexcept>

namespace qb {

std::unique_ptr<ControlBinder> makeBinder(PictureEntry* entry)
{
    return std::make_unique<PictureEntryBinder>(entry);
}

QWidget* PictureEntryBinder::control() const
{
    return m_entry;
}

void PictureEntryBinder::checkPlaces(const Picture& picture) const
{
    // The entry's value is in units of its picture's places; the field's must be the same.
    if (picture.decimals() != m_field.scale)
        throw std::logic_error("a picture entry's places must be its field's: " + m_field.name);
}

void PictureEntryBinder::setUp(const QString& objectName, const std::vector<FieldInfo>& fields)
{
    if (m_entry->objectName().isEmpty())
        m_entry->setObjectName(objectName);
    m_field = fields.at(0);
    if (m_field.isText())
        throw std::logic_error("a picture entry binds a number field: " + m_field.name);
    checkPlaces(m_entry->picture());
    sizeToChars(m_entry, m_entry->picture().width());
}

bool PictureEntryBinder::setPicture(const Picture& picture)
{
    checkPlaces(picture);
    m_entry->setPicture(picture);
    sizeToChars(m_entry, picture.width());
    return true;
}

void PictureEntryBinder::load(std::span<const FieldValue> values, Request)
{
    const std::int64_t v = std::get<std::int64_t>(values[0]);
    // A stored value too wide for the picture stays in view as it is, and fails the form's check.
    if (!m_entry->setValue(v))
        m_entry->setText(decimalText(v, m_field.scale));
}

QString PictureEntryBinder::range() const
{
    // The widest run of nines the picture shows, on each side of zero.
    const Picture& picture = m_entry->picture();
    const auto widest = [&picture](int sign) {
        std::int64_t nines = 0;
        for (int digits = 1; digits <= 18; ++digits) {
            const std::int64_t next = nines * 10 + 9;
            if (!picture.format(sign * next))
                break;
            nines = next;
        }
        return sign * nines;
    };
    const std::int64_t low = std::max(widest(-1), m_field.minimum());
    const std::int64_t high = std::min(widest(1), m_field.maximum());
    return decimalText(low, m_field.scale) + QStringLiteral(" .. ") +
           decimalText(high, m_field.scale);
}

bool PictureEntryBinder::store(std::span<FieldValue> values) const
{
    const auto v = LineEditBinder::read(m_entry->picture(), m_entry->text());
    if (!v || *v < m_field.minimum() || *v > m_field.maximum())
        return false;
    values[0] = *v;
    return true;
}

} // namespace qb
