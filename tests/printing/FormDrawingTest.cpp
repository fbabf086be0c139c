// Our drawings of the forms read as the items they print as: frames and captions.
#include "printing/forms/FormDrawing.h"
#include "printing/slips/T5SlipForms.h"
#include "printing/summaries/R3SummaryForm.h"
#include "printing/summaries/T5SummaryForm.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace qb {
namespace {

using print::BoxItem;
using print::TextItem;

// Writes small drawings to a temporary folder and reads them back through FormDrawing::of, so that
// each test case is one SVG element and the items expected from it.
class FormDrawingTest : public ::testing::Test {
protected:
    // A drawing of one element; each file is read once, so each case has its own.
    const FormDrawing& drawing(const char* element)
    {
        // The number goes up before use, so a test's first drawing is d1.svg; the box lookup by id
        // further down relies on that.
        const QString path = m_dir.filePath(QStringLiteral("d%1.svg").arg(++m_n));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The frame matches a letter page: 8500 x 11000 units over 8.5 x 11 inches makes one unit
        // a thousandth of an inch.
        f.write(QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="8.5in" height="11in" viewBox="0 0 8500 11000" font-family="Liberation Sans">
)") + element + "\n</svg>\n");
        // Closed before reading, or part of the text could still be in the file's buffer.
        f.close();
        return FormDrawing::of(path);
    }

