// Our drawings of the forms: each caption says what its box holds, in a legible size, inside its
// box and off the place where the data prints.
#include "platform/print/PrintFonts.h"
#include "printing/slips/T5SlipForms.h"
#include "printing/slips/T5SlipLayout.h"
#include "printing/summaries/R3SummaryForm.h"
#include "printing/summaries/T5SummaryForm.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace qb {
namespace {

// A box as the drawing gives it, where `box` runs along the middle of the line, because SVG
// centres a stroke on its edge. Half the stroke lies outside it and half inside: a box at x 100,
// 200 wide with a stroke of 10, has its outer edges at 95 and 305 and its inner ones at 105 and
// 295.
struct Rect {
    QString id;
    QRectF box;
    // Stays 0 for a rect without a stroke-width; the outer and inner edges are then the box
    // itself.
    double stroke = 0;
    // The outer edge of the line drawn, and the room inside it.
    QRectF outer() const { return box.adjusted(-stroke / 2, -stroke / 2, stroke / 2, stroke / 2); }
    QRectF inner() const { return box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2); }
};

// One text element with the place its letters take, measured once while reading so that the checks
// need no font.
struct Caption {
    QString text;
    QRectF box; // the letters' advance by the font's ascent and descent
    // Whole units: a fraction in the drawing is cut off, so 69.9 counts as 69 and falls below the
    // limit in faults().
    int size = 0;
};

// One or more drawings printed one over the other, as a sheet shows them.
struct Sheet {
    QString name;
    // Null until the first viewBox is read; a later drawing of the same sheet does not change it.
    QRectF page;
    // In the order drawn, which matters to rectOf(): of two rects with the same id it finds the
    // first.
    std::vector<Rect> rects;
    std::vector<Caption> captions;
    QStringList problems; // what the reading found wrong
};

// A missing or unreadable attribute counts as 0 and is not reported here, so a rect without x
// stands at the left edge.
double number(const QXmlStreamAttributes& a, const char* name)
{
    return a.value(QLatin1String(name)).toDouble();
}

// A caption as the program draws it: the font's pixel size is its size in the drawing's units.
QRectF measure(const QXmlStreamAttributes& a, const QString& text, QStringList& problems)
{
    // Qt quietly takes another family when the one asked for is absent, and the widths would then
    // be those of other letters. QFontInfo names the family really used, which the check below
    // compares.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(number(a, "font-size")));
    font.setBold(a.value(QLatin1String("font-weight")) == u"bold");
    // Hinting would fit the letters to a pixel grid; without it the advances stay true to the
    // drawing's scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    if (QFontInfo(font).family() != u"Liberation Sans")
        problems << QStringLiteral("Liberation Sans is not installed");
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    // For a centred caption x is the middle: at x 500 and 200 wide it starts at 400. Other anchors
    // are taken as starting at x.
    double x = number(a, "x");
    if (a.value(QLatin1String("text-anchor")) == u"middle")
        x -= width / 2;
    // In SVG y is the baseline, so the top of the box lies one ascent above it.
    return {x, number(a, "y") - metrics.ascent(), width, metrics.ascent() + metrics.descent()};
}

