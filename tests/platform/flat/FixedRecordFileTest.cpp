// Files of fixed-length records one after another (DOS files).
#include "platform/flat/FixedRecordReader.h"
#include "platform/flat/FixedRecordWriter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Three kinds of record of one length, told apart by their first three characters.
struct Head {
    // The type stands first in all three layouts, at the same three positions, so a reader can
    // look at it before it knows which layout to use.
    QString TYPE;
    QString NAME;
    std::int64_t COUNT = 0;

    static const Layout<Head>& layout()
    {
        static const Layout<Head> l = [] {
            Layout<Head> d("Head", QStringLiteral("HD"));
            // Each at() places the field declared just before it. The type takes bytes 0 to 2, the
            // name 3 to 22, the count 23 to 28 and the filler 29 to 39, so a record is 40 bytes
            // and the sum must stay equal to kLength.
            d.text("TYPE", &Head::TYPE, 3)
                .at(0)
                .text("NAME", &Head::NAME, 20)
                .at(3)
                .number("COUNT", &Head::COUNT, 6)
                .at(23)
                .filler("FILLER", 29, 11);
            return d;
        }();
        return l;
    }
};

struct Line {
    QString TYPE;
    QString NAME;
    Money AMOUNT;

    static const Layout<Line>& layout()
    {
        static const Layout<Line> l = [] {
            Layout<Line> d("Line", QStringLiteral("LN"));
            // With 3 + 26 + 11 = 40 bytes there is no room for filler. Overflow::Cut lets a name
            // over 26 characters be shortened to its place when it is written.
            d.text("TYPE", &Line::TYPE, 3)
                .at(0)
                .text("NAME", &Line::NAME, 26)
                .at(3, Overflow::Cut)
                .money("AMOUNT", &Line::AMOUNT, 11)
                .at(29);
            return d;
        }();
        return l;
    }
};

// Longer than the file's records: only its first 40 bytes go into the file.
struct Total {
    QString TYPE;
    Money TOTAL;
    std::int64_t LINES = 0;
    QString OWN;

    static const Layout<Total>& layout()
    {
        static const Layout<Total> l = [] {
            Layout<Total> d("Total", QStringLiteral("TT"));
            // The fields up to the filler end at byte 40, the length of a file record; OWN lies at
            // 40 to 49, so it has a place in the layout but none in the file.
            d.text("TYPE", &Total::TYPE, 3)
                .at(0)
                .money("TOTAL", &Total::TOTAL, 13)
                .at(3)
                .number("LINES", &Total::LINES, 7)
                .at(16)
                .filler("FILLER", 23, 17)
                .text("OWN", &Total::OWN, 10)
                .at(40);
            return d;
        }();
        return l;
    }
};

constexpr int kLength = 40;

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FixedRecordFile, RecordsOfSeveralLayoutsFollowOneAnotherAndAreToldApartByTheirType)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T5RCTTAX.001"));
    {
        FixedRecordWriter w(kLength, FlatEncoding::Windows1252);
        ASSERT_TRUE(w.open(path));
        ASSERT_TRUE(w.write(Head::layout(), Head{"905", QStringLiteral("Émile Côté"), 1}));
        ASSERT_TRUE(w.write(Line::layout(), Line{"180", "First", Money::fromCents(123450)}));
        ASSERT_TRUE(w.write(Line::layout(),
                            Line{"180", "A name longer than its place", Money::fromCents(-5)}));
        // This record encodes to 50 bytes, ten more than the file takes, so it goes round write():
        // its values are gathered in layout order, encoded with a separate codec, and cut to the
        // first 40 bytes for writeRecord(). The text "not filed" lies in the part cut off.
        Total t{"381", Money::fromCents(123445), 2, "not filed"};
        QByteArray whole;
        std::vector<FieldValue> v;
        for (int i = 0; i < Total::layout().fieldCount(); ++i)
            v.push_back(Total::layout().get(t, i));
        FlatCodec codec(FlatEncoding::Windows1252);
        FlatError e;
        const FlatRecord total(Total::layout().info());
        FlatValues view;
        ASSERT_TRUE(total.view(v, view, e) && total.encode(view, codec, whole, e));
        ASSERT_EQ(whole.size(), 50);
        ASSERT_TRUE(w.writeRecord(QByteArrayView(whole).first(kLength)));
        ASSERT_TRUE(w.commit());
    }
    const QByteArray bytes = contents(path);
    ASSERT_EQ(bytes.size(), 4 * kLength); // no separators
    EXPECT_EQ(bytes.first(kLength),
              QByteArray("905\xc9mile C\xf4t\xe9          000001           "));
    EXPECT_EQ(bytes.mid(kLength, kLength), QByteArray("180First                     00000123450"));
    // The name has 28 characters and keeps the first 26. The amount of -5 cents has its minus in
    // the first of 11 positions and zeros between.
    EXPECT_EQ(bytes.mid(2 * kLength, kLength),
              QByteArray("180A name longer than its pla-0000000005"));
    EXPECT_EQ(bytes.mid(3 * kLength, kLength),
              QByteArray("38100000001234450000002                 "));

    FixedRecordReader r(kLength, FlatEncoding::Windows1252);
    ASSERT_TRUE(r.open(path));
    QStringList seen;
    while (r.next()) {
        // The type is looked at in the raw record first, and the same record is then read through
        // the layout that fits; next() alone moves on.
        const QString type = r.text(0, 3);
        if (type == u"905") {
            Head h;
            ASSERT_TRUE(r.read(Head::layout(), h));
            seen << h.NAME.trimmed() + QString::number(h.COUNT);
        } else if (type == u"180") {
            Line l;
            ASSERT_TRUE(r.read(Line::layout(), l));
            seen << l.NAME.trimmed() + u' ' + l.AMOUNT.toString();
        } else if (type == u"381") {
            // OWN starts as "stale" to show that reading a 40-byte record through the 50-byte
            // layout blanks a field past the end and does not leave its old value.
            Total t{"", {}, 0, "stale"};
            ASSERT_TRUE(r.read(Total::layout(), t));
            seen << t.TOTAL.toString() + u' ' + QString::number(t.LINES) + u'[' + t.OWN.trimmed() +
                        u']';
        }
    }
    // next() gives false at the end of the file and after an error alike; failed() tells the two
    // apart.
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Émile Côté1"), QStringLiteral("First 1234.50"),
                                 QStringLiteral("A name longer than its pla -0.05"),
                                 QStringLiteral("1234.45 2[]")}));
}

