#include "printing/summaries/T5SummaryForm.h"

#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"
#include "printing/forms/FormDrawing.h"

namespace qb {

const QString T5SummaryForm::Drawing = QStringLiteral(":/forms/T5Sum.svg");

std::vector<FormAmount> T5SummaryForm::amounts(const T5SummaryValue& v) const
{
    const bool govt = m_kind == Kind::Government;
    std::vector<FormAmount> out;
    for (int b = 0; b < T5SummaryTotals::BoxCount; ++b) {
        const bool interest = b == T5SummaryTotals::CDNINTEREST;
        out.push_back({T5SummaryTotals::boxName(T5SummaryTotals::Box(b)),
                       govt && interest ? "n20.2B" : "n17.2B", v.totals.amounts[b].cents()});
    }
    const char* unclaimed = govt ? "n14.2" : "n14.2B";
    out.push_back({"UNCLAIMEDAMOUNTS", unclaimed, v.UNCLAIMEDAMOUNTS.cents()});
    out.push_back({"UNCLAIMEDTAX", unclaimed, v.UNCLAIMEDTAX.cents()});
    out.push_back({"TOTSLIPSFILED", "N7", v.totals.slips});
    return out;
}

QString T5SummaryForm::misfit(const T5SummaryValue& v) const
{
    return firstMisfit(amounts(v));
}

print::Page T5SummaryForm::page(const T5SummaryValue& v, MessageSink& sink, Language language) const
{
    using namespace print;
    const bool govt = m_kind == Kind::Government;
    Page page;
    // The government form is preprinted where our drawing stands on plain paper.
    PageArea area(page, DrawingAt + QPoint(m_offsets.x, m_offsets.y), sink, language);
    FormFields f(area, FormDrawing::of(Drawing), printFont(Face::Mono, 10));
    if (!govt)
        f.drawing();
    const QFont large = printFont(Face::Mono, 12);
    if (govt) {
        f.number("YEAR", "p# # # #p", v.YEAR.toLongLong(), large);
        f.number("ACCTNUMT5", "p# # # # # # # # # R Z # # # #pB", v.ACCTNUMT5, large);
    } else {
        f.text("YEAR", v.YEAR.left(4));
        f.number("ACCTNUMT5", "p##### #### RZ####pB", v.ACCTNUMT5);
    }
    f.mark("ADDITIONAL", v.additional);
    f.text("SUMNAME", v.SUMNAME);
    f.text("SUMADDR_01", v.SUMADDR_01);
    f.text("SUMADDR_02", v.SUMADDR_02);
    f.text("SUMCITY", v.SUMCITY);
    f.text("SUMPROV", v.SUMPROV);
    f.text("SUMPCODE", v.SUMPCODE);
    f.mark("FILEDBEFOREYES", v.filedBefore);
    f.mark("FILEDBEFORENO", !v.filedBefore || v.allMarks);
    f.mark("ENGLISH", !v.french || v.allMarks);
    f.mark("FRENCH", v.french);
    f.amounts(amounts(v));
    f.text("L_CONTACTNAME", v.contact.name);
    f.number("L_CONTACTPHONE", govt ? "P###    ###-####PB" : "P(###) ###-####PB", v.contact.phone);
    f.text("L_CERTIFYTITLE", v.contact.title);
    f.text("L_REPORTDATE", v.reportDate);
    return page;
}

} // namespace qb
