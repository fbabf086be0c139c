/*
 * Each call changes the payer it is given and nothing else; the caller runs it once per accepted
 * line and shows the result.
 */
#include "records/payers/CopySlipToSummary.h"

#include "platform/Text.h"

namespace qb {

namespace {

void fillIfBlank(QString& summary, const QString& slip)
{
    if (isBlank(summary))
        summary = slip;
}

int sumNameWidth()
{
    const TableInfo& t = Payer::layout().info();
    return t.fields[t.fieldIndex("SUMNAME")].width;
}

} // namespace

void copySlipLineToSummary(Payer& p, SlipLine accepted)
{
    switch (accepted) {
    case SlipLine::Name1:
        fillIfBlank(p.SUMNAME, p.SLIPNAME_01);
        break;
    // "North" with "Branch" gives "North Branch". Once joined, the name differs from the first
    // line, so a second line accepted later is not added again. Trimming after the cut drops a
    // blank left at the end.
    case SlipLine::Name2:
        if (rightTrimmed(p.SUMNAME) == rightTrimmed(p.SLIPNAME_01))
            p.SUMNAME =
                rightTrimmed((rightTrimmed(p.SUMNAME) + u' ' + p.SLIPNAME_02).left(sumNameWidth()));
        break;
    case SlipLine::Address1:
        fillIfBlank(p.SUMADDR_01, p.SLIPADDR_01);
        break;
    case SlipLine::Address2:
        fillIfBlank(p.SUMADDR_02, p.SLIPADDR_02);
        break;
    case SlipLine::City:
        fillIfBlank(p.SUMCITY, p.SLIPCITY);
        break;
    case SlipLine::PostalCode:
        fillIfBlank(p.SUMPCODE, p.SLIPPCODE);
        break;
    }
}

void copySlipProvinceToSummary(Payer& p)
{
    p.SUMPROV = p.SLIPPROV;
    p.PDL_SUMPROV = p.PDL_SLIPPROV;
    p.SUMCOUNTRY_CODE = p.SLIPCOUNTRY_CODE;
    p.PDL_SUMCOUNTRY = p.PDL_SLIPCOUNTRY;
}

} // namespace qb
