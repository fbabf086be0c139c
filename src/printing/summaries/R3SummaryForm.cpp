/*
 * Lays out one RL-3 summary page: the drawing and the logo first, then texts, address blocks and
 * numbers over them. numbers() is the one list behind both misfit() and page(), so the check
 * measures the very numbers that are printed, as long as both keep the same drawing and font. The
 * form's language comes from the value's `french` flag, while the `language` argument serves the
 * messages to the user. Internet filers also get the transmitter's details.
 */
#include "printing/summaries/R3SummaryForm.h"

#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"
#include "printing/forms/FormDrawing.h"

#include <optional>

namespace qb {
namespace {

// The transmitter's Quebec enterprise number is text: a number prints through its picture,
// anything else as it stands.
std::optional<std::int64_t> enterpriseNumber(const Transmitter& t)
{
    bool numeric = false;
    // Blanks around the digits are dropped and all the rest must be a number: " 1234567890 " gives
    // 1234567890, while "1234-56", an empty text or a number beyond 64 bits gives nullopt.
    const std::int64_t number = t.QUEENTERPRISENUM.trimmed().toLongLong(&numeric);
    return numeric ? std::optional(number) : std::nullopt;
}

} // namespace

// Both drawings are asked for the same box names, so a box renamed in one must be renamed in the
// other.
const QString R3SummaryForm::DrawingEnglish = QStringLiteral(":/forms/R3SumE.svg");
const QString R3SummaryForm::DrawingFrench = QStringLiteral(":/forms/R3SumF.svg");
const QString R3SummaryForm::Logo = QStringLiteral(":/forms/R3SumLogo.svg");

// The order of the list decides which misfit the user hears of first. Amounts go in as whole
// cents: 1,234.56 is 123456 units.
std::vector<FormAmount> R3SummaryForm::numbers(const R3SummaryValue& v)
{
    // The boxes of the totals, in the order of R3SummaryTotals::Box.
    static constexpr FormLine totals[R3SummaryTotals::BoxCount] = {
        {u"box A1 - actual amount of eligible dividends",
         u"case A1 - montant réel des dividendes déterminés"},
        {u"box A2 - actual amount of ordinary dividends",
         u"case A2 - montant réel des dividendes ordinaires"},
        {u"box B - taxable amount of dividends", u"case B - montant imposable des dividendes"},
        {u"box C - dividend tax credit", u"case C - crédit d'impôt pour dividendes"},
        {u"box D - interest from Canadian sources", u"case D - intérêts de source canadienne"},
        {u"box E - other income from Canadian sources",
         u"case E - autres revenus de source canadienne"},
        {u"box F - gross foreign income", u"case F - revenus bruts de source étrangère"},
        {u"box G - foreign income tax", u"case G - impôt étranger sur le revenu"},
        {u"box H - royalties from Canadian sources", u"case H - redevances de source canadienne"},
        {u"box I - capital gains dividends", u"case I - dividendes sur gains en capital"},
        {u"box J - accrued interest on annuities", u"case J - intérêts accumulés sur rentes"},
    };
    std::vector<FormAmount> out;
    out.push_back({"PYR_QUEIDENTIFIER",
                   "P########## RS ####PB",
                   v.QUEIDENTIFIER,
                   {u"identification number", u"numéro d'identification"}});
    out.push_back({"PYR_QUEENTERPRISENUM",
                   "P### ### ####PB",
                   v.QUEENTERPRISENUM,
                   {u"Quebec enterprise number", u"numéro d'entreprise du Québec"}});
    // The enum value picks the box name, the amount and the caption alike: 4 is CDNINTEREST,
    // captioned as box D. A new box must take the same place in `totals`, or a misfit would name
    // the wrong line.
    for (int b = 0; b < R3SummaryTotals::BoxCount; ++b)
        out.push_back({R3SummaryTotals::boxName(R3SummaryTotals::Box(b)), "n14.2B",
                       v.totals.amounts[b].cents(), totals[b]});
    // The sum can outgrow its box even when each amount in it fits, so it is measured as a number
    // of its own.
    out.push_back({"TOTBOXESAJ",
                   "n14.2",
                   v.totals.boxesAJ().cents(),
                   {u"total of boxes A to J", u"total des cases A à J"}});
    out.push_back({"PYR_QUENOTFILED",
                   "n14.2B",
                   v.QUENOTFILED.cents(),
                   {u"amounts for which no RL-3 was filed", u"montants sans relevé 3"}});
    out.push_back({"TOTINVINC",
                   "n14.2",
                   v.investmentIncome.cents(),
                   {u"total investment income", u"total des revenus de placement"}});
    out.push_back({"PYR_UNCLAIMEDAMOUNTS",
                   "n14.2B",
                   v.UNCLAIMEDAMOUNTS.cents(),
                   {u"unclaimed amounts", u"montants non réclamés"}});
    out.push_back({"PYR_QUEUNCLAIMEDTAX",
                   "n14.2B",
                   v.QUEUNCLAIMEDTAX.cents(),
                   {u"tax on unclaimed amounts", u"impôt sur montants non réclamés"}});
    // The count goes into one of two boxes, and the other stays empty.
    out.push_back({v.internet ? "TOTSLIPSFILED_3" : "TOTSLIPSFILED",
                   "N7",
                   v.totals.slips,
                   {u"number of RL-3 slips", u"nombre de relevés 3"}});
    const FormLine phone{u"person to contact: telephone",
                         u"personne avec qui communiquer : téléphone"};
    // One telephone number fills two boxes, each with its own picture; they share a caption, so a
    // misfit in either reads the same to the user.
    out.push_back({"L_CONTACTPHONE", "P(###)  ###-####PB", v.contact.phone, phone});
    out.push_back({"L_CONTACTPHONE_2", "P(###) ###-####PB", v.contact.phone, phone});
    // For other filers the transmitter's numbers are neither measured nor printed, so one that
    // does not fit cannot stop their summary.
    if (!v.internet)
        return out;
    const Transmitter& t = v.transmitter;
    out.push_back(
        {"TRA_QUEIDENTIFIER",
         "P########## RS ####PB",
         t.QUEIDENTIFIER,
         {u"transmitter: identification number", u"transmetteur : numéro d'identification"}});
    // An enterprise number that is not numeric is left out of the list, so misfit() does not
    // measure it; page() writes it into the same box as text.
    if (const auto enterprise = enterpriseNumber(t))
        out.push_back({"TRA_QUEENTERPRISENUM",
                       "P### ### ####PB",
                       *enterprise,
                       {u"transmitter: Quebec enterprise number",
                        u"transmetteur : numéro d'entreprise du Québec"}});
    out.push_back({"TRA_QUENPNUMBER",
                   "P######PB",
                   t.QUENPNUMBER,
                   {u"transmitter: NP number", u"transmetteur : numéro NP"}});
    out.push_back(
        {"TRA_ACCTGPHONE",
         "P(###) ###-####PB",
         t.ACCTGPHONE,
         {u"transmitter: accounting telephone", u"transmetteur : téléphone comptabilité"}});
    return out;
}

QString R3SummaryForm::misfit(const R3SummaryValue& v, Language language) const
{
    const std::vector<FormAmount> all = numbers(v);
    // `m` points into `all`, which is why the list is a named local: it must live until the
    // caption has been copied out.
    const FormAmount* m =
        firstMisfit(all, FormDrawing::of(v.french ? DrawingFrench : DrawingEnglish),
                    print::printFont(print::Face::Mono, 12));
    return m ? m->line.in(language) : QString();
}

std::optional<print::Page> R3SummaryForm::page(const R3SummaryValue& v, MessageSink& sink,
                                               Language language) const
{
    using namespace print;
    Page page;
    PageArea area(page, DrawingAt, sink, language);
    const FormDrawing& boxes = FormDrawing::of(v.french ? DrawingFrench : DrawingEnglish);
    FormFields f(area, boxes, printFont(Face::Mono, 12));
    f.drawing();
    // The logo is a drawing of its own, so it gets a second area on the same page, with the corner
    // of LogoBox as its origin. No values go into it, and the font only fills the constructor's
    // argument.
    PageArea logo(page, LogoBox.topLeft(), sink, language);
    FormFields(logo, FormDrawing::of(Logo), printFont(Face::Sans, 10)).drawing();
    f.text("PYR_YEAR", v.YEAR);
    f.text("L_SUMMARYTYPE", v.summaryType);
    f.text("PYR_QUEBRANCHNUMBER", v.QUEBRANCHNUMBER);
    // A second name line stands under the first only when there are two.
    const int firstX = boxes.box(QStringLiteral("L_PAYERNAME01")).left() + 50;
    // This replaces the usual inset of the box: with L_PAYERNAME02 starting at 400, the address
    // and city lines start at 500.
    const int restX = boxes.box(QStringLiteral("L_PAYERNAME02")).left() + 100;
    static const char* const payerBlock[5] = {"L_PAYERNAME01", "L_PAYERNAME02", "L_PAYERADDR01",
                                              "L_PAYERADDR02", "L_PAYERCITYPROV"};
    f.block(payerBlock, v.payerName, v.payerAddress, v.payerCityProv, firstX, restX);
    f.text("PYR_SLIPPCODE", v.SLIPPCODE);
    const bool whole = f.amounts(numbers(v));
    f.text("L_CONTACTNAME", v.contact.name);
    f.text("L_CERTIFYTITLE", v.contact.title);
    f.text("L_REPORTDATE", v.reportDate);
    // A page that lacks a number is dropped whole, along with the texts already placed on it.
    if (!whole)
        return std::nullopt;
    if (!v.internet)
        return page;
    const Transmitter& t = v.transmitter;
    // The counterpart of the test in numbers(): the box is filled either there or here, so the two
    // conditions must stay opposite.
    if (!enterpriseNumber(t))
        f.text("TRA_QUEENTERPRISENUM", t.QUEENTERPRISENUM);
    static const char* const transBlock[5] = {"L_TRANSNAME01", "L_TRANSNAME02", "L_TRANSADDR01",
                                              "L_TRANSADDR02", "L_TRANSCITYPROV"};
    // `restX` still comes from the payer's block, so the address lines of both blocks start in the
    // same column; only the first position is taken from the transmitter's own box.
    f.block(transBlock, v.transName, v.transAddress, v.transCityProv,
            boxes.box(QStringLiteral("L_TRANSNAME01")).left() + 50, restX);
    f.text("TRA_POSTCODE", t.POSTCODE);
    f.text("TRA_ACCTGNAME", t.ACCTGNAME);
    return page;
}

} // namespace qb
