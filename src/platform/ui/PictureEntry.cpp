/*
 * Keeps a number beside its text: takeText() reads the text through the picture into the number,
 * and showValue() writes it back. Both paths to a new number go through setValue(), which checks
 * that it fits.
 */
#include "platform/ui/PictureEntry.h"

#include <QValidator>

namespace qb {

namespace {

// Never refuses a keystroke: an unreadable text stays in view, only not acceptable.
class PictureValidator : public QValidator {
public:
    explicit PictureValidator(PictureEntry* entry) : QValidator(entry), m_entry(entry) {}
    State validate(QString& input, int&) const override
    {
        return m_entry->picture().read(input) ? Acceptable : Intermediate;
    }

private:
    const PictureEntry* m_entry;
};

} // namespace

PictureEntry::PictureEntry(const Picture& picture, QWidget* parent)
    : QLineEdit(parent), m_picture(picture)
{
    setValidator(new PictureValidator(this));
    // Emitted only for acceptable text.
    connect(this, &QLineEdit::editingFinished, this, &PictureEntry::takeText);
    setPicture(picture);
}

void PictureEntry::setPicture(const Picture& picture)
{
    // Pending typing is read through the old picture first; the new one could read it differently
    // or not at all.
    takeText();
    m_picture = picture;
    setAlignment(m_picture.isPattern() ? Qt::AlignLeft : Qt::AlignRight);
    showValue();
}

std::int64_t PictureEntry::value() const
{
    return m_picture.read(text()).value_or(m_value);
}

bool PictureEntry::setValue(std::int64_t value)
{
    if (!m_picture.format(value))
        return false;
    const bool changed = value != m_value;
    m_value = value;
    // Shown even when the number is unchanged, to bring typed text into the picture's form. It
    // precedes the signal because value() reads the text.
    showValue();
    if (changed)
        emit valueChanged(m_value);
    return true;
}

void PictureEntry::takeText()
{
    if (const auto value = m_picture.read(text()))
        setValue(*value);
}

void PictureEntry::showValue()
{
    if (const auto text = m_picture.format(m_value))
        setText(text->trimmed());
}

} // namespace qb