// Adds to what the sheet already holds, so that reading a form and then its overlay gives both as
// one sheet. Faults go into `problems` and do not stop the test here; faults() reports them with
// the geometry.
void read(const QString& path, Sheet& sheet)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        sheet.problems << path + QStringLiteral(" cannot be read");
        return;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // End tags, blanks and comments between the elements carry nothing to check.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Taken before the text is read, since readElementText() moves the reader on to the end
        // tag, where the attributes are gone.
        const QXmlStreamAttributes a = xml.attributes();
        // An element may leave the family out, as it inherits the one on the svg element; that one
        // must name it, which is checked below.
        const QString family = a.value(QLatin1String("font-family")).toString();
        if (!family.isEmpty() && family != u"Liberation Sans")
            sheet.problems << path + QStringLiteral(": font ") + family;
        if (xml.name() == u"svg") {
            // Four numbers parted by single blanks are expected. With another form the page stays
            // null, a null rectangle contains nothing, and the boxes are then reported as leaving
            // the page.
            const QStringList v = a.value(QLatin1String("viewBox")).toString().split(u' ');
            if (v.size() == 4 && sheet.page.isNull())
                sheet.page =
                    QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
            if (family.isEmpty())
                sheet.problems << path + QStringLiteral(": no font family");
        } else if (xml.name() == u"rect") {
            sheet.rects.push_back(
                {a.value(QLatin1String("id")).toString(),
                 QRectF(number(a, "x"), number(a, "y"), number(a, "width"), number(a, "height")),
                 number(a, "stroke-width")});
        } else if (xml.name() == u"text") {
            // A child element within the text, such as a tspan, makes the reader raise an error,
            // which ends the loop and is reported after it.
            const QString text = xml.readElementText();
            sheet.captions.push_back(
                {text, measure(a, text, sheet.problems), int(number(a, "font-size"))});
        } else if (xml.name() != u"svg") {
            // Lines, paths and groups are refused because the checks know boxes and captions
            // alone: a line through a caption would go unnoticed, and a group's transform would
            // move its content without the numbers here showing it.
            sheet.problems << path + QStringLiteral(": a <%1>").arg(xml.name());
        }
    }
    // atEnd() is also true after an error, so a broken file leaves the loop like a complete one
    // and has to be told apart here.
    if (xml.hasError())
        sheet.problems << path + QStringLiteral(": ") + xml.errorString();
}

// Decides how many slip positions a sheet has and which places of the data faults() holds against
// the drawing.
enum class Kind { T5Summary, R3Summary, Logo, ThreeUp, TwoUp };

// A sheet to check and the drawings that make it up. For the slips these are the form shared by
// several sheets and the overlay with the captions of one copy or language.
struct SheetOf {
    // The key by which the cases of the first test name the sheet.
    const char* name;
    Kind kind;
    std::vector<QString> files;
};

// Built on the first call and kept for the whole run, so the reference returned stays good.
const std::vector<SheetOf>& sheets()
{
    static const std::vector<SheetOf> all{
        {"T5Sum", Kind::T5Summary, {T5SummaryForm::Drawing}},
        {"R3SumE", Kind::R3Summary, {R3SummaryForm::DrawingEnglish}},
        {"R3SumF", Kind::R3Summary, {R3SummaryForm::DrawingFrench}},
        {"R3SumLogo", Kind::Logo, {R3SummaryForm::Logo}},
        {"T5Slip3upCopy1", Kind::ThreeUp, {T5SlipForms::ThreeUp, T5SlipForms::ThreeUpCopy1}},
        {"T5Slip3upCopy4", Kind::ThreeUp, {T5SlipForms::ThreeUp, T5SlipForms::ThreeUpCopy4}},
        {"T5Slip2upEnglish", Kind::TwoUp, {T5SlipForms::TwoUp, T5SlipForms::TwoUpEnglish}},
        {"T5Slip2upFrench", Kind::TwoUp, {T5SlipForms::TwoUp, T5SlipForms::TwoUpFrench}},
    };
    return all;
}

// Reads the drawings afresh on each call. An unknown name gives a sheet without boxes, which the
// tests refuse before they look further.
Sheet sheetNamed(const QString& name)
{
    Sheet s;
    s.name = name;
    for (const SheetOf& of : sheets())
        if (name == QLatin1String(of.name))
            for (const QString& file : of.files)
                read(file, s);
    return s;
}

// The pointer leads into `s.rects`, so it is good while the sheet lives and its list is not added
// to. Null means that no box has this id.
const Rect* rectOf(const Sheet& s, const QString& id)
{
    for (const Rect& r : s.rects)
        if (r.id == id)
            return &r;
    return nullptr;
}

// The captions inside `box` (the whole sheet for an empty id), joined by blanks.
QString captionOf(const Sheet& s, const QString& id)
{
    // An id that is not drawn also falls back to the whole page. Callers must first make sure the
    // box exists, or words from elsewhere on the sheet would satisfy the check.
    const Rect* r = id.isEmpty() ? nullptr : rectOf(s, id);
    const QRectF room = r ? r->box : s.page;
    QStringList out;
    // A caption counts if it lies wholly in the box; one that sticks out over the edge is left
    // out, and its words are then missed.
    for (const Caption& c : s.captions)
        if (room.contains(c.box))
            out << c.text;
    return out.join(u' ');
}

