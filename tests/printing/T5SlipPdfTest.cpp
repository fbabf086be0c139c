/*
 * Prints plain-paper T5 slips to a real PDF and reads it back with the poppler tools, to check
 * that the data and the drawn form agree. Fixture values pass through T5SlipView, a form and
 * PdfRenderer into a file, and the words found there are compared with the rectangles read
 * straight from the form's SVG. The expected places therefore come from the drawing and not from
 * the code that places the values. A last test examines the file's captions, images and fonts.
 */
#include "platform/print/PdfRenderer.h"
#include "printing/forms/FormDrawing.h"
#include "printing/slips/FormT5Slip2upPlain.h"
#include "printing/slips/FormT5Slip3upPlain.h"
#include "printing/slips/T5SlipForms.h"
#include "support/PdfWords.h"
#include "support/RecordingSink.h"
#include "support/SlipRun.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace qb {
namespace {

// The boxes of a drawn form by their ids ("s1-box24": box 24 of the first position).
std::map<QString, QRectF> drawnBoxes(const QString& svg)
{
    // The drawing's name is used as a file path, so it has to be one that QFile can open.
    QFile f(svg);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << svg.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    // The pattern depends on the order id, x, y, width, height with one space between, and a
    // rectangle written otherwise is not found. Only x and y may be negative. The coordinates are
    // kept in the drawing's own units, without scaling.
    static const QRegularExpression rx(QStringLiteral(
        R"re(<rect id="([^"]+)" x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" height="([\d.]+)")re"));
    std::map<QString, QRectF> boxes;
    for (auto it = rx.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        boxes[m.captured(1)] = QRectF(m.captured(2).toDouble(), m.captured(3).toDouble(),
                                      m.captured(4).toDouble(), m.captured(5).toDouble());
    }
    return boxes;
}

// The lines a poppler tool prints about `pdf` after its two heading lines.
QStringList listed(const QString& tool, QStringList arguments)
{
    QProcess p;
    p.start(tool, arguments);
    EXPECT_TRUE(p.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList lines =
        QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The first two lines are the column titles and the rule below them. A list with no entries
    // thus comes back empty, which is how the image check recognises a PDF without images.
    return lines.mid(2);
}

Recipient fixture()
{
    // Each amount differs from the others, so a value printed in the wrong box can't pass for the
    // right one. The first two digits are the box number and the next two a running number: 240100
    // cents print as 2,401.00, for box 24, entry 01.
    Recipient r;
    r.NAME_01 = QStringLiteral("ALICE");
    r.NAME_02 = QStringLiteral("TREMBLAY");
    r.ADDR_01 = QStringLiteral("12 OAK");
    r.CITY = QStringLiteral("KELOWNA");
    r.PCODE = QStringLiteral("V1Y 2B3");
    r.RCPTTYPE = QStringLiteral("2");
    // Stored as a number, this has lost its leading zero; the slip must print it with nine digits,
    // as 046-454-286.
    r.SIN_1 = 46454286;
    r.DATATYPE = QStringLiteral("2");
    r.BANKTRANSIT = QStringLiteral("12345");
    r.BANKACCOUNT = QStringLiteral("987654321");
    r.DVDACTUAL_24 = Money::fromCents(240100);
    r.DVDTAXABLE_25 = Money::fromCents(250200);
    r.FEDDVDTAXCR_26 = Money::fromCents(260300);
    r.CDNINTEREST = Money::fromCents(130400);
    r.CAPGAINS = Money::fromCents(180500);
    r.DVDACTUAL_10 = Money::fromCents(100600);
    r.DVDTAXABLE_11 = Money::fromCents(110700);
    r.FEDDVDTAXCR_12 = Money::fromCents(120800);
    // This amount and the two below have no box of their own. They take the three
    // other-information places in turn, each printed with its box number: 14, 16 and 19.
    r.CDNOTHERINC = Money::fromCents(140900);
    r.FOREIGNTAX = Money::fromCents(161000);
    r.ANNUITIES = Money::fromCents(191100);
    return r;
}

Payer payer()
{
    Payer p;
    p.SLIPNAME_01 = QStringLiteral("ACMECO");
    p.SLIPADDR_01 = QStringLiteral("9 BAY");
    p.SLIPCITY = QStringLiteral("TORONTO");
    p.SLIPPROV = QStringLiteral("ON");
    p.CURRENCY_CODE = QStringLiteral("USD");
    return p;
}

// Each value of the fixture and the box it belongs in.
const std::pair<const char*, const char*> kValues[] = {
    {"2009", "year"},          {"2,401.00", "box24"},
    {"2,502.00", "box25"},     {"2,603.00", "box26"},
    {"1,304.00", "box13"},     {"1,805.00", "box18"},
    {"1,006.00", "box10"},     {"1,107.00", "box11"},
    {"1,208.00", "box12"},     {"A", "box21"},
    {"046-454-286", "box22"},  {"2", "box23"},
    {"14", "other1box"},       {"1,409.00", "other1amount"},
    {"16", "other2box"},       {"1,610.00", "other2amount"},
    {"19", "other3box"},       {"1,911.00", "other3amount"},
    {"USD", "box27"},          {"12345", "box28"},
    {"987654321", "account"},  {"ALICE", "recipient"},
    {"TREMBLAY", "recipient"}, {"KELOWNA,", "recipient"},
    {"V1Y", "recipient"},      {"ACMECO", "payer"},
    {"TORONTO,", "payer"},
};

class T5SlipPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running at all.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(m_dir.isValid());
    }

    // The words of the pages once printed to PDF.
    std::multimap<QString, test::PdfWord> printed(const std::vector<print::Page>& pages)
    {
        // The same file name serves each call. That works because the words are read back before
        // the next call writes over it.
        const QString pdf = m_dir.filePath(QStringLiteral("slips.pdf"));
        print::PdfRenderer renderer(m_sink, Language::English);
        EXPECT_EQ(renderer.write(pdf, pages), print::PrintOutcome::Printed);
        return test::pdfWords(pdf);
    }

    T5SlipRun over(std::vector<T5Slip> slips) { return test::slipRun(std::move(slips), m_sink); }

    // Every value of the fixture lies inside its drawn box at `position` of page 1.
    static void expectInBoxes(const std::multimap<QString, test::PdfWord>& words,
                              const std::map<QString, QRectF>& boxes, int position)
    {
        // The values are single words, because the PDF is read back word by word: a city line is
        // looked for as "KELOWNA," and "V1Y", not as one text.
        for (const auto& [value, box] : kValues) {
            const QString id = QStringLiteral("s%1-%2").arg(position).arg(QLatin1String(box));
            SCOPED_TRACE(id.toStdString() + " " + value);
            // Stops this helper before at() would throw for an id the drawing lacks.
            ASSERT_TRUE(boxes.count(id));
            // Five units of slack on each side, so a word that touches the box's edge still counts
            // as inside.
            const QRectF drawn = boxes.at(id).adjusted(-5, -5, 5, 5);
            bool inside = false;
            // The same value can stand in several positions of a sheet, so one occurrence inside
            // the box is enough. Pages count from 1 in this map, but from 0 in the list that
            // pdfWordList() returns.
            for (auto [it, end] = words.equal_range(QString::fromLatin1(value)); it != end; ++it)
                inside = inside || (it->second.page == 1 && drawn.contains(it->second.box));
            EXPECT_TRUE(inside);
        }
    }

    QTemporaryDir m_dir;
    test::RecordingSink m_sink;
};

TEST_F(T5SlipPdf, ThreeUpValuesLandInTheirBoxesOfTheDrawnForm)
{
    Recipient wide = fixture();
    // Another name tells this slip from the first. Both have payer 1, so they share a sheet and
    // this one stands in the second position, s2.
    wide.NAME_01 = QStringLiteral("BOB");
    wide.CDNINTEREST = Money::fromCents(100'000'000'000);
    auto run = over({{1, {}, T5SlipView::make(fixture(), payer(), {})},
                     {1, {}, T5SlipView::make(wide, payer(), {})}});
    const auto words = printed(FormT5Slip3upPlain::run(run, true).pages);
    const auto boxes = drawnBoxes(T5SlipForms::ThreeUp);
    expectInBoxes(words, boxes, 1);
    // Interest above 999,999,999.99 still fits its box.
    const auto big = words.find(QStringLiteral("1,000,000,000.00"));
    // The iterator is dereferenced next, so a missing word has to end the test.
    ASSERT_NE(big, words.end());
    EXPECT_TRUE(boxes.at(QStringLiteral("s2-box13")).contains(big->second.box));
    EXPECT_TRUE(m_sink.own().empty());
}

TEST_F(T5SlipPdf, TwoUpValuesLandInTheirBoxesInBothLanguages)
{
    for (bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        Recipient r = fixture();
        r.LANGUAGEISFRENCH = french ? 1 : 0;
        auto run = over({{1, {}, T5SlipView::make(r, payer(), {})}});
        const auto words = printed(FormT5Slip2upPlain::run(run).pages);
        const auto boxes = drawnBoxes(T5SlipForms::TwoUp);
        // A two-up sheet carries the same slip twice, so both positions must hold all the values.
        // The boxes come from the one TwoUp drawing in either language.
        expectInBoxes(words, boxes, 1);
        expectInBoxes(words, boxes, 2);
    }
}

// The form is text and lines in the PDF: every caption found as words where the drawing puts
// it, no image at all, and each font embedded once however many captions use it.
TEST_F(T5SlipPdf, TheDrawnFormIsTextAndLinesWithNoImageAndEachFontOnce)
{
    for (const char* tool : {"pdfimages", "pdffonts"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " (poppler-utils) is not installed";
    // std::function gives the forms one signature, although their run() methods take different
    // arguments.
    const struct {
        const char* name;
        std::function<T5SlipPages(T5SlipRun&)> form;
        std::vector<QString> drawings;
    } cases[] = {
        {"3-up",
         [](T5SlipRun& run) { return FormT5Slip3upPlain::run(run, false); },
         {T5SlipForms::ThreeUp, T5SlipForms::ThreeUpCopy4}},
        {"2-up French",
         [](T5SlipRun& run) { return FormT5Slip2upPlain::run(run); },
         {T5SlipForms::TwoUp, T5SlipForms::TwoUpFrench}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recipient r = fixture();
        r.LANGUAGEISFRENCH = 1;
        // Two slips put the form's texts to use more than once: two positions of one sheet on the
        // 3-up form, two sheets on the 2-up. That gives the font check its point.
        auto run = over(
            {{1, {}, T5SlipView::make(r, payer(), {})}, {1, {}, T5SlipView::make(r, payer(), {})}});
        const QString pdf = m_dir.filePath(QStringLiteral("form.pdf"));
        ASSERT_EQ(print::PdfRenderer(m_sink, Language::English).write(pdf, c.form(run).pages),
                  print::PrintOutcome::Printed);
        const auto words = test::pdfWordList(pdf);
        int captions = 0;
        for (const QString& drawing : c.drawings)
            for (const auto& item : FormDrawing::of(drawing).items())
                if (const auto* t = std::get_if<print::TextItem>(&item)) {
                    ++captions;
                    EXPECT_TRUE(test::inside(words, 0, t->text, QRectF(t->box)))
                        << t->text.toStdString();
                }
        // Without this count, a drawing that yielded no text items would pass the loop above
        // unnoticed.
        EXPECT_GT(captions, 10);
        EXPECT_EQ(listed(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}),
                  QStringList());
        // The font's name is the first column, up to the first blank.
        QStringList fonts;
        for (const QString& line : listed(QStringLiteral("pdffonts"), {pdf}))
            fonts.push_back(line.section(u' ', 0, 0));
        // Liberation Sans, its bold and Liberation Mono.
        EXPECT_EQ(fonts.size(), 3) << fonts.join(u' ').toStdString();
        // A set drops duplicates, so equal sizes mean that no font name is listed twice.
        EXPECT_EQ(fonts.size(), QSet<QString>(fonts.begin(), fonts.end()).size());
    }
}

} // namespace
} // namespace qb
