#include "platform/ui/MoneyEntry.h"

#include <QValidator>

namespace qb {

namespace {

// Refuses, as it is typed, what no amount of the picture can hold: a character other than a
// digit, a separator, the point or a leading sign; blanks inside; more places than the picture
// has; more digits before the point than it shows. Separators in the wrong places are only
// not acceptable yet, since the user may be typing in the middle.
class AmountValidator : public QValidator {
public:
    explicit AmountValidator(MoneyEntry* entry) : QValidator(entry), m_entry(entry) {}
    State validate(QString& input, int&) const override
    {
        const Picture& picture = m_entry->picture();
        if (picture.read(input))
            return Acceptable;
        const QString t = input.trimmed();
        qsizetype i = 0;
        if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+'))
            ++i;
        int whole = 0;
        int places = -1; // none before the point
        for (; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == u'.' && places < 0)
                places = 0;
            else if (c == u',' && places < 0 && whole > 0)
                continue;
            else if (c.unicode() >= u'0' && c.unicode() <= u'9')
                places < 0 ? ++whole : ++places;
            else
                return Invalid;
        }
        if (places > picture.decimals() || !fitsWhole(picture, whole))
            return Invalid;
        return Intermediate;
    }

private:
    // Whether the picture shows a number of `digits` digits before the point.
    static bool fitsWhole(const Picture& picture, int digits)
    {
        if (digits <= 1)
            return true;
        if (digits > 18 - picture.decimals())
            return false;
        std::int64_t units = 1;
        for (int k = 1; k < digits + picture.decimals(); ++k)
            units *= 10;
        return picture.format(units).has_value();
    }

    const MoneyEntry* m_entry;
};

} // namespace

MoneyEntry::MoneyEntry(QWidget* parent) : PictureEntry(*Picture::parse(u"n14.2"), parent)
{
    setValidator(new AmountValidator(this));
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