    QTemporaryDir m_dir;
    int m_n = 0;
};

// Covers the defaults as well as the plain cases: a stroke of "none" gives width 0 even with a
// stroke-width, a stroke with no width gives 1, and positions are rounded, 10.4 to 10 and 19.6 to
// 20.
TEST_F(FormDrawingTest, EachRectIsABoxWithItsStrokeWidthAndFill)
{
    const struct {
        const char* rect;
        // A fill of nullopt means the box is left unfilled, which differs from a black one.
        BoxItem box;
    } cases[] = {
        {R"(<rect id="box24" x="730" y="617" width="1287" height="370" fill="none" stroke="black" stroke-width="8"/>)",
         {{730, 617, 1287, 370}, 8, std::nullopt}},
        {R"(<rect x="400" y="20" width="7800" height="3700" fill="#f2f2f2" stroke="black" stroke-width="12"/>)",
         {{400, 20, 7800, 3700}, 12, QColor(0xf2, 0xf2, 0xf2)}},
        {R"(<rect x="10" y="20" width="30" height="40" fill="#000000" stroke="none" stroke-width="8"/>)",
         {{10, 20, 30, 40}, 0, QColor(Qt::black)}},
        // No stroke named: none drawn; no fill named: filled black, as SVG draws them.
        {R"(<rect x="10" y="20" width="30" height="40" stroke-width="8"/>)",
         {{10, 20, 30, 40}, 0, QColor(Qt::black)}},
        {R"(<rect x="10.4" y="19.6" width="30" height="40" fill="none" stroke="black"/>)",
         {{10, 20, 30, 40}, 1, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect);
        const FormDrawing& d = drawing(c.rect);
        EXPECT_EQ(d.error(), QString());
        // Fatal, because the next line takes the first item.
        ASSERT_EQ(d.items().size(), 1u);
        // Gives nullptr if the rect was read as another kind of item.
        const auto* b = std::get_if<BoxItem>(&d.items()[0]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->box, c.box.box);
        EXPECT_EQ(b->width, c.box.width);
        EXPECT_EQ(b->fill, c.box.fill);
    }
    // d1.svg is the first case, the only one with an id; its frame must be found by that id.
    EXPECT_EQ(
        FormDrawing::of(m_dir.filePath(QStringLiteral("d1.svg"))).box(QStringLiteral("box24")),
        QRect(730, 617, 1287, 370));
}

// SVG places text by its baseline, while a TextItem has a box aligned to the top, so the test
// works out where the box must lie from the font's proportions.
TEST_F(FormDrawingTest, EachTextIsACaptionInLiberationSansOnItsBaseline)
{
    const struct {
        const char* text;
        const char* shown;
        // As written in the SVG: x is the left edge, or the middle when text-anchor is "middle".
        int x, baseline, size;
        bool bold;
        Qt::Alignment alignment;
    } cases[] = {
        {R"(<text x="850" y="692" font-size="45">Actual amount of eligible dividends</text>)",
         "Actual amount of eligible dividends", 850, 692, 45, false, Qt::AlignLeft},
        {R"(<text x="460" y="410" font-size="110" font-weight="bold">T5</text>)", "T5", 460, 410,
         110, true, Qt::AlignLeft},
        {R"(<text x="600" y="200" font-size="110" font-weight="bold" text-anchor="middle">Revenu Québec</text>)",
         "Revenu Québec", 600, 200, 110, true, Qt::AlignHCenter},
        // Entities decoded, blanks collapsed as SVG shows them.
        {R"(<text x="755" y="2120" font-size="55">  Recipient&apos;s   name &amp; address </text>)",
         "Recipient's name & address", 755, 2120, 55, false, Qt::AlignLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FormDrawing& d = drawing(c.text);
        EXPECT_EQ(d.error(), QString());
        ASSERT_EQ(d.items().size(), 1u);
        const auto* t = std::get_if<TextItem>(&d.items()[0]);
        ASSERT_NE(t, nullptr);
        // The expected texts are UTF-8, which matters for "Québec".
        EXPECT_EQ(t->text, QString::fromUtf8(c.shown));
        EXPECT_EQ(t->font.family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(t->font.pixelSize(), c.size);
        EXPECT_EQ(t->font.bold(), c.bold);
        EXPECT_EQ(t->alignment, c.alignment | Qt::AlignTop);
        // Liberation Sans stands 0.905 of its em above the baseline and 0.212 below.
        EXPECT_NEAR(t->box.top(), c.baseline - 0.905 * c.size, 1.0);
        // 1.117 is 0.905 + 0.212. For size 45 on baseline 692 the top is near 651.3 and the height
        // near 50.3; the tolerances leave room for rounding to whole units.
        EXPECT_NEAR(t->box.height(), 1.117 * c.size, 1.5);
        // A centred caption is placed by the middle of its box, others by the left edge.
        const double from = c.alignment == Qt::AlignHCenter ? t->box.center().x() : t->box.left();
        EXPECT_NEAR(from, c.x, 1.0);
        EXPECT_GT(t->box.width(), 0);
    }
    // An empty text prints nothing.
    EXPECT_EQ(drawing(R"(<text x="500" y="5970" font-size="90"></text>
<rect x="0" y="0" width="10" height="10"/>)")
                  .items()
                  .size(),
              1u);
}

// A drawing is taken whole or not at all, so a form never prints with a piece missing. The cases
// are an element of another kind, a bad number, a missing width, an unknown colour, a text without
// size, nested text and an unclosed tag.
TEST_F(FormDrawingTest, ADrawingItCannotPrintWholeIsEmptyWithTheReason)
{
    for (const char* element : {
             R"(<line x1="0" y1="0" x2="100" y2="0" stroke="black"/>)",
             R"(<rect x="a" y="0" width="10" height="10"/>)",
             R"(<rect x="0" y="0" height="10"/>)",
             R"(<rect x="0" y="0" width="10" height="10" fill="no-such-colour"/>)",
             R"(<text x="0" y="10">no size</text>)",
             R"(<text x="0" y="10" font-size="45">one <tspan>two</tspan></text>)",
             R"(<rect x="0" y="0" width="10" height="10">)",
         }) {
        SCOPED_TRACE(element);
        const FormDrawing& d = drawing(element);
        EXPECT_FALSE(d.error().isEmpty());
        // No items may remain from a refused drawing, and a lookup by id gives an empty rectangle.
        EXPECT_TRUE(d.isEmpty());
        EXPECT_TRUE(d.box(QStringLiteral("x")).isEmpty());
    }
    // A file that does not exist is reported through error() in the same way.
    EXPECT_FALSE(FormDrawing::of(m_dir.filePath(QStringLiteral("missing.svg"))).error().isEmpty());
}

// Every drawing the program prints reads whole, with captions and frames.
TEST(FormDrawings, EveryFormDrawingReadsWithItsCaptions)
{
    // A new drawing has to be added to this list to be checked.
    for (const QString& path :
         {T5SlipForms::ThreeUp, T5SlipForms::ThreeUpCopy1, T5SlipForms::ThreeUpCopy4,
          T5SlipForms::TwoUp, T5SlipForms::TwoUpEnglish, T5SlipForms::TwoUpFrench,
          T5SummaryForm::Drawing, R3SummaryForm::DrawingEnglish, R3SummaryForm::DrawingFrench,
          R3SummaryForm::Logo}) {
        SCOPED_TRACE(path.toStdString());
        const FormDrawing& d = FormDrawing::of(path);
        EXPECT_EQ(d.error(), QString());
        int captions = 0;
        for (const auto& item : d.items())
            if (const auto* t = std::get_if<TextItem>(&item)) {
                ++captions;
                EXPECT_FALSE(t->text.isEmpty());
            }
        // A drawing that reads without error but holds no text fails here, and that goes for the
        // logo too.
        EXPECT_GT(captions, 0);
    }
}

} // namespace
} // namespace qb
