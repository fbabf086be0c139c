// Files of one record a line in fixed columns (ASCII files).
#include "platform/flat/LineReader.h"
#include "platform/flat/LineWriter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

// The columns follow one another without gaps: ID 0-3, NAME 4-13, SIN 14-22, INTEREST 23-31, so a
// record is 32 characters. Each at() places the field named just before it.
struct Import {
    QString ID;
    QString NAME;
    std::int64_t SIN = 0;
    // Stored as cents without a decimal point: the columns 000012345 read as 123.45.
    Money INTEREST;

    static const Layout<Import>& layout()
    {
        static const Layout<Import> l = [] {
            Layout<Import> d("Import", QStringLiteral("IMP"));
            d.text("ID", &Import::ID, 4)
                .at(0)
                .text("NAME", &Import::NAME, 10)
                .at(4)
                .number("SIN", &Import::SIN, 9)
                .at(14)
                .money("INTEREST", &Import::INTEREST, 9)
                .at(23);
            return d;
        }();
        return l;
    }
};

// What a reader gives for each line: the record, or the error of a malformed one, which is
// skipped.
QStringList readAll(const QByteArray& bytes, FlatEncoding encoding = FlatEncoding::Windows1252)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader r(encoding);
    QStringList out;
    // A failed open gives a list with the error alone, so a case sees it as a wrong result.
    if (!r.open(buffer))
        return {r.error().text()};
    while (r.next()) {
        // Filled with marks before each read. If a malformed line changes ID all the same, "
        // (stored)" is added to its error and the comparison fails.
        Import rec{"kept", "kept", 7, Money::fromCents(7)};
        if (r.read(Import::layout(), rec))
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(rec.ID, rec.NAME)
                       .arg(rec.SIN)
                       .arg(rec.INTEREST.toString());
        else
            out << r.error().text() + (rec.ID == u"kept" ? QString() : QStringLiteral(" (stored)"));
    }
    // next() returns false at the end of the text and on a failure alike; only failed() tells them
    // apart.
    if (r.failed())
        out << r.error().text();
    return out;
}

