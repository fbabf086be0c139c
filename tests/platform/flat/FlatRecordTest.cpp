// Each kind of field of a fixed record, written and read back.
#include "platform/flat/FlatRecord.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qb {
namespace {

// The record the tests in this namespace share, with one field of each kind: plain text, text that
// may be cut, unsigned digits, a signed amount and a packed decimal. The offsets and widths set in
// layout() are repeated as numbers in the tests, so moving or resizing a field means changing
// those too.
struct Slip {
    QString TYPE;
    QString NAME;
    QString CITY;
    std::int64_t SIN = 0;
    Money AMOUNT;
    std::int64_t ENTERPRISE = 0;

    static const Layout<Slip>& layout()
    {
        // Built once, on the first call, and handed out by const reference. A test that wants to
        // add a place must copy it first, or it would change the record for the others.
        static const Layout<Slip> l = [] {
            Layout<Slip> d("Slip", QStringLiteral("SLIP"));
            // at() and packedAt() place the field declared just before them. The fields run
            // without a gap: TYPE 0-2, NAME 3-12, CITY 13-18, SIN 19-27, AMOUNT 28-38, ENTERPRISE
            // 39-44, then the filler 45-49. The group ID takes no room of its own: its 13
            // positions are those of TYPE and NAME.
            d.group("ID", 0, 13)
                .text("TYPE", &Slip::TYPE, 3)
                .at(0)
                .text("NAME", &Slip::NAME, 10)
                .at(3)
                .text("CITY", &Slip::CITY, 6)
                .at(13, Overflow::Cut)
                .number("SIN", &Slip::SIN, 9)
                .at(19)
                .money("AMOUNT", &Slip::AMOUNT, 11)
                .at(28)
                .number("ENTERPRISE", &Slip::ENTERPRISE, 11)
                .packedAt(39)
                .filler("FILLER", 45, 5);
            return d;
        }();
        return l;
    }
};

// The values stand in the layout's field order, so an index from fieldIndex() or FlatField::field
// finds its value here. A default Slip gives a full vector of empty texts and zeros, ready for a
// test to change one value or for decode() to fill.
std::vector<FieldValue> valuesOf(const Slip& s)
{
    std::vector<FieldValue> v;
    for (int i = 0; i < Slip::layout().fieldCount(); ++i)
        v.push_back(Slip::layout().get(s, i));
    return v;
}

// Writing takes two steps, and either can refuse: when view() fails, encode() is not run and the
// error is the one view() left.
bool encode(const FlatRecord& record, const std::vector<FieldValue>& values, FlatCodec& codec,
            QByteArray& bytes, FlatError& error)
{
    FlatValues view;
    return record.view(values, view, error) && record.encode(view, codec, bytes, error);
}

// A misspelled name throws, which fails the test, instead of letting it go on with the wrong
// place.
const FlatField& placeOf(const char* name)
{
    for (const FlatField& f : Slip::layout().info().flat)
        if (f.name == name)
            return f;
    throw std::logic_error(name);
}

TEST(FlatRecord, PlacesFollowTheDeclaration)
{
    const FlatRecord r(Slip::layout().info());
    EXPECT_EQ(r.length(), 50);
    // Both kinds are written as readable digits, but an amount may carry a minus sign, which takes
    // one of its positions; a Digits field refuses a negative value.
    EXPECT_EQ(placeOf("SIN").kind, FlatKind::Digits);
    EXPECT_EQ(placeOf("AMOUNT").kind, FlatKind::Amount);
    EXPECT_EQ(placeOf("AMOUNT").width, 11);
    EXPECT_EQ(placeOf("ENTERPRISE").width, 6); // 11 digits and a sign in half bytes
}

// Each case puts one value into an otherwise default Slip, writes the whole record, checks the
// bytes at that field's place, then reads the record back. The limits follow from the width:
// AMOUNT has 11 positions, so 99999999999 fits, but below zero the sign leaves ten digits and
// -9999999999 is the lowest.
TEST(FlatRecord, EachKindIsWrittenAndReadBack)
{
    using E = FlatEncoding;
    const QByteArray none;
    struct Case {
        const char* field;
        FieldValue value;
        E encoding;
        // A hex escape takes in every hex digit that follows it, so a text such as "Qu\xe9" has to
        // be joined to "bec" from a separate literal.
        QByteArray bytes; // in the field's place; empty when the value is refused
        const char* error = "";
        // Needed where the text read back differs from the one written: "Smith" returns with five
        // blanks to fill 10 positions, and "Québec-Ouest" returns as "Québec" because CITY cuts at
        // 6. When null, the value must come back unchanged.
        const char16_t* readBack = nullptr; // a text as the file gives it back, padded
    } cases[] = {
        {"SIN", std::int64_t{0}, E::Windows1252, "000000000"},
        {"SIN", std::int64_t{123456789}, E::Windows1252, "123456789"},
        {"SIN", std::int64_t{999999999}, E::Windows1252, "999999999"},
        {"SIN", std::int64_t{1000000000}, E::Windows1252, none, "does not fit 9 positions"},
        {"SIN", std::int64_t{-1}, E::Windows1252, none, "negative"},
        {"AMOUNT", std::int64_t{0}, E::Windows1252, "00000000000"},
        {"AMOUNT", std::int64_t{123450}, E::Windows1252, "00000123450"},
        {"AMOUNT", std::int64_t{-12345}, E::Windows1252, "-0000012345"},
        {"AMOUNT", std::int64_t{99999999999}, E::Windows1252, "99999999999"},
        {"AMOUNT", std::int64_t{100000000000}, E::Windows1252, none, "does not fit 11 positions"},
        {"AMOUNT", std::int64_t{-9999999999}, E::Windows1252, "-9999999999"},
        {"AMOUNT", std::int64_t{-10000000000}, E::Windows1252, none, "does not fit 11 positions"},
        {"ENTERPRISE", std::int64_t{0}, E::Latin1, QByteArray::fromHex("00000000000c")},
        {"ENTERPRISE", std::int64_t{12345678901}, E::Latin1, QByteArray::fromHex("12345678901c")},
        {"ENTERPRISE", std::int64_t{-5}, E::Latin1, QByteArray::fromHex("00000000005d")},
        {"ENTERPRISE", std::int64_t{99999999999}, E::Latin1, QByteArray::fromHex("99999999999c")},
        {"ENTERPRISE", std::int64_t{100000000000}, E::Latin1, none, "does not fit 6 positions"},
        {"NAME", QStringLiteral("Smith"), E::Windows1252, "Smith     ", "", u"Smith     "},
        {"NAME", QStringLiteral("Abcdefghij"), E::Windows1252, "Abcdefghij"},
        {"NAME", QStringLiteral("Abcdefghijk"), E::Windows1252, none, "is 11 characters"},
        {"NAME", QStringLiteral("Prix 5 €"), E::Latin1, none,
         "\"€\" cannot be written in ISO-8859-1"},
        {"NAME", QStringLiteral("Łódź"), E::Windows1252, none,
         "\"Ł\" cannot be written in Windows-1252"},
        {"NAME", QStringLiteral("Łódź"), E::Latin1, none, "\"Ł\" cannot be written in ISO-8859-1"},
        {"CITY", QStringLiteral("Québec-Ouest"), E::Windows1252, QByteArray("Qu\xe9") + "bec", "",
         u"Québec"},
        {"NAME", QStringLiteral("Gaël Côté"), E::Windows1252, "Ga\xebl C\xf4t\xe9 ", "",
         u"Gaël Côté "},
        {"NAME", QStringLiteral("Gaël Côté"), E::Latin1, "Ga\xebl C\xf4t\xe9 ", "", u"Gaël Côté "},
        {"NAME", QStringLiteral("Œuvre 5 €"), E::Windows1252, "\x8cuvre 5 \x80 ", "",
         u"Œuvre 5 € "},
    };
    // One codec of each encoding for the whole table: a refused text must not spoil the next.
    FlatCodec windows1252(E::Windows1252), latin1(E::Latin1);
    for (const auto& c : cases) {
        const FlatRecord record(Slip::layout().info());
        FlatCodec& codec = c.encoding == E::Latin1 ? latin1 : windows1252;
        const int field = Slip::layout().info().fieldIndex(c.field);
        const FlatField& place = placeOf(c.field);
        Slip s;
        auto values = valuesOf(s);
        values[field] = c.value;
        QByteArray bytes;
        FlatError error;
        const bool written = encode(record, values, codec, bytes, error);
        SCOPED_TRACE(std::string(c.field) + " " + c.bytes.toHex().toStdString() + " " + c.error);
        // Empty expected bytes mark a refusal. The error must then name the field with the
        // layout's label in front, as in SLIP:SIN, and give the reason.
        if (c.bytes.isEmpty()) {
            EXPECT_FALSE(written);
            EXPECT_EQ(error.field, QStringLiteral("SLIP:") + QString::fromLatin1(c.field));
            EXPECT_TRUE(error.reason.contains(QString::fromUtf8(c.error)))
                << error.reason.toStdString();
            continue;
        }
        ASSERT_TRUE(written) << error.text().toStdString();
        ASSERT_EQ(bytes.size(), 50);
        EXPECT_EQ(bytes.mid(place.offset, place.width), c.bytes);
        EXPECT_EQ(bytes.mid(45), QByteArray(5, ' ')); // the filler
        // Starts from a default Slip, not from the values written, so a match can only come from
        // decode().
        std::vector<FieldValue> back = valuesOf(Slip{});
        ASSERT_TRUE(record.decode(bytes, codec, back, error)) << error.text().toStdString();
        EXPECT_EQ(back[field], c.readBack ? FieldValue(QString::fromUtf16(c.readBack)) : c.value);
    }
}

// A field left blank reads as zero, even a packed one. Otherwise each position must be valid: a
// minus inside an amount, a decimal point, a half byte above 9 among packed digits or a last half
// byte that is no sign is refused. A packed sign of f reads as positive, so 00000000001f gives 1.
TEST(FlatRecord, NumbersAreReadStrictlyAndBlanksAreZero)
{
    struct Case {
        const char* field;
        QByteArray bytes;
        std::int64_t value;
        const char* error;
    } cases[] = {
        {"SIN", "         ", 0, ""},
        {"SIN", "12345678a", 0, "not a number"},
        {"SIN", "-12345678", 0, "out of range"},
        {"AMOUNT", "           ", 0, ""},
        {"AMOUNT", "-0000000005", -5, ""},
        {"AMOUNT", "0000-000005", 0, "not a number"},
        {"AMOUNT", "00000012.45", 0, "not a number"},
        {"ENTERPRISE", "      ", 0, ""},
        {"ENTERPRISE", QByteArray::fromHex("00000000001f"), 1, ""},
        {"ENTERPRISE", QByteArray::fromHex("0000000a001c"), 0, "not a packed decimal"},
        {"ENTERPRISE", QByteArray::fromHex("000000000010"), 0, "not a packed decimal"},
    };
    for (const auto& c : cases) {
        const FlatRecord record(Slip::layout().info());
        FlatCodec codec(FlatEncoding::Windows1252);
        const FlatField& place = placeOf(c.field);
        // The other fields stay blank and so read without error, which leaves the replaced field
        // as the only one that can make decode() fail.
        QByteArray bytes(50, ' ');
        bytes.replace(place.offset, place.width, c.bytes);
        auto values = valuesOf(Slip{});
        FlatError error;
        const bool read = record.decode(bytes, codec, values, error);
        SCOPED_TRACE(std::string(c.field) + " " + c.bytes.toHex().toStdString());
        // An empty error text means the read must succeed.
        EXPECT_EQ(read, *c.error == 0);
        if (read)
            EXPECT_EQ(std::get<std::int64_t>(values[place.field]), c.value);
        else
            EXPECT_TRUE(error.reason.contains(QString::fromLatin1(c.error)))
                << error.reason.toStdString();
    }
}

TEST(FlatRecord, AGroupReadsTheFieldsItHolds)
{
    Slip s;
    s.TYPE = QStringLiteral("905");
    s.NAME = QStringLiteral("MM123456");
    const FlatRecord record(Slip::layout().info());
    FlatCodec codec(FlatEncoding::Windows1252);
    QByteArray bytes;
    FlatError error;
    ASSERT_TRUE(encode(record, valuesOf(s), codec, bytes, error));
    // NAME holds 8 characters in 10 positions, so the group's text ends in two blanks: they are
    // not trimmed.
    EXPECT_EQ(record.text(bytes, "ID", codec), QStringLiteral("905MM123456  "));
}

// A group may lie over fields but must hold each of them whole, while a filler or a field needs
// free positions. A negative offset and a width of zero are refused as well.
TEST(FlatRecord, PlacesThatOverlapOrCrossAGroupAreRefused)
{
    struct Case {
        int offset;
        int width;
        bool group;
    } cases[] = {
        {2, 3, false},  // into TYPE
        {48, 3, false}, // into the filler
        {10, 5, true},  // across the edge of NAME
        {-1, 2, false}, {50, 0, false},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that nothing a declaration leaves behind reaches the next
        // case or the shared layout.
        Layout<Slip> d = Slip::layout();
        EXPECT_THROW(c.group ? d.group("X", c.offset, c.width) : d.filler("X", c.offset, c.width),
                     std::logic_error)
            << c.offset << " " << c.width;
    }
    Layout<Slip> d = Slip::layout();
    // Positions 13 to 27, which are exactly CITY's 6 and SIN's 9.
    EXPECT_NO_THROW(d.group("CITYSIN", 13, 15)); // CITY and SIN whole
    EXPECT_THROW(d.text("NAME2", &Slip::NAME, 10).at(3), std::logic_error);
}

TEST(FlatCodec, EveryTextWithACharacterTheEncodingLacksIsRefusedNotOnlyTheFirst)
{
    for (const FlatEncoding encoding : {FlatEncoding::Windows1252, FlatEncoding::Latin1}) {
        FlatCodec codec(encoding);
        SCOPED_TRACE(codec.name().toStdString());
        // The same codec goes through three rounds, a refused text and then a good one, so
        // anything a refusal left in it would show in a later call.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            QByteArray out;
            qsizetype bad = -1;
            EXPECT_FALSE(codec.encode(u"Ab\u0151", out, &bad));
            // The index of the first character that cannot be written: "A" and "b" can, the third
            // cannot. Nothing of the text is put out, not even the part before it.
            EXPECT_EQ(bad, 2);
            EXPECT_TRUE(out.isEmpty());
            // It still writes what it can hold.
            EXPECT_TRUE(codec.encode(u"Caf\u00e9", out));
            // Both encodings write é as the byte e9, so one expected value serves for the two.
            EXPECT_EQ(out, QByteArray("Caf\xe9"));
        }
    }
}

} // namespace
} // namespace qb