// A caption reads "other than eligible" as "other", so that it names no eligible dividends.
QString plainWords(const QString& caption)
{
    // Blanks are evened out first so that a phrase split over two captions is still found: "other
    // than" and "eligible dividends" join to "other than eligible dividends" and become "other
    // dividends".
    QString s = caption.simplified();
    s.replace(QStringLiteral("other than eligible"), QStringLiteral("other"), Qt::CaseInsensitive);
    s.replace(QStringLiteral("autres que déterminés"), QStringLiteral("autres"),
              Qt::CaseInsensitive);
    return s;
}

// A summary or the logo has no repeated positions and gives 0, which the callers take as "use the
// ids as they are".
int positions(Kind kind)
{
    return kind == Kind::ThreeUp ? 3 : kind == Kind::TwoUp ? 2 : 0;
}

// The dividend boxes come in two like sets, so each case names the words that must stand in a box
// and those of the other set that must not. Swapped captions thus fail on both lists.
TEST(FormDrawings, EachBoxIsCaptionedWithWhatItHolds)
{
    const struct {
        const char* sheet;
        const char* box; // "box24" is box 24 of every position of a slip sheet; "" the sheet
        // All of these must occur, as parts of the text and whatever their case.
        QStringList holds;
        // None of these may occur once plainWords() has shortened the text.
        QStringList lacks;
        // Null where the place of the box within a frame is not checked.
        const char* within = nullptr; // a box of the sheet that holds this one
    } cases[] = {
        {"T5Sum", "TOTDVDACTUAL_10", {"10", "other", "autres"}, {"eligible", "déterminés"}},
        {"T5Sum", "TOTDVDTAXABLE_11", {"11", "other", "autres"}, {"eligible", "déterminés"}},
        {"T5Sum", "TOTFEDDVDTAXCR_12", {"12", "other", "autres"}, {"eligible", "déterminés"}},
        {"T5Sum", "TOTDVDACTUAL_24", {"24", "eligible", "déterminés"}, {"other", "autres"}},
        {"T5Sum", "TOTDVDTAXABLE_25", {"25", "eligible", "déterminés"}, {"other", "autres"}},
        {"T5Sum", "TOTFEDDVDTAXCR_26", {"26", "eligible", "déterminés"}, {"other", "autres"}},
        {"T5Sum", "TOTCDNINTEREST", {"13", "Interest", "Intérêts"}, {}},
        {"T5Sum", "L_CONTACTNAME", {"Name", "Nom"}, {}, "certification"},
        {"T5Sum", "L_CONTACTPHONE", {"Telephone", "Téléphone"}, {}, "certification"},
        {"T5Sum", "L_CERTIFYTITLE", {"Position", "Titre"}, {}, "certification"},
        {"T5Sum", "L_REPORTDATE", {"Date"}, {}, "certification"},
        {"T5Sum", "certification", {"I certify", "J'atteste", "Signature"}, {}},
        {"T5Sum",
         "",
         {"T5 SUM (09)", "T5 Summary", "Summary of Investment Income and Information Returns",
          "Sommaire des revenus de placements et des déclarations de renseignements"},
         {}},
        {"R3SumE", "TOTDVDACTUAL_24", {"A1", "eligible"}, {"other", "ordinary"}},
        {"R3SumE", "TOTDVDACTUAL_10", {"A2", "other"}, {"eligible"}},
        {"R3SumE", "L_CONTACTNAME", {"Name"}, {}, "certification"},
        {"R3SumE", "L_CONTACTPHONE", {"Telephone"}, {}, "certification"},
        {"R3SumE", "L_CERTIFYTITLE", {"Title"}, {}, "certification"},
        {"R3SumE", "L_CONTACTPHONE_2", {"Telephone"}, {}, "certification"},
        {"R3SumE", "L_REPORTDATE", {"Date"}, {}, "certification"},
        {"R3SumE", "certification", {"I certify", "Signature"}, {}},
        {"R3SumE", "", {"Summary of RL-3 Slips", "RL-3.S (2009-10)"}, {"Sommaire"}},
        {"R3SumF", "TOTDVDACTUAL_24", {"A1", "déterminés"}, {"autres", "ordinaires"}},
        {"R3SumF", "TOTDVDACTUAL_10", {"A2", "autres"}, {"déterminés"}},
        {"R3SumF", "L_CONTACTNAME", {"Nom"}, {}, "certification"},
        {"R3SumF", "L_CONTACTPHONE", {"Téléphone"}, {}, "certification"},
        {"R3SumF", "L_CERTIFYTITLE", {"Titre"}, {}, "certification"},
        {"R3SumF", "L_CONTACTPHONE_2", {"Téléphone"}, {}, "certification"},
        {"R3SumF", "L_REPORTDATE", {"Date"}, {}, "certification"},
        {"R3SumF", "certification", {"J'atteste", "Signature"}, {}},
        {"R3SumF", "", {"Sommaire des relevés 3", "RL-3.S (2009-10)"}, {"Summary"}},
        {"T5Slip3upCopy1", "box24", {"24", "eligible", "déterminés"}, {"other", "autres"}},
        {"T5Slip3upCopy1", "box26", {"26", "eligible", "déterminés"}, {"other", "autres"}},
        {"T5Slip3upCopy1", "box10", {"10", "other", "autres"}, {"eligible", "déterminés"}},
        {"T5Slip3upCopy1", "box12", {"12", "other", "autres"}, {"eligible", "déterminés"}},
        {"T5Slip3upCopy1", "", {"Return with T5 Summary", "À retourner avec le T5 Sommaire"}, {}},
        {"T5Slip3upCopy4", "", {"To be kept by the payer", "À conserver par le payeur"}, {}},
        {"T5Slip2upEnglish", "box25", {"25", "eligible"}, {"other", "déterminés"}},
        {"T5Slip2upEnglish", "box11", {"11", "other"}, {"eligible", "autres"}},
        {"T5Slip2upFrench", "box25", {"25", "déterminés"}, {"autres", "eligible"}},
        {"T5Slip2upFrench", "box11", {"11", "autres"}, {"déterminés", "other"}},
    };
    for (const auto& c : cases) {
        const Sheet s = sheetNamed(QLatin1String(c.sheet));
        ASSERT_FALSE(s.rects.empty()) << c.sheet;
        // Holds the number of positions here, not a Kind: 3 or 2 for slips, 0 for the other
        // sheets.
        int kind = 0;
        for (const SheetOf& of : sheets())
            if (s.name == QLatin1String(of.name))
                kind = positions(of.kind);
        QStringList ids;
        // On a three-up sheet "box24" becomes s1-box24, s2-box24 and s3-box24, and each must carry
        // the caption.
        for (int n = 1; n <= kind; ++n)
            ids << QStringLiteral("s%1-%2").arg(n).arg(QLatin1String(c.box));
        // An empty name means the whole sheet also on slips, so the "s1-" ids just made for it are
        // replaced.
        if (kind == 0 || !*c.box)
            ids = QStringList{QLatin1String(c.box)};
        for (const QString& id : ids) {
            SCOPED_TRACE(s.name.toStdString() + " " + id.toStdString());
            if (!id.isEmpty()) {
                // Needed before captionOf(), which would otherwise read the whole page for a
                // missing box.
                ASSERT_NE(rectOf(s, id), nullptr);
            }
            const QString words = plainWords(captionOf(s, id));
            for (const QString& w : c.holds)
                EXPECT_TRUE(words.contains(w, Qt::CaseInsensitive))
                    << w.toStdString() << " in: " << words.toStdString();
            for (const QString& w : c.lacks)
                EXPECT_FALSE(words.contains(w, Qt::CaseInsensitive))
                    << w.toStdString() << " in: " << words.toStdString();
            if (c.within) {
                // The inner box must clear the frame's line with its own. The box is dereferenced
                // here, so a case with `within` has to name one: the check above passes over an
                // empty id.
                const Rect* outer = rectOf(s, QLatin1String(c.within));
                ASSERT_NE(outer, nullptr) << c.within;
                EXPECT_TRUE(outer->inner().contains(rectOf(s, id)->outer())) << c.within;
            }
        }
    }
}