TEST(LineFile, LinesEndInCrlfLfOrCrAndCtrlZEndsTheText)
{
    const QByteArray a = "A1  Smith     123456789000012345";
    // The name is in single bytes, the same in Latin-1 and Windows-1252: \xf4 is ô and \xe9 is é.
    // That is why fromLatin1(b).toUtf8() below gives the same line in UTF-8.
    const QByteArray b = "B2  C\xf4t\xe9      000000000000000100";
    const QString ra = QStringLiteral("A1  |Smith     |123456789|123.45");
    const QString rb = QStringLiteral("B2  |Côté      |0|1.00");
    // The split CRLF case pads the first line to 65535 bytes, which puts the CR at offset 65535
    // and the LF at 65536, on the two sides of a 64 KiB boundary. In the UTF-8 case with an error
    // only ő is named, because the dash and the euro sign before it exist in Windows-1252.
    // Literals are cut after \xBF where a hex digit follows, as the escape would otherwise take it
    // in.
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList expected;
    } cases[] = {
        {"CRLF", a + "\r\n" + b + "\r\n", {ra, rb}},
        {"LF", a + "\n" + b + "\n", {ra, rb}},
        {"CR alone", a + "\r" + b + "\r", {ra, rb}},
        {"CRLF split between two reads of the file",
         a + QByteArray((1 << 16) - 1 - a.size(), ' ') + "\r\n" + b,
         {ra, rb}},
        {"a UTF-8 file: its mark dropped, its columns in characters",
         "\xEF\xBB\xBF" + a + "\r\n" + QString::fromLatin1(b).toUtf8(),
         {ra, rb}},
        {"a UTF-8 line with a character Windows-1252 lacks",
         "\xEF\xBB\xBF"
         "A1  \xE2\x80\x94\xE2\x82\xAC\xC5\x91\r\n" +
             QString::fromLatin1(b).toUtf8(),
         {QString::fromUtf8("line 1: \"ő\" is not a character of Windows-1252"), rb}},
        {"a file without its mark stays Windows-1252",
         "\xC3\xA9" + a.mid(2),
         {QStringLiteral("\u00c3\u00a9  |Smith     |123456789|123.45")}},
        {"last line without an end", a + "\r\n" + b, {ra, rb}},
        {"Ctrl-Z after the last end", a + "\r\n" + b + "\r\n\x1a", {ra, rb}},
        {"Ctrl-Z ending the last line", a + "\r\n" + b + "\x1a", {ra, rb}},
        {"nothing read after Ctrl-Z", a + "\r\n\x1a" + b + "\r\n", {ra}},
        {"an empty file", "", {}},
        {"a short line reads as blank-padded", "C3  Lee\r\n", {"C3  |Lee       |0|0.00"}},
        {"blanks past the record", a + "     \r\n", {ra}},
        {"text past the record",
         a + "   x\r\n" + b + "\r\n",
         {"line 1: the line is 36 characters, the record 32", rb}},
        {"a bad number is reported and skipped",
         a + "\r\n" + "D4  Roy       12345678a000000000\r\n" + b,
         {ra, "line 2, field IMP:SIN: \"12345678a\" is not a number", rb}},
        {"a negative amount", "E5  Roy       000000000-00000005", {"E5  |Roy       |0|-0.05"}},
        {"Windows-1252's own characters",
         "F6  \x9c\x80 5\x9f\xa0\xff   000000000000000000",
         {QStringLiteral("F6  |œ€ 5Ÿ\u00a0ÿ   |0|0.00")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(c.bytes), c.expected) << c.name;
}

TEST(LineFile, WrittenLinesReadBackInEitherEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Out.prn"));
    // ë, Ñ and ú have the same byte in both encodings, so one expected text serves both passes.
    // The second pass replaces the file of the first.
    for (FlatEncoding e : {FlatEncoding::Windows1252, FlatEncoding::Latin1}) {
        LineWriter w(e);
        ASSERT_TRUE(w.open(path));
        // The minus sign takes one of the nine positions: -12 cents becomes -00000012.
        ASSERT_TRUE(
            w.write(Import::layout(), Import{"A1", "Gaël", 123456789, Money::fromCents(-12)}));
        ASSERT_TRUE(
            w.write(Import::layout(), Import{"A2", "Ñandú", 0, Money::fromCents(99999999)}));
        ASSERT_TRUE(w.commit());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The literal is cut after \xd1 because the "a" that follows is a hex digit and would be
        // read as part of the escape.
        EXPECT_EQ(bytes, QByteArray("A1  Ga\xebl      123456789-00000012\r\n"
                                    "A2  \xd1"
                                    "and\xfa     000000000099999999\r\n"));
        EXPECT_EQ(readAll(bytes, e), (QStringList{QStringLiteral("A1  |Gaël      |123456789|-0.12"),
                                                  QStringLiteral("A2  |Ñandú     |0|999999.99")}));
    }
}

TEST(LineFile, AValueThatCannotBeWrittenNamesTheLineAndField)
{
    QTemporaryDir dir;
    // The euro sign has a byte in Windows-1252 but none in Latin-1. A line break inside a text
    // would make the reader see two lines. 1000000000 has ten digits for nine positions.
    struct Case {
        Import record;
        FlatEncoding encoding;
        const char* error;
    } cases[] = {
        {{"A1", "Prix €", 0, {}},
         FlatEncoding::Latin1,
         "line 2, field IMP:NAME: \"€\" cannot be written in ISO-8859-1"},
        {{"A1", "Two\nlines", 0, {}},
         FlatEncoding::Windows1252,
         "line 2, field IMP:NAME: a text in a line file holds a line break or Ctrl-Z"},
        {{"A1", "Name", 1000000000, {}},
         FlatEncoding::Windows1252,
         "line 2, field IMP:SIN: 1000000000 does not fit 9 positions"},
    };
    for (const auto& c : cases) {
        LineWriter w(c.encoding);
        ASSERT_TRUE(w.open(dir.filePath(QStringLiteral("Out.prn"))));
        ASSERT_TRUE(w.write(Import::layout(), Import{"A0", "Fine", 0, {}}));
        EXPECT_FALSE(w.write(Import::layout(), c.record));
        EXPECT_EQ(w.error().text(), QString::fromUtf8(c.error));
        // One refused record is enough to refuse the whole file, even though the line before it
        // was good.
        EXPECT_FALSE(w.commit());
    }
}

} // namespace
} // namespace qb
