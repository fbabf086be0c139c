// Picture entries bound to number fields: what they show, what they read back, and what is no
// value of the field.
#include "platform/ui/binding/PictureEntryBinder.h"

#include "core/data/Recipient.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/MoneyEntry.h"
#include "support/RecordingSink.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace qb {
namespace {

// Checks number fields of a record as they pass through formatted entries and back. A test binds
// entries to fields by name, loads a record, types over the text, and then asks the binding for
// the current record, the first failing entry and whether anything changed. What an entry accepts
// depends on both its picture and the range of its field, and an entry whose kind of number does
// not match the field is rejected already at binding.
Picture picture(const char16_t* spec)
{
    return *Picture::parse(spec);
}

void retype(QLineEdit* e, const char* text)
{
    e->selectAll();
    // Typing an empty string sends no keys and would leave the old text in place, so the selection
    // is deleted instead.
    if (*text)
        QTest::keyClicks(e, QString::fromLatin1(text));
    else
        QTest::keyClick(e, Qt::Key_Delete);
}

TEST(PictureEntryBinding, ShowsAndReadsItsFieldThroughThePicture)
{
    test::RecordingSink sink;
    PictureEntry sin(picture(u"P###-###-###PB"));
    MoneyEntry amount;
    MoneyEntry interest;
    FormBinding<Recipient> fields(Recipient::layout(), sink);
    fields.bind(&sin, "SIN_1");
    fields.bind(&amount, "DVDACTUAL_10");
    fields.bind(&interest, "CDNINTEREST").picture(u"n17.2");
    Recipient loaded;
    // Only eight digits, so the entry has to supply the leading zero: 046-454-286.
    loaded.SIN_1 = 46454286;
    loaded.DVDACTUAL_10 = Money::fromCents(123450);
    loaded.CDNINTEREST = Money::fromCents(9999999999999);

    struct Case {
        const char* what;
        PictureEntry* entry;
        const char* shown;
        const char* typed;
        std::optional<std::int64_t> read; // nullopt: no value, the entry fails
    };
    // Digits may be grouped differently from the picture: 123 456 782 reads as 123456782. Eight
    // digits are no value, but an empty entry is, and reads as 0. Amounts are read in cents, so 99
    // gives 9900.
    const Case cases[] = {
        {"a SIN", &sin, "046-454-286", "123 456 782", 123456782},
        {"a SIN without all its digits", &sin, "046-454-286", "12345678", std::nullopt},
        {"no SIN", &sin, "046-454-286", "", 0},
        {"an amount", &amount, "1,234.50", "99", 9900},
        {"an amount wider than its picture", &amount, "1,234.50", "1,000,000,000.00", std::nullopt},
        {"the interest's thirteen digits", &interest, "99,999,999,999.99", "1,000,000.01",
         100000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading again discards what the case before typed, even a failing text, so each case
        // starts unchanged.
        fields.load(loaded);
        EXPECT_EQ(c.entry->text(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(fields.dirty());
        retype(c.entry, c.typed);
        const Recipient now = fields.current();
        const auto& layout = Recipient::layout();
        // The entry's object name without its first four characters is the name of its field.
        const int field = layout.info().fieldIndex(c.entry->objectName().mid(4).toStdString());
        if (c.read) {
            EXPECT_EQ(std::get<std::int64_t>(layout.get(now, field)), *c.read);
            EXPECT_EQ(fields.firstFailure(), nullptr);
        } else {
            EXPECT_EQ(fields.firstFailure(), c.entry);
            EXPECT_TRUE(fields.dirty());
        }
    }
}

TEST(PictureEntryBinding, AValueTheFieldCannotHoldFailsThoughThePictureShowsIt)
{
    test::RecordingSink sink;
    MoneyEntry amount;
    FormBinding<Recipient> fields(Recipient::layout(), sink);
    // Eleven digits in the field, thirteen in the picture.
    fields.bind(&amount, "DVDACTUAL_24").picture(u"n17.2");
    fields.load(Recipient{});
    // This is 100000000000 cents, twelve digits: the picture has room for them but the field does
    // not. The next amount, 99999999999 cents, is the largest with eleven digits and passes.
    retype(&amount, "1,000,000,000.00");
    EXPECT_EQ(fields.firstFailure(), &amount);
    retype(&amount, "999,999,999.99");
    EXPECT_EQ(fields.firstFailure(), nullptr);
    EXPECT_EQ(fields.current().DVDACTUAL_24, Money::fromCents(99999999999));
}

TEST(PictureEntryBinding, APictureChangedWhileOpenKeepsTheValue)
{
    test::RecordingSink sink;
    PictureEntry number(picture(u"P###-###-###PB"));
    FormBinding<Recipient> fields(Recipient::layout(), sink);
    fields.bind(&number, "SIN_1");
    Recipient r;
    r.SIN_1 = 123456782;
    fields.load(r);
    number.setPicture(picture(u"P##### ####PB"));
    // The same nine digits are only regrouped, from 123-456-782 to 12345 6782, so the form does
    // not count as changed.
    EXPECT_EQ(number.text(), QStringLiteral("12345 6782"));
    EXPECT_EQ(fields.current().SIN_1, 123456782);
    EXPECT_FALSE(fields.dirty());
}

TEST(PictureEntryBinding, AFieldOfOtherPlacesOrATextFieldIsRefusedWhenBound)
{
    test::RecordingSink sink;
    FormBinding<Recipient> fields(Recipient::layout(), sink);
    MoneyEntry cents;
    // An entry with two decimals does not fit a field of whole numbers; the next check is the
    // reverse, a whole-number picture on a money field.
    EXPECT_THROW(fields.bind(&cents, "SIN_1"), std::logic_error);
    PictureEntry digits(picture(u"P###-###-###PB"));
    EXPECT_THROW(fields.bind(&digits, "DVDACTUAL_10"), std::logic_error);
    PictureEntry text(picture(u"n9"));
    EXPECT_THROW(fields.bind(&text, "NAME_01"), std::logic_error);
}

} // namespace
} // namespace qb
