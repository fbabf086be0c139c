#include "printing/summaries/R3SummaryForm.h"

#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"
#include "printing/forms/FormDrawing.h"

namespace qb {

const QString R3SummaryForm::DrawingEnglish = QStringLiteral(":/forms/R3SumE.svg");
const QString R3SummaryForm::DrawingFrench = QStringLiteral(":/forms/R3SumF.svg");
const QString R3SummaryForm::Logo = QStringLiteral(":/forms/R3SumLogo.svg");

std::vector<FormAmount> R3SummaryForm::amounts(const R3SummaryValue& v)
{
    std::vector<FormAmount> out;
    for (int b = 0; b < R3SummaryTotals::BoxCount; ++b)
        out.push_back({R3SummaryTotals::boxName(R3SummaryTotals::Box(b)), "n14.2B",
                       v.totals.amounts[b].cents()});
    out.push_back({"TOTBOXESAJ", "n14.2", v.totals.boxesAJ().cents()});
    out.push_back({"PYR_QUENOTFILED", "n14.2B", v.QUENOTFILED.cents()});
    out.push_back({"TOTINVINC", "n14.2", v.investmentIncome.cents()});
    out.push_back({"PYR_UNCLAIMEDAMOUNTS", "n14.2B", v.UNCLAIMEDAMOUNTS.cents()});
    out.push_back({"PYR_QUEUNCLAIMEDTAX", "n14.2B", v.QUEUNCLAIMEDTAX.cents()});
    out.push_back({v.internet ? "TOTSLIPSFILED_3" : "TOTSLIPSFILED", "N7", v.totals.slips});
    return out;
}

QString R3SummaryForm::misfit(const R3SummaryValue& v) const
{
    return firstMisfit(amounts(v));
}

print::Page R3SummaryForm::page(const R3SummaryValue& v, MessageSink& sink, Language language) const
{
    using namespace print;
    Page page;
    PageArea area(page, DrawingAt, sink, language);
    const FormDrawing& boxes = FormDrawing::of(v.french ? DrawingFrench : DrawingEnglish);
    FormFields f(area, boxes, printFont(Face::Mono, 12));
    f.drawing();
    PageArea logo(page, LogoBox.topLeft(), sink, language);
    FormFields(logo, FormDrawing::of(Logo), printFont(Face::Sans, 10)).drawing();
    f.text("PYR_YEAR", v.YEAR);
    f.text("L_SUMMARYTYPE", v.summaryType);
    f.number("PYR_QUEIDENTIFIER", "P########## RS ####PB", v.QUEIDENTIFIER);
    f.number("PYR_QUEENTERPRISENUM", "P### ### ####PB", v.QUEENTERPRISENUM);
    f.text("PYR_QUEBRANCHNUMBER", v.QUEBRANCHNUMBER);
    // A second name line stands under the first only when there are two.
    const int firstX = boxes.box(QStringLiteral("L_PAYERNAME01")).left() + 50;
    const int restX = boxes.box(QStringLiteral("L_PAYERNAME02")).left() + 100;
    static const char* const payerBlock[5] = {"L_PAYERNAME01", "L_PAYERNAME02", "L_PAYERADDR01",
                                              "L_PAYERADDR02", "L_PAYERCITYPROV"};
    f.block(payerBlock, v.payerName, v.payerAddress, v.payerCityProv, firstX, restX);
    f.text("PYR_SLIPPCODE", v.SLIPPCODE);
    f.amounts(amounts(v));
    f.text("L_CONTACTNAME", v.contact.name);
    f.number("L_CONTACTPHONE", "P(###)  ###-####PB", v.contact.phone);
    f.number("L_CONTACTPHONE_2", "P(###) ###-####PB", v.contact.phone);
    f.text("L_CERTIFYTITLE", v.contact.title);
    f.text("L_REPORTDATE", v.reportDate);
    if (!v.internet)
        return page;
    const Transmitter& t = v.transmitter;
    f.number("TRA_QUEIDENTIFIER", "P########## RS ####PB", t.QUEIDENTIFIER);
    bool numeric = false;
    const std::int64_t enterprise = t.QUEENTERPRISENUM.trimmed().toLongLong(&numeric);
    if (numeric)
        f.number("TRA_QUEENTERPRISENUM", "P### ### ####PB", enterprise);
    else
        f.text("TRA_QUEENTERPRISENUM", t.QUEENTERPRISENUM);
    f.number("TRA_QUENPNUMBER", "P######PB", t.QUENPNUMBER);
    static const char* const transBlock[5] = {"L_TRANSNAME01", "L_TRANSNAME02", "L_TRANSADDR01",
                                              "L_TRANSADDR02", "L_TRANSCITYPROV"};
    f.block(transBlock, v.transName, v.transAddress, v.transCityProv,
            boxes.box(QStringLiteral("L_TRANSNAME01")).left() + 50, restX);
    f.text("TRA_POSTCODE", t.POSTCODE);
    f.text("TRA_ACCTGNAME", t.ACCTGNAME);
    f.number("TRA_ACCTGPHONE", "P(###) ###-####PB", t.ACCTGPHONE);
    return page;
}

} // namespace qb
