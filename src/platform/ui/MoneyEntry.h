#pragma once

#include "platform/Money.h"
#include "platform/ui/PictureEntry.h"

namespace qb {

// An amount entry, right-aligned, typed with or without thousands separators. A keystroke that
// no amount could hold (a letter, half a cent, a digit beyond the picture's width) does not
// enter. Its picture has two places: "n14.2" unless another one is set.
class MoneyEntry : public PictureEntry {
    Q_OBJECT
public:
    explicit MoneyEntry(QWidget* parent = nullptr);

    Money value() const;
    // false, and nothing changes, when the amount does not fit the picture.
    bool setValue(Money amount);

signals:
    void valueChanged(qb::Money amount);
};

} // namespace qb