// The height of a line of the data's fixed-pitch face and the width of `characters` of it.
QSizeF dataLine(double points, int characters)
{
    // 39370 dots per metre are 1000 per inch, so the font metrics come out in thousandths of an
    // inch: ten points, 10/72 inch, are about 139. Without this device they would follow the
    // screen's resolution.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(39370);
        image.setDotsPerMeterY(39370);
        return image;
    }();
    const QFont font = print::printFont(print::Face::Mono, points);
    const QFontMetricsF m(font, &device);
    // In a fixed-pitch face a run of zeros is as wide as other text of the same length.
    return {m.horizontalAdvance(QString(characters, u'0')), m.ascent() + m.descent()};
}

// A value's box by its id in the drawing and the room the printed value takes on the page.
struct Data {
    QString box;
    QRectF room;
};

// Where the slip reports print on plain paper: each value at its place in every position.
std::vector<Data> slipData(Kind kind)
{
    const bool threeUp = kind == Kind::ThreeUp;
    // The places come from the layout itself, so a place moved there without its box in the
    // drawing shows up as a fault.
    const T5SlipLayout l = T5SlipLayout::plain(threeUp);
    // A value's place within one position, with the characters, size and lines to leave room for.
    struct Value {
        const char* box;
        QPoint at;
        int characters;
        double points;
        int lines;
    };
    // Box 13 stands here twice, with 14 characters at 10 points and with 17 at 8 from another
    // starting point; both must fit the same drawn box.
    std::vector<Value> values{
        {"year", l.year, 4, 10, 1},
        {"box24", l.box24, 14, 10, 1},
        {"box25", l.box25, 14, 10, 1},
        {"box26", l.box26, 14, 10, 1},
        {"box13", l.box13, 14, 10, 1},
        {"box13", l.box13Wide, 17, 8, 1},
        {"box18", l.box18, 14, 10, 1},
        {"box10", l.box10, 14, 10, 1},
        {"box11", l.box11, 14, 10, 1},
        {"box12", l.box12, 14, 10, 1},
        {"box21", l.reportCode, 1, 10, 1},
        {"box22", l.identification, 11, 10, 1},
        {"box23", l.recipientType, 1, 10, 1},
        {"box27", l.currency, 3, 10, 1},
        {"box28", l.transit, 8, 10, 1},
        {"account", l.account, 12, 10, 1},
        // A recipient line longer than 38 characters prints at 9 points.
        {"recipient", l.recipientBlock, 45, 9, 6},
        {"payer", l.payerBlock, 30, 10, 5},
    };
    // Paired by index with the layout's arrays: other1box belongs to otherBox[0].
    static const char* const otherBoxes[] = {"other1box", "other2box", "other3box"};
    static const char* const otherAmounts[] = {"other1amount", "other2amount", "other3amount"};
    for (std::size_t i = 0; i < 3; ++i) {
        values.push_back({otherBoxes[i], l.otherBox[i], 2, 10, 1});
        values.push_back({otherAmounts[i], l.otherAmount[i], 14, 10, 1});
    }
    // On the three-up sheet the first position starts 260 down the page. The next ones follow by
    // the band height, so the third starts at 260 plus two bands.
    const int top = threeUp ? 260 : 0;
    std::vector<Data> out;
    for (int n = 0; n < positions(kind); ++n)
        for (const Value& v : values) {
            const QSizeF line = dataLine(v.points, v.characters);
            const QPointF at(v.at.x(), top + n * l.bandHeight + v.at.y());
            // All lines but the last take the line pitch, and the last takes the greater of pitch
            // and letter height. The recipient's six lines need five pitches plus that, so the
            // descent of the last line is not forgotten.
            out.push_back(
                {QStringLiteral("s%1-%2").arg(n + 1).arg(QLatin1String(v.box)),
                 QRectF(at, QSizeF(line.width(), (v.lines - 1) * T5SlipLayout::LineHeight +
                                                     std::max<double>(line.height(),
                                                                      T5SlipLayout::LineHeight)))});
        }
    return out;
}

