#pragma once

#include "platform/picture/Picture.h"

#include <QLineEdit>

#include <cstdint>

namespace qb {

// An entry of a number through its picture: telephone, SIN, business number, counts. The value
// is taken from the text when editing finishes (Return or leaving the entry), and then shown
// through the picture. Text the picture cannot read leaves the value as it was and
// hasAcceptableInput() false, so that the form's completion check refuses it.
class PictureEntry : public QLineEdit {
    Q_OBJECT
public:
    explicit PictureEntry(const Picture& picture, QWidget* parent = nullptr);

    const Picture& picture() const { return m_picture; }
    // Shows the value through the new picture; a value too wide for it keeps the text as it was.
    void setPicture(const Picture& picture);
    // In units of 10^-picture().decimals(): what the text reads as, so that a form saved before
    // editing finished gets what it shows; the value last taken while the text reads as nothing.
    std::int64_t value() const;
    // false, and nothing changes, when the value does not fit the picture.
    bool setValue(std::int64_t value);

signals:
    // When the value taken from the text or set differs from the one before.
    void valueChanged(qint64 value);

private:
    void takeText();
    void showValue();

    Picture m_picture;
    std::int64_t m_value = 0;
};

} // namespace qb
