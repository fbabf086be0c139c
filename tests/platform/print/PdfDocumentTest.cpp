/*
 * Writes pages with PdfRenderer to PDF files in a temporary folder and reads them back with the
 * poppler tools, so that the files are judged by what another program finds in them. The fixture's
 * write() makes each file and checks that it printed without a message; the tests then look up
 * words and their places, or read a tool's raw lines. They cover alignment, accents, font
 * embedding and the file size when sheets share a form.
 */
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintFonts.h"
#include "support/PdfWords.h"
#include "support/RecordingSink.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb::print {
namespace {

using test::PdfText;

// Returns the tool's standard output as lines, the empty ones dropped. A tool that does not start,
// or is still running after 60 seconds, gives an empty list.
QStringList run(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

class PdfDocumentTest : public ::testing::Test {
protected:
    // A skip or a fatal failure here keeps the test body from running, so the tests can count on
    // the tools and the folder.
    void SetUp() override
    {
        for (const char* tool : {"pdftotext", "pdffonts", "pdfinfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " (poppler-utils) is not installed";
        ASSERT_TRUE(m_dir.isValid());
    }
    // m_sink lives for the whole test, so a message from one write also fails the check of each
    // later one.
    QString write(const char* name, const std::vector<Page>& pages)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(PdfRenderer(m_sink, Language::English).write(path, pages), PrintOutcome::Printed);
        EXPECT_TRUE(m_sink.own().empty());
        return path;
    }
    // Pages count from 0 and the first match wins. The pointer leads into words, so that list must
    // outlive it. A missing word is recorded as a failure here and gives null, which the caller
    // must check.
    const PdfText* word(const std::vector<PdfText>& words, int page, const QString& text)
    {
        for (const PdfText& w : words)
            if (w.page == page && w.text == text)
                return &w;
        ADD_FAILURE() << "no word " << text.toStdString() << " on page " << page;
        return nullptr;
    }

    QTemporaryDir m_dir;
    test::RecordingSink m_sink;
};

// Each text stands where drawText would put it in its box, by its alignment across and down;
// lines and boxes among them take nothing from the texts.
TEST_F(PdfDocumentTest, TextsStandInTheirBoxesByAlignment)
{
    // The nine ways to pair left, centre and right with top, middle and bottom. Each text is one
    // unbroken, distinct word, because word() finds it by its exact text.
    const struct {
        const char* text;
        Qt::Alignment alignment;
        bool mono;
    } cases[] = {
        {"TopLeft", Qt::AlignLeft | Qt::AlignTop, false},
        {"TopRight", Qt::AlignRight | Qt::AlignTop, true},
        {"TopCentre", Qt::AlignHCenter | Qt::AlignTop, false},
        {"MiddleLeft", Qt::AlignLeft | Qt::AlignVCenter, true},
        {"Middle", Qt::AlignCenter, false},
        {"MiddleRight", Qt::AlignRight | Qt::AlignVCenter, false},
        {"BottomLeft", Qt::AlignLeft | Qt::AlignBottom, false},
        {"BottomCentre", Qt::AlignHCenter | Qt::AlignBottom, true},
        {"1234,56", Qt::AlignRight | Qt::AlignBottom, true},
    };
    Page page(Page::Legal);
    std::vector<TextItem> texts;
    // Boxes are 500 high and 700 apart from top to top, so the ninth runs from 6100 to 6600.
    int y = 500;
    for (const auto& c : cases) {
        const QFont font = c.mono ? printFontOfEm(Face::Mono, 120) : printFontOfEm(Face::Sans, 120);
        texts.push_back({QRect(1000, y, 4000, 500), QString::fromUtf8(c.text), font, c.alignment});
        page.add(BoxItem{QRect(1000, y, 4000, 500), 10, QColor(220, 220, 220)});
        page.add(texts.back());
        page.add(LineItem{QLine(1000, y + 250, 5000, y + 250), 5});
        y += 700;
    }
    const auto words = test::pdfWordList(write("aligned.pdf", {page}));
    for (const TextItem& t : texts) {
        SCOPED_TRACE(t.text.toStdString());
        const PdfText* w = word(words, 0, t.text);
        if (!w)
            continue;
        // As a QRectF the box ends at left plus width, here 1000 + 4000 = 5000; QRect::right()
        // would give 4999.
        const QRectF box(t.box);
        EXPECT_TRUE(box.adjusted(-14, -14, 14, 14).contains(w->box));
        if (t.alignment & Qt::AlignRight)
            EXPECT_NEAR(w->box.right(), box.right(), 15);
        else if (t.alignment & Qt::AlignHCenter)
            EXPECT_NEAR(w->box.center().x(), box.center().x(), 15);
        else
            EXPECT_NEAR(w->box.left(), box.left(), 15);
        if (t.alignment & Qt::AlignBottom)
            EXPECT_NEAR(w->box.bottom(), box.bottom(), 40);
        else if (t.alignment & Qt::AlignVCenter)
            EXPECT_NEAR(w->box.center().y(), box.center().y(), 40);
        else
            EXPECT_NEAR(w->box.top(), box.top(), 40);
    }
}

// Accents come back as they were written, and each line of a text of several lines stands
// below the one before.
TEST_F(PdfDocumentTest, FrenchTextAndLinesOfOneTextReadBackExactly)
{
    const QString french =
        QStringLiteral("Numéro de compte du bénéficiaire — Année reçue à Québec");
    Page page;
    const QFont font = printFontOfEm(Face::Sans, 110);
    page.add(TextItem{QRect(500, 500, 7000, 200), french, font});
    page.add(TextItem{QRect(500, 1000, 7000, 600),
                      QStringLiteral("Première ligne\nDeuxième ligne\nTroisième"), font,
                      Qt::AlignRight | Qt::AlignTop});
    const QString pdf = write("french.pdf", {page});
    const auto words = test::pdfWordList(pdf);
    EXPECT_EQ(test::textIn(words, 0, QRectF(480, 480, 7040, 240)), french);
    const PdfText* first = word(words, 0, QStringLiteral("Première"));
    const PdfText* second = word(words, 0, QStringLiteral("Deuxième"));
    const PdfText* third = word(words, 0, QStringLiteral("Troisième"));
    ASSERT_TRUE(first && second && third);
    // The steps between the three lines must be equal, and each more than the em of 110 but less
    // than 160.
    EXPECT_NEAR(second->box.top() - first->box.top(), third->box.top() - second->box.top(), 2);
    EXPECT_GT(second->box.top() - first->box.top(), 110);
    EXPECT_LT(second->box.top() - first->box.top(), 160);
    // The shortest line must still reach the box's right edge, 500 + 7000: each line is aligned by
    // itself, not the block as a whole.
    EXPECT_NEAR(third->box.right(), 7500, 15);
}

// Each face is embedded once, whatever its sizes and however many pages show it.
TEST_F(PdfDocumentTest, EachFontIsEmbeddedOnce)
{
    std::vector<Page> pages;
    for (int i = 0; i < 3; ++i) {
        Page page;
        int y = 500;
        // Four fonts but three faces: the two Mono sizes must share one embedded font, while the
        // Sans font made with true counts apart from the plain one.
        for (const QFont& font : {printFont(Face::Sans, 9), printFont(Face::Sans, 12, true),
                                  printFontOfEm(Face::Mono, 100), printFontOfEm(Face::Mono, 140)}) {
            page.add(TextItem{QRect(500, y, 6000, 300), QStringLiteral("Page %1").arg(i), font});
            y += 400;
        }
        pages.push_back(page);
    }
    const QStringList lines = run(QStringLiteral("pdffonts"), {write("fonts.pdf", pages)});
    ASSERT_GE(lines.size(), 2);
    QStringList names;
    // pdffonts opens with two lines of headings, so the fonts start at the third.
    for (const QString& line : lines.mid(2)) {
        names.push_back(line.section(u' ', 0, 0));
        EXPECT_TRUE(
            line.contains(QRegularExpression(QStringLiteral("CID TrueType +Identity-H +yes"))))
            << line.toStdString();
    }
    EXPECT_EQ(names.size(), 3) << names.join(u' ').toStdString();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

// A form that many sheets share is written once: three hundred sheets of a 200-item form, or of
// two forms each sheet shows one or the other of, take barely more than the two forms and
// their data. Every sheet still shows its form, at its own size.
TEST_F(PdfDocumentTest, AFormSharedBySheetsIsWrittenOnce)
{
    // Half of the items are boxes and half texts: 200 items give captions 0 to 99 in rows of ten.
    // Widths run from 400 to at most 759, below the column step of 780, so neighbours do not
    // overlap; i = 99 gives 400 + 3663 % 360 = 463 at (7320, 4800).
    auto form = [](Page& page, const QString& caption, int items) {
        const QFont font = printFontOfEm(Face::Sans, 80);
        for (int i = 0; i < items / 2; ++i) {
            const QRect box(300 + (i % 10) * 780, 300 + (i / 10) * 500, 400 + i * 37 % 360, 480);
            page.add(BoxItem{box, 8, std::nullopt});
            page.add(TextItem{
                box.adjusted(20, 20, -20, -20),
                caption + QString::number(i) + u' ' + QString::number(i * 7919 % 10007), font});
        }
    };
    const struct {
        const char* name;
        int layers;
    } cases[] = {{"one form", 1}, {"two layers alternating", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every sheet has the 200-item base, then a 100-item layer over the same positions, then
        // its own number. With two layers the odd sheets get Anglais and the even ones French.
        auto sheet = [&](int i) {
            Page page(i == 299 ? Page::Legal : Page::Letter);
            form(page, QStringLiteral("Base"), 200);
            if (c.layers == 2)
                form(page, i % 2 ? QStringLiteral("Anglais") : QStringLiteral("French"), 100);
            else
                form(page, QStringLiteral("Layer"), 100);
            page.add(TextItem{QRect(500, 10500, 4000, 200), QStringLiteral("Sheet%1").arg(i),
                              printFontOfEm(Face::Mono, 100)});
            return page;
        };
        std::vector<Page> pages;
        for (int i = 0; i < 300; ++i)
            pages.push_back(sheet(i));
        const qint64 one = QFileInfo(write("one.pdf", {sheet(0)})).size();
        // The same fonts and data without the form.
        Page plain;
        plain.add(TextItem{QRect(300, 300, 760, 480), QStringLiteral("Base0"),
                           printFontOfEm(Face::Sans, 80)});
        plain.add(TextItem{QRect(500, 10500, 4000, 200), QStringLiteral("Sheet0"),
                           printFontOfEm(Face::Mono, 100)});
        const qint64 bare = QFileInfo(write("bare.pdf", {plain})).size();
        const QString pdf = write("many.pdf", pages);
        const qint64 many = QFileInfo(pdf).size();
        // The difference is what the form items of a single sheet add to a file.
        const qint64 formBytes = one - bare;
        // A form of more than 2000 bytes makes the limit below telling: 300 separate copies would
        // take over 600000 bytes, while the limit allows 180000 for the sheets plus a few forms.
        EXPECT_GT(formBytes, 2000);
        EXPECT_LT(many, one + c.layers * formBytes + 300 * 600)
            << one << ' ' << formBytes << ' ' << many;

        // With -l, pdfinfo lists the size of each page up to 300. It counts from 1, so sheet 299
        // is its page 300. In points, Letter is 612 x 792 and Legal 612 x 1008.
        const QString info =
            run(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QStringLiteral("300"), pdf})
                .join(u'\n');
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +300\\b"))));
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Page +299 size: +612 x 792"))));
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Page +300 size: +612 x 1008"))));
        const auto words = test::pdfWordList(pdf);
        for (int i : {0, 1, 2, 150, 299}) {
            // Base99 sits in column 9 of row 9, both from 0; the region is 760 wide to hold even
            // the widest box of 759.
            EXPECT_TRUE(test::inside(words, i, QStringLiteral("Base99"),
                                     QRectF(300 + 9 * 780, 300 + 9 * 500, 760, 480)))
                << i;
            EXPECT_TRUE(test::inside(words, i, QStringLiteral("Sheet%1").arg(i),
                                     QRectF(500, 10500, 4000, 200)))
                << i;
        }
        if (c.layers == 2) {
            EXPECT_TRUE(
                test::inside(words, 1, QStringLiteral("Anglais0"), QRectF(300, 300, 760, 480)));
            EXPECT_TRUE(
                test::inside(words, 2, QStringLiteral("French0"), QRectF(300, 300, 760, 480)));
        }
    }
}

} // namespace
} // namespace qb::print
