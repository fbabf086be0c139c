/*
 * Checks and draws one T5 Summary. numbers() pairs each number with its field, picture and line
 * text; misfit() and page() both work from that list, so what is checked is what is drawn. On the
 * government form only the values are written, shifted by the alignment offsets, while plain paper
 * gets the drawing first and the values over it. A caller asks misfit() first, because page()
 * gives no reason when it returns nothing.
 */
#include "printing/summaries/T5SummaryForm.h"

#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"
#include "printing/forms/FormDrawing.h"

namespace qb {

namespace {

// The lines of the totals, in the order of T5SummaryTotals::Box.
constexpr FormLine kTotalLines[T5SummaryTotals::BoxCount] = {
    {u"line 10 - actual amount of other dividends",
     u"ligne 10 - montant réel des autres dividendes"},
    {u"line 11 - taxable amount of other dividends",
     u"ligne 11 - montant imposable des autres dividendes"},
    {u"line 12 - dividend tax credit for other dividends",
     u"ligne 12 - crédit d'impôt pour autres dividendes"},
    {u"line 13 - interest from Canadian sources", u"ligne 13 - intérêts de source canadienne"},
    {u"line 14 - other income from Canadian sources",
     u"ligne 14 - autres revenus de source canadienne"},
    {u"line 15 - foreign income", u"ligne 15 - revenus étrangers"},
    {u"line 16 - foreign tax paid", u"ligne 16 - impôt étranger payé"},
    {u"line 17 - royalties from Canadian sources", u"ligne 17 - redevances de source canadienne"},
    {u"line 18 - capital gains dividends", u"ligne 18 - dividendes sur gains en capital"},
    {u"line 19 - accrued income: annuities", u"ligne 19 - revenus accumulés : rentes"},
    {u"line 24 - actual amount of eligible dividends",
     u"ligne 24 - montant réel des dividendes déterminés"},
    {u"line 25 - taxable amount of eligible dividends",
     u"ligne 25 - montant imposable des dividendes déterminés"},
    {u"line 26 - dividend tax credit for eligible dividends",
     u"ligne 26 - crédit d'impôt pour dividendes déterminés"},
};

// Made on the first call, not at program start, because a QFont needs the application object to
// exist.
const QFont& formFont()
{
    static const QFont font = print::printFont(print::Face::Mono, 10);
    return font;
}

// Static for a second reason: numbers() hands out its address, which has to outlive the list it is
// stored in.
const QFont& largeFont()
{
    static const QFont font = print::printFont(print::Face::Mono, 12);
    return font;
}

} // namespace

const QString T5SummaryForm::Drawing = QStringLiteral(":/forms/T5Sum.svg");

// The order of this list decides which line misfit() names when several numbers do not fit. A
// number added here is both checked and drawn.
std::vector<FormAmount> T5SummaryForm::numbers(const T5SummaryValue& v) const
{
    const bool govt = m_kind == Kind::Government;
    std::vector<FormAmount> out;
    // The year is a number only on the government form, where the picture spaces its digits apart;
    // page() writes it as text on plain paper. Both account pictures have 13 digit places, nine
    // before RZ and four after, so a change to one has to be matched in the other.
    if (govt) {
        out.push_back(
            {"YEAR", "p# # # #p", v.YEAR.toLongLong(), {u"year", u"année"}, &largeFont()});
        out.push_back({"ACCTNUMT5",
                       "p# # # # # # # # # R Z # # # #pB",
                       v.ACCTNUMT5,
                       {u"account number", u"numéro de compte"},
                       &largeFont()});
    } else {
        out.push_back({"ACCTNUMT5",
                       "p##### #### RZ####pB",
                       v.ACCTNUMT5,
                       {u"account number", u"numéro de compte"}});
    }
    // The box index picks the field name, the amount and the line text together, so boxName(),
    // add() and kTotalLines must all keep the order of the Box enum.
    for (int b = 0; b < T5SummaryTotals::BoxCount; ++b) {
        // Interest has a wider box on the government form. Width 17 takes 13 digits with
        // separators, as in 99,999,999,999.99; width 20 takes 15 digits, as in
        // 9,999,999,999,999.99. On plain paper interest has the same width as the others.
        const bool interest = b == T5SummaryTotals::CDNINTEREST;
        out.push_back({T5SummaryTotals::boxName(T5SummaryTotals::Box(b)),
                       govt && interest ? "n20.2B" : "n17.2B", v.totals.amounts[b].cents(),
                       kTotalLines[b]});
    }
    const char* unclaimed = govt ? "n14.2" : "n14.2B";
    out.push_back({"UNCLAIMEDAMOUNTS",
                   unclaimed,
                   v.UNCLAIMEDAMOUNTS.cents(),
                   {u"unclaimed amounts", u"montants non réclamés"}});
    out.push_back({"UNCLAIMEDTAX",
                   unclaimed,
                   v.UNCLAIMEDTAX.cents(),
                   {u"tax on unclaimed amounts", u"impôt sur les montants non réclamés"}});
    out.push_back({"TOTSLIPSFILED",
                   "N7",
                   v.totals.slips,
                   {u"total number of T5 slips filed", u"nombre total de feuillets T5"}});
    // A telephone number with a digit too many is refused, never printed short of one.
    out.push_back(
        {"L_CONTACTPHONE",
         govt ? "P###    ###-####PB" : "P(###) ###-####PB",
         v.contact.phone,
         {u"person to contact: telephone", u"personne avec qui communiquer : téléphone"}});
    return out;
}

QString T5SummaryForm::misfit(const T5SummaryValue& v, Language language) const
{
    // Held in a variable because firstMisfit() returns a pointer to one of its entries, which is
    // read on the next line.
    const std::vector<FormAmount> all = numbers(v);
    const FormAmount* m = firstMisfit(all, FormDrawing::of(Drawing), formFont());
    return m ? m->line.in(language) : QString();
}

std::optional<print::Page> T5SummaryForm::page(const T5SummaryValue& v, MessageSink& sink,
                                               Language language) const
{
    using namespace print;
    const bool govt = m_kind == Kind::Government;
    Page page;
    // The government form is preprinted where our drawing stands on plain paper.
    PageArea area(page, DrawingAt + QPoint(m_offsets.x, m_offsets.y), sink, language);
    FormFields f(area, FormDrawing::of(Drawing), formFont());
    // Drawn before any value so that the values lie on top. The year is cut to its first four
    // characters here; on the government form it comes with the numbers instead.
    if (!govt) {
        f.drawing();
        f.text("YEAR", v.YEAR.left(4));
    }
    f.mark("ADDITIONAL", v.additional);
    f.text("SUMNAME", v.SUMNAME);
    f.text("SUMADDR_01", v.SUMADDR_01);
    f.text("SUMADDR_02", v.SUMADDR_02);
    f.text("SUMCITY", v.SUMCITY);
    f.text("SUMPROV", v.SUMPROV);
    f.text("SUMPCODE", v.SUMPCODE);
    f.mark("FILEDBEFOREYES", v.filedBefore);
    // YES and NO exclude each other for a real payer: filedBefore marks YES alone, its absence NO
    // alone. The test page sets allMarks to show both, and the language pair below works the same
    // way.
    f.mark("FILEDBEFORENO", !v.filedBefore || v.allMarks);
    f.mark("ENGLISH", !v.french || v.allMarks);
    f.mark("FRENCH", v.french);
    // A number that does not fit does not stop the drawing: the remaining fields are still
    // written, and the whole page is dropped at the end.
    const bool whole = f.amounts(numbers(v));
    f.text("L_CONTACTNAME", v.contact.name);
    f.text("L_CERTIFYTITLE", v.contact.title);
    f.text("L_REPORTDATE", v.reportDate);
    if (!whole)
        return std::nullopt;
    return page;
}

} // namespace qb
