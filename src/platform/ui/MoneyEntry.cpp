/*
 * Presents the number of a two-decimal entry as Money: the entry's unit is then one cent, so 1250
 * passes as 12.50 without scaling.
 */
#include "platform/ui/MoneyEntry.h"

namespace qb {

MoneyEntry::MoneyEntry(QWidget* parent) : PictureEntry(*Picture::parse(u"n14.2"), parent)
{
    connect(this, &PictureEntry::valueChanged, this,
            [this](qint64 cents) { emit valueChanged(Money::fromCents(cents)); });
}

Money MoneyEntry::value() const
{
    // Cents only while the picture has two places.
    Q_ASSERT(picture().decimals() == 2);
    return Money::fromCents(PictureEntry::value());
}

bool MoneyEntry::setValue(Money amount)
{
    return PictureEntry::setValue(amount.cents());
}

} // namespace qb
