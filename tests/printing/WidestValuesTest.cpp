// The widest values the records hold, as printed: each line inside its label, box or sheet, or
// the slip named before printing (payer, recipient, box) and left out of every copy.
#include "core/data/JobCode.h"
#include "platform/print/PdfRenderer.h"
#include "printing/forms/FormDrawing.h"
#include "printing/labels/LabelReport.h"
#include "printing/slips/FormT5Slip2upGov.h"
#include "printing/slips/FormT5Slip2upPlain.h"
#include "printing/slips/FormT5Slip3upGov.h"
#include "printing/slips/FormT5Slip3upPlain.h"
#include "printing/slips/T5SlipCheck.h"
#include "printing/slips/T5SlipForms.h"
#include "printing/slips/T5SlipReader.h"
#include "printing/summaries/T5SummaryForm.h"
#include "support/DataFixture.h"
#include "support/PdfWords.h"
#include "support/RecordingSink.h"
#include "support/SlipRun.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

namespace qb {
namespace {

using print::Page;

// Exactly 45 characters, which is why the last word is cut short.
const QString kName45 = QStringLiteral("INTERNATIONAL BROTHERHOOD OF ELECTRICAL WORKE");

// A recipient whose six lines fill the block, so that line 1 is the name.
Recipient fullRecipient(const QString& name)
{
    // The two name lines, two address lines, the city with its province and the postal code make
    // up the six.
    Recipient r;
    r.NAME_01 = name;
    r.NAME_02 = QStringLiteral("LOCAL 213");
    r.ADDR_01 = QStringLiteral("1 MAIN");
    r.ADDR_02 = QStringLiteral("UNIT 5");
    r.CITY = QStringLiteral("VICTORIA");
    r.PROV = QStringLiteral("BC");
    r.PCODE = QStringLiteral("V8V 1A1");
    r.DVDACTUAL_24 = Money::fromCents(-9'999'999'999); // -99,999,999.99: the widest that fits
    return r;
}

Payer slipPayer()
{
    Payer p;
    p.SUMNAME = QStringLiteral("ACME");
    p.SLIPNAME_01 = QStringLiteral("ACME");
    p.SLIPCITY = QStringLiteral("TORONTO");
    p.SLIPPROV = QStringLiteral("ON");
    return p;
}

class WidestValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(m_work.isValid());
    }

    std::vector<test::PdfText> pdf(const std::vector<Page>& pages)
    {
        // Each call writes over the same file and returns its words, so the cases don't see one
        // another's output. Pages in the returned list count from 0.
        const QString path = m_work.filePath(QStringLiteral("out.pdf"));
        EXPECT_EQ(print::PdfRenderer(m_sink, Language::English).write(path, pages),
                  print::PrintOutcome::Printed);
        return test::pdfWordList(path);
    }

    T5SlipRun over(std::vector<T5Slip> slips) { return test::slipRun(std::move(slips), m_sink); }