// A summary prints each value on a line through the middle of its box, 50 in from its sides;
// the boxes named in lower case are frames, which hold no value.
std::vector<Data> summaryData(const Sheet& s, Kind kind)
{
    std::vector<Data> out;
    for (const Rect& r : s.rects) {
        // Digits and underscores do not change in upper case, so TOTDVDACTUAL_10 is kept as a
        // value while "certification" is skipped as a frame.
        if (r.id.isEmpty() || r.id != r.id.toUpper())
            continue;
        // These values are checked at 12 points, the others of the T5 summary at 10.
        const bool large = kind == Kind::R3Summary || r.id == u"YEAR" || r.id == u"ACCTNUMT5";
        const double height = dataLine(large ? 12 : 10, 1).height();
        // A box from 200 to 1200 leaves the value 250 to 1150. Being centred in height, the room
        // leaves the box only when the line is too tall for it.
        out.push_back({r.id, QRectF(r.box.left() + 50, r.box.center().y() - height / 2,
                                    r.box.width() - 100, height)});
    }
    return out;
}

// Whole units are enough to find the spot in a drawing; the checks themselves use the exact
// values.
QString where(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(r.x(), 0, 'f', 0)
        .arg(r.y(), 0, 'f', 0)
        .arg(r.width(), 0, 'f', 0)
        .arg(r.height(), 0, 'f', 0);
}

