// The XML line writer: escaping, amounts, indentation and CRLF, and what it refuses.
#include "filing/xml/XmlLineWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

using Presence = XmlLineWriter::Presence;
using Sign = XmlLineWriter::Sign;

TEST(XmlLineWriter, EscapesEachMarkupCharacterOnceInAnyOrder)
{
    // The value "&amp;" shows that input is taken as plain text, so an ampersand that already
    // begins an entity is escaped again. The reverse must not happen to what the writer adds
    // itself: "<" becomes "&lt;" and not "&amp;lt;", wherever it stands beside an "&". Accented
    // letters and the curly apostrophe pass through as they are.
    const struct {
        const char16_t* value;
        const char16_t* escaped;
    } cases[] = {
        {u"Smith & Sons <Ltd>", u"Smith &amp; Sons &lt;Ltd&gt;"},
        {u"A&B", u"A&amp;B"},
        {u"O'Neil \"Pat\"", u"O&apos;Neil &quot;Pat&quot;"},
        {u"&amp;", u"&amp;amp;"},
        {u"é ’", u"é ’"},
    };
    for (const auto& c : cases) {
        QString out;
        ASSERT_TRUE(XmlLineWriter::escape(QString::fromUtf16(c.value), out));
        EXPECT_EQ(out, QString::fromUtf16(c.escaped));
    }
    // A tab or a line feed inside a value is refused, not turned into an entity.
    QString out;
    EXPECT_FALSE(XmlLineWriter::escape(u"a\tb", out));
    EXPECT_FALSE(XmlLineWriter::escape(u"a\nb", out));
}

// The bytes come back undecoded and without text mode, so CRLF and Windows-1252 bytes can be
// compared exactly. A file that cannot be opened gives the same empty array as an empty file.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each case writes one amount element at level 15; an empty line means nothing is written.
TEST(XmlLineWriter, AmountsAreWrittenWithTwoDecimalsZeroLeftOutAndANegativeOnlyWhereSigned)
{
    // Amounts are cents, so 123450 reads 1234.50, and level 15 means 15 leading blanks. Zero
    // succeeds without a line, while a negative amount under Unsigned is an error.
    const struct {
        std::int64_t cents;
        Sign sign;
        bool ok;
        const char* line;
    } cases[] = {
        {0, Sign::Unsigned, true, ""},
        {50, Sign::Unsigned, true, "               <a>0.50</a>\r\n"},
        {123450, Sign::Unsigned, true, "               <a>1234.50</a>\r\n"},
        {-1000, Sign::Signed, true, "               <a>-10.00</a>\r\n"},
        {-1000, Sign::Unsigned, false, ""},
        // An interest total of 13 digits before the point.
        {999999999999999, Sign::Unsigned, true, "               <a>9999999999999.99</a>\r\n"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("a.xml"));
        // A new writer for each case keeps the refused amount from failing the case after it,
        // since a refusal also makes commit() fail.
        XmlLineWriter w(FlatEncoding::Windows1252);
        ASSERT_TRUE(w.open(path));
        w.setSource(u"SLIP", u"CDNINTEREST");
        EXPECT_EQ(w.amount(15, u"a", Money::fromCents(c.cents), c.sign), c.ok) << c.cents;
        EXPECT_EQ(w.commit(), c.ok);
        if (c.ok) {
            EXPECT_EQ(contents(path), QByteArray(c.line)) << c.cents;
        } else {
            EXPECT_TRUE(w.errorText().contains(u"SLIP:CDNINTEREST")) << w.errorText().toStdString();
        }
    }
}

TEST(XmlLineWriter, ABlankLeafIsLeftOutWhenOptionalAndRefusedWhenRequired)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    XmlLineWriter w(FlatEncoding::Windows1252);
    ASSERT_TRUE(w.open(path));
    EXPECT_TRUE(w.open(3, u"R"));
    // Three blanks count as a blank value: the call succeeds and no line appears between the R
    // tags.
    EXPECT_TRUE(w.leaf(6, u"init", u"   ", Presence::Optional));
    // Trailing blanks are dropped from a value that is written, and ô and é become the single
    // bytes F4 and E9.
    EXPECT_TRUE(w.leaf(6, u"snm", u"Côté   ", Presence::Required));
    EXPECT_TRUE(w.close(3, u"R"));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(contents(path), QByteArray("   <R>\r\n      <snm>C\xf4t\xe9</snm>\r\n   </R>\r\n"));

    XmlLineWriter refused(FlatEncoding::Windows1252);
    // This writer is never given a path; the leaf is still judged and refused.
    refused.checkOnly();
    refused.setSource(u"SLIP", u"SURNAME_1");
    EXPECT_FALSE(refused.leaf(15, u"snm", u"", Presence::Required));
    EXPECT_TRUE(refused.errorText().contains(u"snm"));
    EXPECT_TRUE(refused.errorText().contains(u"SLIP:SURNAME_1"));
}

// A character Windows-1252 cannot hold stops the writer, and nothing replaces the old file.
TEST(XmlLineWriter, ACharacterTheEncodingLacksFailsTheFileAndKeepsThePreviousOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous");
    }
    XmlLineWriter w(FlatEncoding::Windows1252);
    ASSERT_TRUE(w.open(path));
    w.setSource(u"SLIP", u"CITY");
    // Optional excuses only a blank value, not one with letters such as Ł that the encoding has no
    // byte for.
    EXPECT_FALSE(w.leaf(15, u"cty_nm", u"Łódź", Presence::Optional));
    EXPECT_TRUE(w.errorText().contains(u"SLIP:CITY"));
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(contents(path), QByteArray("previous"));
}

} // namespace
} // namespace qb