// A header whose count is known only at the end is written over in place; the records after it
// stay, and a record that was never written cannot be written over.
TEST(FixedRecordFile, AHeaderIsRewrittenInPlaceAndWritingOnGoesOnAtTheEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T5RCTTAX.001"));
    FixedRecordWriter w(kLength, FlatEncoding::Windows1252);
    ASSERT_TRUE(w.open(path));
    ASSERT_TRUE(w.write(Head::layout(), Head{"905", QStringLiteral("Head"), 0}));
    ASSERT_TRUE(w.write(Line::layout(), Line{"180", "First", Money::fromCents(1)}));
    const QByteArray head = QByteArray("905Head                000002").leftJustified(kLength, ' ');
    ASSERT_TRUE(w.rewriteRecord(0, head));
    // This comes after the rewrite of record 0, and must land at byte 80 behind the first line,
    // not at byte 40 over it.
    ASSERT_TRUE(w.write(Line::layout(), Line{"180", "Second", Money::fromCents(2)}));
    {
        FixedRecordWriter other(kLength, FlatEncoding::Windows1252);
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("other"))));
        // Nothing was written here, so there is no record 0. The refusal also sticks: the commit
        // after it fails, while the first writer is not touched by it and still commits below.
        EXPECT_FALSE(other.rewriteRecord(0, head));
        EXPECT_FALSE(other.commit());
    }
    ASSERT_TRUE(w.commit());
    const QByteArray bytes = contents(path);
    ASSERT_EQ(bytes.size(), 3 * kLength);
    EXPECT_EQ(bytes.first(kLength), head);
    EXPECT_EQ(bytes.mid(kLength, kLength), QByteArray("180First                     00000000001"));
    EXPECT_EQ(bytes.mid(2 * kLength, kLength),
              QByteArray("180Second                    00000000002"));
}

TEST(FixedRecordFile, AFileThatIsNotWholeRecordsIsRefused)
{
    const QByteArray record("905" + QByteArray(kLength - 3, ' '));
    // One Ctrl-Z after the last whole record is taken as an end mark and not counted, so 81 bytes
    // ending in it give 2 records, while 81 bytes ending in x are refused. So are two Ctrl-Z and a
    // last record of 39 bytes. An empty file is valid and holds none.
    struct Case {
        QByteArray bytes;
        int records; // -1: refused
    } cases[] = {
        {record + record, 2},        {record + record + "\x1a", 2},   {QByteArray(), 0},
        {record + record + "x", -1}, {record + record.first(39), -1}, {record + "\x1a\x1a", -1},
    };
    for (const auto& c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        FixedRecordReader r(kLength, FlatEncoding::Windows1252);
        const bool opened = r.open(buffer);
        int n = 0;
        while (r.next())
            ++n;
        SCOPED_TRACE(c.bytes.size());
        if (c.records < 0) {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(r.failed());
            // The size in the message counts the stray bytes: 79 for the record cut to 39, 42 for
            // one record and two Ctrl-Z.
            EXPECT_TRUE(r.error().text().contains(
                QStringLiteral("the file is %1 bytes, not a whole number of 40-byte records")
                    .arg(c.bytes.size())))
                << r.error().text().toStdString();
        } else {
            EXPECT_TRUE(opened);
            EXPECT_EQ(n, c.records);
            EXPECT_FALSE(r.failed());
        }
    }
}

} // namespace
} // namespace qb
