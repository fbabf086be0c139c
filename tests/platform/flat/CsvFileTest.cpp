// Files of comma-separated values, one record a line (BASIC files).
#include "platform/flat/CsvReader.h"
#include "platform/flat/CsvWriter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Checks comma-separated records in both directions through a four-field layout. Reading turns
// each line into either its field values or the error text, so one list of strings shows how every
// line fared. Writing goes through CsvWriter to a real file whose bytes are compared, and those
// bytes are then read back. A writer is opened, given records and then committed or cancelled.
struct Person {
    QString SURNAME;
    QString GIVEN;
    std::int64_t SIN = 0;
    Money INTEREST;

    static const Layout<Person>& layout()
    {
        static const Layout<Person> l = [] {
            Layout<Person> d("Person", QStringLiteral("TLWP"));
            // The positions follow from the widths: 0, then 12, then 12 + 6 = 18, then 18 + 9 =
            // 27. GIVEN may be cut to its 6 characters, whereas a SURNAME that is too long is an
            // error.
            d.text("SURNAME", &Person::SURNAME, 12)
                .at(0)
                .text("GIVEN", &Person::GIVEN, 6)
                .at(12, Overflow::Cut)
                .number("SIN", &Person::SIN, 9)
                .at(18)
                .money("INTEREST", &Person::INTEREST, 9)
                .at(27);
            return d;
        }();
        return l;
    }
};

// Gives one string per line and goes on after an error, so a test can see what becomes of the
// lines that follow a bad one.
QStringList readAll(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader r;
    QStringList out;
    r.open(buffer);
    while (r.next()) {
        // Recognisable starting values: a field missing from the line must replace them with blank
        // or zero, and a failed read must leave SURNAME alone, or the text gains " (stored)".
        Person p{"kept", "kept", 7, Money::fromCents(7)};
        if (r.read(Person::layout(), p))
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(p.SURNAME, p.GIVEN)
                       .arg(p.SIN)
                       .arg(p.INTEREST.toString());
        else
            out << r.error().text() +
                       (p.SURNAME == u"kept" ? QString() : QStringLiteral(" (stored)"));
    }
    return out;
}

TEST(CsvFile, QuotedValuesMayHoldCommasAndDoubledQuotes)
{
    // Alexandra becomes Alexan because GIVEN allows the cut. An empty line counts as one empty
    // value, and empty numbers read as zero.
    struct Case {
        QByteArray line;
        QString expected;
    } cases[] = {
        {"\"Smith, Jr.\",\"Ann\",123456789,1234.50", "Smith, Jr.|Ann|123456789|1234.50"},
        {"\"O\"\"Brien\",\"Se\xe1n\",0,0", "O\"Brien|Seán|0|0.00"},
        {"Lee,Bo,000000001,-5", "Lee|Bo|1|-5.00"},
        {"\"Lee\",\"\",,", "Lee||0|0.00"},
        {"\"Lee\",\"Alexandra\",,", "Lee|Alexan|0|0.00"},
        {"\"Lee\",\"Bo\",1", "line 1: 3 values, 4 expected"},
        {"\"Lee\",\"Bo\",1,2,3", "line 1: 5 values, 4 expected"},
        {"", "line 1: 1 values, 4 expected"},
        {"\"Lee,\"Bo\",1,2", "line 1: a quote is not closed, or text follows a closing quote"},
        {"\"Lee\",\"Bo,1,2", "line 1: a quote is not closed, or text follows a closing quote"},
        {"Lee,Bo,12a,1", "line 1, field TLWP:SIN: \"12a\" is not a number"},
        {"Lee,Bo,-1,1", "line 1, field TLWP:SIN: \"-1\" is out of range"},
        {"Lee,Bo,1,1.234", "line 1, field TLWP:INTEREST: \"1.234\" is too many decimals"},
        {"\"A surname too long\",Bo,1,1",
         "line 1, field TLWP:SURNAME: \"A surname too long\" is 18 characters, the field holds 12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(c.line + "\r\n"), QStringList{c.expected}) << c.line.toStdString();
}

TEST(CsvFile, AMalformedLineIsSkippedWithItsNumber)
{
    // The open quote ends with its own line instead of swallowing the next record, and the closing
    // 0x1A byte, the old end-of-file mark, is not taken as part of the last number.
    EXPECT_EQ(readAll("Lee,Bo,1,1\nRoy,Al,x,1\n\"Côté\n"
                      "Gay,Jo,2,2\x1a"),
              (QStringList{"Lee|Bo|1|1.00", "line 2, field TLWP:SIN: \"x\" is not a number",
                           "line 3: a quote is not closed, or text follows a closing quote",
                           "Gay|Jo|2|2.00"}));
}

TEST(CsvFile, WrittenLinesQuoteTextAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TallowayPerson.csv"));
    CsvWriter w;
    ASSERT_TRUE(w.open(path));
    ASSERT_TRUE(w.write(Person::layout(),
                        Person{"O\"Brien, Jr.", "Seán", 123456789, Money::fromCents(-123450)}))
        << w.error().text().toStdString();
    ASSERT_TRUE(w.write(Person::layout(), Person{"", "", 0, {}}));
    EXPECT_FALSE(w.write(Person::layout(), Person{"Łukasz", "", 0, {}}));
    EXPECT_EQ(
        w.error().text(),
        QStringLiteral("line 3, field TLWP:SURNAME: \"Ł\" cannot be written in Windows-1252"));
    w.cancel();

    // Starts over on the same path after the cancel, so the exact bytes below also show that
    // nothing of the first attempt remains.
    ASSERT_TRUE(w.open(path));
    ASSERT_TRUE(w.write(Person::layout(),
                        Person{"O\"Brien, Jr.", "Seán", 123456789, Money::fromCents(-123450)}))
        << w.error().text().toStdString();
    ASSERT_TRUE(w.write(Person::layout(), Person{"", "", 0, {}}));
    ASSERT_TRUE(w.commit());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Text is quoted even when empty and numbers are not; á is the single byte E1, and amounts
    // have two decimals.
    EXPECT_EQ(bytes, QByteArray("\"O\"\"Brien, Jr.\",\"Se\xe1n\",123456789,-1234.50\r\n"
                                "\"\",\"\",0,0.00\r\n"));
    EXPECT_EQ(readAll(bytes), (QStringList{"O\"Brien, Jr.|Seán|123456789|-1234.50", "||0|0.00"}));
}

} // namespace
} // namespace qb