QString name(const Rect& r)
{
    return (r.id.isEmpty() ? QStringLiteral("frame") : r.id) + where(r.box);
}

// Everything wrong with the geometry of one sheet, one line each.
QStringList faults(const Sheet& s, Kind kind)
{
    // Starts with what the reading noted, so a missing file or font fails the same test as a
    // misplaced box.
    QStringList out = s.problems;
    for (const Rect& r : s.rects)
        if (!s.page.contains(r.outer()))
            out << name(r) + QStringLiteral(" leaves the page");
    // Each pair is looked at once. Two boxes may lie apart or one wholly within the other's line.
    // Neighbours at 0 to 100 and 100 to 200 with strokes of 10 are reported, since their lines
    // overlap from 95 to 105.
    for (std::size_t i = 0; i < s.rects.size(); ++i)
        for (std::size_t j = i + 1; j < s.rects.size(); ++j) {
            const Rect& a = s.rects[i];
            const Rect& b = s.rects[j];
            if (a.outer().intersects(b.outer()) && !a.inner().contains(b.outer()) &&
                !b.inner().contains(a.outer()))
                out << name(a) + QStringLiteral(" crosses ") + name(b);
        }
    for (std::size_t i = 0; i < s.captions.size(); ++i) {
        const Caption& c = s.captions[i];
        const QString what = QStringLiteral("\"%1\"").arg(c.text) + where(c.box);
        // A size of exactly 70 passes.
        if (c.size < 70)
            out << what + QStringLiteral(" is smaller than 70");
        if (!s.page.contains(c.box))
            out << what + QStringLiteral(" leaves the page");
        // A caption must lie wholly inside a box's line or wholly outside the box; touching the
        // line counts as crossing.
        for (const Rect& r : s.rects)
            if (c.box.intersects(r.outer()) && !r.inner().contains(c.box))
                out << what + QStringLiteral(" crosses ") + name(r);
        for (std::size_t j = i + 1; j < s.captions.size(); ++j)
            if (c.box.intersects(s.captions[j].box))
                out << what + QStringLiteral(" overlaps \"") + s.captions[j].text + u'"';
    }
    // The logo holds no data, so its boxes and captions alone are checked.
    const std::vector<Data> data = kind == Kind::ThreeUp || kind == Kind::TwoUp ? slipData(kind)
                                   : kind == Kind::Logo ? std::vector<Data>{}
                                                        : summaryData(s, kind);
    // A value whose box is not drawn is reported and still held against the captions, since it
    // prints there all the same.
    for (const Data& d : data) {
        const Rect* box = rectOf(s, d.box);
        if (!box)
            out << d.box + QStringLiteral(" is not drawn");
        else if (!box->inner().contains(d.room))
            out << d.box + QStringLiteral(" prints at ") + where(d.room) +
                       QStringLiteral(", outside its box ") + where(box->box);
        for (const Caption& c : s.captions)
            if (c.box.intersects(d.room))
                out << QStringLiteral("\"%1\"").arg(c.text) + where(c.box) +
                           QStringLiteral(" stands where ") + d.box + QStringLiteral(" prints");
    }
    return out;
}

TEST(FormDrawings, CaptionsAndBoxesFitTheirPlacesAndLeaveTheDataFree)
{
    for (const SheetOf& of : sheets()) {
        const Sheet s = sheetNamed(QLatin1String(of.name));
        EXPECT_FALSE(s.rects.empty()) << of.name;
        // The faults are gathered and shown in one message, so a single run lists what to change
        // on a sheet.
        const QStringList found = faults(s, of.kind);
        EXPECT_TRUE(found.isEmpty()) << of.name << ": " << found.size() << " faults\n"
                                     << found.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace qb