    QTemporaryDir m_work;
    test::RecordingSink m_sink;
};

// A drawn box of a form, on the sheet.
QRectF drawn(const QString& drawing, const char* id, QPoint at = {})
{
    // The box is found in the drawing's own coordinates and then moved by the place of the drawing
    // on the sheet. An empty box fails the test under its id, since nothing could be compared with
    // it.
    const QRect box = FormDrawing::of(drawing).box(QString::fromLatin1(id));
    EXPECT_FALSE(box.isEmpty()) << id;
    return QRectF(box.translated(at));
}

TEST_F(WidestValues, EachLinePrintsInsideItsLabelBoxOrSheet)
{
    // Prints n copies of one label on a fresh sheet of the given type. They fill the row from the
    // left, so with n = 3 the last copy is label 2, counted from 0.
    const auto labels = [this](int formType, const PlacedLabel& label, int n) {
        LabelReport report(LabelSheet::of(formType), 0, {}, m_sink, Language::English);
        report.add(label, n);
        return report.finish();
    };
    const PlacedLabel named = PlacedLabel::of(tidyLabelLines(
        {kName45, QStringLiteral("LOCAL 213"), QStringLiteral("9 KING ST"),
         QStringLiteral("UNIT 5"), QStringLiteral("HALIFAX,  NS"), QStringLiteral("B3H 1A1")}));
    // The first line of label k on the sheet: its own width, inside the label.
    const auto labelLine = [](int formType, int k, int top) {
        // The rectangle is built from the sheet's own measures: the label's corner, the line's
        // indent and the given distance from the label's top. Checking here that it lies inside
        // the label means that text inside the line is inside the label too.
        const LabelSheet s = LabelSheet::of(formType);
        const QPoint corner = s.labelCorner(k);
        const QRectF line(corner.x() + s.lineX, corner.y() + top, s.lineWidth, s.lineHeight);
        EXPECT_TRUE(QRectF(QRect(corner, QSize(s.labelWidth, s.rowPitch))).contains(line));
        return line;
    };
    const auto one = [this](const std::function<T5SlipPages(T5SlipRun&)>& form,
                            const T5SlipView& view) {
        // The run is made anew for each call, because printing uses it up.
        auto run = over({{1, QStringLiteral("R"), view, QStringLiteral("ACME")}});
        return form(run).pages;
    };
    const T5SlipView wideName = T5SlipView::make(fullRecipient(kName45), slipPayer(), {});
    // Compared by its beginning, so the exact number of X's that fit a line need not be known
    // here. It only has to be longer than what is shown.
    const QString xs(50, u'X');
    const T5SummaryForm govSummary(T5SummaryForm::Kind::Government);
    const auto summary = [&] {
        auto page = govSummary.page(T5SummaryValue::testPage(QStringLiteral("1 Jan 2010")), m_sink,
                                    Language::English);
        EXPECT_TRUE(page);
        // If no page comes back, the expectation has already failed; a blank page then lets the
        // remaining cases run instead of reading an empty optional.
        return std::vector<Page>{page.value_or(Page())};
    };
    const auto sumBox = [](const char* id) {
        return drawn(T5SummaryForm::Drawing, id, T5SummaryForm::DrawingAt).adjusted(0, 0, 0, 0);
    };
    // The pages are functions, so each case is printed inside the loop under its own trace, while
    // the places are worked out as the table is built. The lambdas refer to the locals above and
    // must not outlive this test.
    const struct {
        const char* what;
        std::function<std::vector<Page>()> pages;
        QRectF place;
        QString value;
        bool whole; // else cut at the place's edge
    } cases[] = {
        {"45-character name, 2-across labels", [&] { return labels(1, named, 1); },
         labelLine(1, 0, 50), kName45, false},
        {"45-character name, 3-across labels", [&] { return labels(2, named, 1); },
         labelLine(2, 0, 50), kName45, false},
        {"test row, last label of the 3-across row",
         [&] { return labels(2, PlacedLabel::test(), 3); }, labelLine(2, 2, 800), xs, false},
        {"test row, 2-across", [&] { return labels(1, PlacedLabel::test(), 2); },
         labelLine(1, 1, 50), xs, false},
        {"45-character name, plain-paper slips 3-up",
         [&] {
             return one([](T5SlipRun& r) { return FormT5Slip3upPlain::run(r, true); }, wideName);
         },
         QRectF(drawn(T5SlipForms::ThreeUp, "s1-recipient").left(), 260 + 1980,
                drawn(T5SlipForms::ThreeUp, "s1-recipient").width(), 150),
         kName45, true},
        {"45-character name, plain-paper slips 2-up",
         [&] { return one([](T5SlipRun& r) { return FormT5Slip2upPlain::run(r); }, wideName); },
         QRectF(drawn(T5SlipForms::TwoUp, "s1-recipient").left(), 2240,
                drawn(T5SlipForms::TwoUp, "s1-recipient").width(), 150),
         kName45, true},
        {"45-character name, government slips",
         [&] {
             // On government paper the recipient's first line starts at 250 + 650 = 900 from the
             // left and 310 + 1983 = 2293 from the top. The print area's margin is the first
             // number of each sum.
             return one([](T5SlipRun& r) { return FormT5Slip3upGov::run(r, true, {}); }, wideName);
         },
         QRectF(250 + 650, 310 + 1983, 3750, 150), kName45, true},
        {"government test slip, payer line, third position",
         [&] {
             // The third position lies two slips of 4000 further down: 310 + 8000 + 1983 = 10293.
             // From 250 + 4870 = 5120 the line has 8500 - 5120 = 3380 left, so its right edge is
             // the edge of the sheet.
             return one([](T5SlipRun& r) { return FormT5Slip2upGov::run(r, true, {}); }, wideName);
         },
         QRectF(250 + 4870, 310 + 2 * 4000 + 1983, 8500 - 250 - 4870, 150), xs, false},
        {"government test slip, recipient line 6",
         [&] {
             return one([](T5SlipRun& r) { return FormT5Slip2upGov::run(r, true, {}); }, wideName);
         },
         QRectF(250 + 650, 310 + 1983 + 5 * 150, 4870 - 650, 150), xs, false},
        {"summary test page, name", summary, sumBox("SUMNAME"), QString(47, u'X'), true},
        {"summary test page, address", summary, sumBox("SUMADDR_02"), QString(47, u'X'), true},
        {"summary test page, city", summary, sumBox("SUMCITY"), QString(26, u'X'), true},
        {"summary test page, contact", summary, sumBox("L_CONTACTNAME"), QString(26, u'X'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto words = pdf(c.pages());
        // The words of the place's line, wherever they stand across the sheet.
        QStringList line;
        // A word belongs to the line if its middle lies between the top and bottom of the place
        // and it overlaps the place from side to side. A word that crosses an edge is therefore
        // kept, and the checks below then fail on it.
        for (const auto& w : words) {
            // Words before or after the place belong to other boxes of the row.
            if (w.page != 0 || w.box.center().y() < c.place.top() ||
                w.box.center().y() > c.place.bottom() || w.box.right() < c.place.left() - 14 ||
                w.box.left() > c.place.right())
                continue;
            line << w.text;
            // The 14 units of slack match those of the filter above, on either side of the place.
            EXPECT_GE(w.box.left(), c.place.left() - 14) << w.text.toStdString();
            EXPECT_LE(w.box.right(), c.place.right() + 14) << w.text.toStdString();
            // A limit of its own, because the slack could otherwise let a word past the sheet: the
            // payer line of the third position ends at 8500, and 14 more would be 8514.
            EXPECT_LE(w.box.right(), 8500);
        }
        // The PDF gives single words, so joining them with one blank restores the value, whose own
        // words are one blank apart.
        const QString shown = line.join(u' ');
        // A value that must print whole has to match exactly. One that is cut must match from its
        // start, and the length of more than ten characters keeps an empty or nearly empty line
        // from passing, since each text starts with the empty one.
        if (c.whole)
            EXPECT_EQ(shown, c.value);
        else
            EXPECT_TRUE(shown.size() > 10 && c.value.startsWith(shown)) << shown.toStdString();
    }
    EXPECT_TRUE(m_sink.own().empty());
}

// Adds data files to the base fixture, so that slips come from a stored print list as they do when
// an operator prints.
class WidestSlips : public WidestValues {
protected:
    void SetUp() override
    {
        // A skip in the base SetUp returns from that method alone. The lines below still run, but
        // the test body does not.
        WidestValues::SetUp();
        test::resetGlobals(m_work);
        m_d = std::make_unique<DataDictionary>(
            FileNames::of(m_work.path(), m_work.path(), QString()), m_sink);
        ASSERT_TRUE(m_d->payer.open() && m_d->recipient.open() && m_d->printOne45.open());
    }
    std::int32_t payer(const char* name, const std::function<void(Payer&)>& change)
    {
        const std::int32_t id = test::addPayer(*m_d, name);
        // The record is kept as it was read, because update() needs it beside the changed one.
        const Payer read = *m_d->payer.get(id);
        Payer p = read;
        // Five lines and a postal code: the code joins the city line.
        p.SLIPNAME_01 = QString::fromLatin1(name);
        p.SLIPNAME_02 = QStringLiteral("INVESTMENTS");
        p.SLIPADDR_01 = QStringLiteral("9 BAY");
        p.SLIPADDR_02 = QStringLiteral("SUITE 4");
        p.SLIPCITY = QStringLiteral("TORONTO");
        p.SLIPPROV = QStringLiteral("ON");
        p.SLIPPCODE = QStringLiteral("M5J 2N8");
        // Applied after the default lines, so a case can override any of them and leave the rest.
        change(p);
        EXPECT_TRUE(m_d->payer.update(read, p));
        return id;
    }
    void listed(std::int32_t user, std::int32_t payerId, const char* name,
                const std::function<void(Recipient&)>& change)
    {
        const std::int32_t id = test::addRecipient(*m_d, payerId, name, 1, 0);
        const Recipient read = *m_d->recipient.get(id);
        // The new record is built from scratch, not from the one read, so its own id and its
        // payer's id have to be put back. Without them the list row written below would no longer
        // lead to this recipient and payer.
        Recipient r = fullRecipient(QString::fromLatin1(name));
        r.AUTOINC = read.AUTOINC;
        r.PAYERAUTOINC = payerId;
        r.PRINT_T5 = 1;
        // Applied last, so a case has the final say over the defaults.
        change(r);
        EXPECT_TRUE(m_d->recipient.update(read, r));
        m_d->printOne45.primeRecord();
        m_d->printOne45.rec().USER = user;
        m_d->printOne45.rec().TAGNUMBER = static_cast<std::int16_t>(JobT5Slips);
        m_d->printOne45.rec().PAYERAUTOINC = payerId;
        m_d->printOne45.rec().NAME = QString::fromLatin1(name);
        m_d->printOne45.rec().RCPTAUTOINC = id;
        EXPECT_TRUE(m_d->printOne45.insert());
    }

    std::unique_ptr<DataDictionary> m_d;
};

TEST_F(WidestSlips, ASlipWithAValueThatDoesNotFitIsListedBeforePrintingAndLeftOut)
{
    // A generic lambda, so the same one can stand for an unchanged payer and an unchanged
    // recipient.
    const auto none = [](auto&) {};
    // An expected entry reads payer, recipient, then the lines that don't fit, in the language of
    // the case. -12'345'678'901 cents are -123,456,789.01, a digit more than box 24 can hold.
    // Several misfits on one slip share one entry, as in "Box 24, Box 10".
    const struct {
        const char* what;
        std::function<void(Payer&)> payer;
        std::function<void(Recipient&)> recipient;
        bool plain;
        Language language;
        const char* entry; // empty: the slip prints
    } cases[] = {
        {"box 24 below -99,999,999.99", none,
         [](Recipient& r) { r.DVDACTUAL_24 = Money::fromCents(-12'345'678'901); }, true,
         Language::English, "ACME - ANN: Box 24"},
        {"box 24 in French, government forms", none,
         [](Recipient& r) { r.DVDACTUAL_24 = Money::fromCents(-12'345'678'901); }, false,
         Language::French, "ACME - ANN: Case 24"},
        {"box 10 at -999,999,999.99", none,
         [](Recipient& r) { r.DVDACTUAL_10 = Money::fromCents(-99'999'999'999); }, false,
         Language::English, "ACME - ANN: Box 10"},
        {"26-character city and a 10-character postal code on the payer line",
         [](Payer& p) {
             p.SLIPCITY = QStringLiteral("NOTRE-DAME-DE-L'ILE-PERROT");
             p.SLIPPROV = QStringLiteral("NY");
             p.SLIPPCODE = QStringLiteral("12345-6789");
         },
         none, true, Language::English, "ACME - ANN: Payer's name and address, line 5"},
        {"a Quebec city line past the payer box",
         [](Payer& p) {
             p.SLIPCITY = QStringLiteral("SAINT-JEAN-SUR-RICHELIEU");
             p.SLIPPROV = QStringLiteral("QC");
             p.SLIPPCODE = QStringLiteral("J3B 7B5");
         },
         none, true, Language::French, "ACME - ANN: Nom et adresse du payeur, ligne 5"},
        {"both boxes at once", none,
         [](Recipient& r) {
             r.DVDACTUAL_24 = Money::fromCents(-12'345'678'901);
             r.DVDACTUAL_10 = Money::fromCents(-99'999'999'999);
         },
         true, Language::English, "ACME - ANN: Box 24, Box 10"},
        {"a 45-character name fits", none,
         [](Recipient& r) { r.NAME_01 = QStringLiteral("ANN ") + kName45.left(41); }, true,
         Language::English, ""},
        {"a 45-character name fits the government form", none,
         [](Recipient& r) { r.NAME_01 = QStringLiteral("ANN ") + kName45.left(41); }, false,
         Language::English, ""},
    };
    // The data files are shared by all the cases. A new operator number for each one keeps the
    // rows of earlier cases out of the reader's sight.
    std::int32_t user = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is the print list of an operator of its own.
        ++user;
        listed(user, payer("ACME", c.payer), "ANN", c.recipient);
        // Bob's slip fits in each case. It shows that leaving out one slip does not lose the next
        // one.
        listed(user, payer("BAYVIEW", none), "BOB", none);

        T5SlipReader reader(*m_d, user);
        // Whether a value fits is judged for one kind of paper, so the check must be told the same
        // kind as the forms below use.
        const T5SlipCheck check = T5SlipCheck::of(reader, c.plain, c.language);
        const QString entry = QString::fromLatin1(c.entry);
        // The whole list is compared, so an entry for Bob would fail as well as a missing one for
        // Ann.
        EXPECT_EQ(check.unfit, entry.isEmpty() ? QStringList() : QStringList{entry});
        const auto question = check.question(c.language);
        EXPECT_EQ(question.has_value(), !entry.isEmpty());
        if (question) {
            EXPECT_TRUE(question->text.contains(entry));
        }

        // Every report of the forms leaves the slip out; the others print whole.
        const std::function<T5SlipPages(T5SlipRun&)> forms[] = {
            c.plain ? std::function<T5SlipPages(T5SlipRun&)>(
                          [](T5SlipRun& r) { return FormT5Slip2upPlain::run(r); })
                    : [](T5SlipRun& r) { return FormT5Slip2upGov::run(r, false, {}); },
            [&c](T5SlipRun& r) {
                // Together with the two-up form above, this covers both layouts on the paper the
                // check was made for.
                return c.plain ? FormT5Slip3upPlain::run(r, true)
                               : FormT5Slip3upGov::run(r, true, {});
            }};
        for (const auto& form : forms) {
            // Each form reads the list from the start with a reader of its own. The run holds a
            // reference to it, so the reader must be declared first and live until the form has
            // returned.
            T5SlipReader slips(*m_d, user);
            T5SlipRun run;
            run.next = [&slips] { return slips.next(); };
            run.sink = &m_sink;
            run.language = c.language;
            const T5SlipPages out = form(run);
            EXPECT_EQ(out.result, T5SlipPages::Done);
            // The form names the slip without its boxes, so the entry is shorter than the one in
            // the check.
            EXPECT_EQ(out.leftOut, entry.isEmpty() ? QStringList() : QStringList{"ACME - ANN"});
            // A recipient's name line, not a caption's word ("Année").
            const auto named = [&out](const QString& name) {
                // The name must be the whole text or be followed by a blank. The second form is
                // for the 45-character cases, where "ANN " stands before 41 characters of the long
                // name.
                for (const Page& page : out.pages)
                    for (const auto* t : page.texts())
                        if (t->text == name || t->text.startsWith(name + u' '))
                            return true;
                return false;
            };
            const bool ann = named(QStringLiteral("ANN")), bob = named(QStringLiteral("BOB"));
            // Ann prints exactly when the check had nothing against her, so the check and the
            // forms have to agree on what fits.
            EXPECT_EQ(ann, entry.isEmpty());
            EXPECT_TRUE(bob);
        }
    }
    // Leaving out a slip is reported through leftOut and not as a message to the sink.
    EXPECT_TRUE(m_sink.own().empty());
}

TEST(WidestSummary, AContactTelephoneOfElevenDigitsIsRefusedWithItsLine)
{
    T5SummaryValue v;
    v.YEAR = QStringLiteral("2009");
    // Ten digits with a leading 1, eleven in all.
    v.contact.phone = 16045550101;
    const struct {
        T5SummaryForm::Kind kind;
        Language language;
        const char* line;
    } cases[] = {
        {T5SummaryForm::Kind::PlainPaper, Language::English, "person to contact: telephone"},
        {T5SummaryForm::Kind::Government, Language::French,
         "personne avec qui communiquer : téléphone"},
    };
    // misfit() answers with the name of the offending line in the language asked for. The French
    // text holds accented letters, hence fromUtf8().
    for (const auto& c : cases)
        EXPECT_EQ(T5SummaryForm(c.kind).misfit(v, c.language), QString::fromUtf8(c.line));
    // Nothing but the telephone changes, so the refusals above can be put down to its length. A
    // value that fits gives an empty answer.
    v.contact.phone = 6045550101;
    EXPECT_EQ(T5SummaryForm(T5SummaryForm::Kind::PlainPaper).misfit(v, Language::English),
              QString());
}

} // namespace
} // namespace qb
