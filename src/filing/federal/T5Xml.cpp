/*
 * Turns the three intermediate record types into the elements of the submission XML, through a
 * writer that the caller owns. The calls must follow the nesting: header() leaves Submission open,
 * a payer's first slip() opens Return and T5, summary() closes both, and end() closes Submission.
 * Each method stops at the first element the writer refuses and returns false, and the caller
 * finds the error in the writer. Elements open at that point stay unclosed, so the partial output
 * has to be dropped.
 */
#include "filing/federal/T5Xml.h"

namespace qb {

namespace {

using namespace Qt::StringLiterals;
using Presence = XmlLineWriter::Presence;
using Sign = XmlLineWriter::Sign;
constexpr Presence Req = Presence::Required;
constexpr Presence Opt = Presence::Optional;

// Writes the leaves and amounts of one record, naming each field for the errors.
class Elements {
public:
    Elements(XmlLineWriter& w, const char16_t* prefix) : m_w(w), m_prefix(prefix) {}

    // The source is set before the write, so that a refused value is reported by its record and
    // field, such as SLIP and SURNAME_1, and not just by its XML name.
    bool leaf(int level, QStringView name, const char16_t* field, QStringView value, Presence p)
    {
        m_w.setSource(m_prefix, field);
        return m_w.leaf(level, name, value, p);
    }
    // Only the fields ending in _24, _25 and _26 are passed as Signed, in slips and summaries
    // alike; the other amounts take the Unsigned default.
    bool amount(int level, QStringView name, const char16_t* field, Money value,
                Sign sign = Sign::Unsigned)
    {
        m_w.setSource(m_prefix, field);
        return m_w.amount(level, name, value, sign);
    }
    // The area code and "555-1234" of a ten-digit telephone number.
    bool phone(int level, const char16_t* field, std::int64_t phone)
    {
        // The number is stored as an integer and has lost its leading zeros; padding puts them
        // back so that the three cuts fall in the right places. 6045551234 gives "604" and
        // "555-1234", while 5551234 becomes "0005551234" and gives "000" and "555-1234".
        const QString digits = QString::number(phone).rightJustified(10, u'0');
        return leaf(level, u"cntc_area_cd"_s, field, QStringView(digits).first(3), Req) &&
               leaf(level, u"cntc_phn_nbr"_s, field, digits.mid(3, 3) + u'-' + digits.mid(6, 4),
                    Req);
    }

private:
    // Neither the writer nor the prefix is copied, so both must outlive this object; the prefixes
    // used below are string literals.
    XmlLineWriter& m_w;
    const char16_t* m_prefix;
};

// Pads but never cuts: digits(12, 6) is "000012", while a number longer than `width` keeps all its
// digits. A Required element made from 0 therefore still has text, such as "000000000" for a SIN_1
// of 0.
QString digits(std::int64_t n, int width)
{
    return QString::number(n).rightJustified(width, u'0');
}

} // namespace

// Must be the first call on the output, and made once, because it writes the XML declaration and
// the root's start tag. `submissionRef` is passed in because it is made from the name of the
// filing file and is not read from the record.
bool T5Xml::header(XmlLineWriter& w, const RctDataT5& r, QStringView submissionRef)
{
    Elements e(w, u"RCT");
    w.setSource(nullptr, nullptr);
    // The two parts are stored apart and joined here: "AB" and 1234 give "AB001234". The name
    // TRANSMITTERID below only labels the joined value for errors.
    const QString transmitter = r.TRANSMITTERALPHA + digits(r.TRANSMITTERNUMERIC, 6);
    // The start tag of Submission carries attributes and runs over two raw lines; its closing tag
    // comes from end(), after the last payer. T619, in contrast, is opened and closed within this
    // chain.
    return w.rawLine(0, u"<?xml version=\"1.0\" encoding=\"Windows-1252\"?>") &&
           w.rawLine(0, u"<Submission xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"") &&
           w.rawLine(0, u"xsi:noNamespaceSchemaLocation=\"layout-topologie.xsd\">") &&
           w.open(3, u"T619"_s) &&
           e.leaf(6, u"sbmt_ref_id"_s, u"SBMT_REF_ID", submissionRef, Req) &&
           e.leaf(6, u"rpt_tcd"_s, u"FEDDATATYPE", r.FEDDATATYPE, Req) &&
           e.leaf(6, u"trnmtr_nbr"_s, u"TRANSMITTERID", transmitter, Req) &&
           e.leaf(6, u"trnmtr_tcd"_s, u"FEDTRANSMITTERTYPE", QString::number(r.FEDTRANSMITTERTYPE),
                  Req) &&
           e.leaf(6, u"summ_cnt"_s, u"SUMMARYCOUNT", digits(r.SUMMARYCOUNT, 6), Req) &&
           e.leaf(6, u"lang_cd"_s, u"LANGCODE", r.LANGCODE, Req) && w.open(6, u"TRNMTR_NM"_s) &&
           e.leaf(9, u"l1_nm"_s, u"NAME01", r.NAME01, Req) &&
           e.leaf(9, u"l2_nm"_s, u"NAME02", r.NAME02, Opt) && w.close(6, u"TRNMTR_NM"_s) &&
           w.open(6, u"TRNMTR_ADDR"_s) && e.leaf(9, u"addr_l1_txt"_s, u"ADDR01", r.ADDR01, Opt) &&
           e.leaf(9, u"addr_l2_txt"_s, u"ADDR02", r.ADDR02, Opt) &&
           e.leaf(9, u"cty_nm"_s, u"CITY", r.CITY, Opt) &&
           e.leaf(9, u"prov_cd"_s, u"PROV", r.PROV, Opt) &&
           e.leaf(9, u"cntry_cd"_s, u"COUNTRY_CODE", r.COUNTRY_CODE, Opt) &&
           e.leaf(9, u"pstl_cd"_s, u"POSTCODE", r.POSTCODE, Opt) && w.close(6, u"TRNMTR_ADDR"_s) &&
           w.open(6, u"CNTC"_s) && e.leaf(9, u"cntc_nm"_s, u"TECHNAME", r.TECHNAME, Req) &&
           e.phone(9, u"TECHPHONE", r.TECHPHONE) && w.close(6, u"CNTC"_s) && w.close(3, u"T619"_s);
}

// `openReturn` must be true for exactly the first slip after the header or after a summary. A
// second true would nest a Return inside the open one, and a missing one would leave summary()
// closing elements that were never opened. The caller has to track this, since slips may be
// written in pieces by separate writers.
bool T5Xml::slip(XmlLineWriter& w, const RctSlipsT5& s, bool openReturn)
{
    Elements e(w, u"SLIP");
    // The writer is shared by successive records, so the field named last by the previous one is
    // cleared before the opening tags are written.
    w.setSource(nullptr, nullptr);
    if (openReturn && !(w.open(3, u"Return"_s) && w.open(6, u"T5"_s)))
        return false;
    // toInt() gives 0 for text that is not a number, so a blank or unreadable type takes the
    // branch for types below 3.
    const int type = s.RCPTTYPE.toInt();
    bool ok = w.open(9, u"T5Slip"_s);
    if (ok && type < 3)
        ok = w.open(12, u"RCPNT_NM"_s) && e.leaf(15, u"snm"_s, u"SURNAME_1", s.SURNAME_1, Req) &&
             e.leaf(15, u"gvn_nm"_s, u"GIVEN_1", s.GIVEN_1, Opt) &&
             e.leaf(15, u"init"_s, u"INITIAL_1", s.INITIAL_1, Opt) && w.close(12, u"RCPNT_NM"_s);
    // Type 2 gets this block in addition to the one above, so two names are written. All its parts
    // are Optional, unlike the first surname.
    if (ok && type == 2)
        ok = w.open(12, u"SEC_RCPNT_NM"_s) &&
             e.leaf(15, u"sec_snm"_s, u"SURNAME_2", s.SURNAME_2, Opt) &&
             e.leaf(15, u"sec_gvn_nm"_s, u"GIVEN_2", s.GIVEN_2, Opt) &&
             e.leaf(15, u"sec_init"_s, u"INITIAL_2", s.INITIAL_2, Opt) &&
             w.close(12, u"SEC_RCPNT_NM"_s);
    // Types above 2 get a business name in place of the personal one: "2" writes RCPNT_NM and
    // SEC_RCPNT_NM, "3" writes only BUS_NM.
    if (ok && type > 2)
        ok = w.open(12, u"BUS_NM"_s) && e.leaf(15, u"l1_nm"_s, u"NAME_01", s.NAME_01, Req) &&
             e.leaf(15, u"l2_nm"_s, u"NAME_02", s.NAME_02, Opt) && w.close(12, u"BUS_NM"_s);
    // Both identifying numbers are written whatever the type, as nine zeros where the record holds
    // 0. If a name block failed, `ok` keeps the rest from being written. The RESOURCE amount is a
    // default Money and not a field of the slip, though the summary takes its own RESOURCE from
    // the record.
    return ok && e.leaf(12, u"sin"_s, u"SIN_1", digits(s.SIN_1, 9), Req) &&
           e.leaf(12, u"sbrn_root"_s, u"BUSNUM_1", digits(s.BUSNUM_1, 9), Req) &&
           w.open(12, u"RCPNT_ADDR"_s) &&
           e.leaf(15, u"addr_l1_txt"_s, u"ADDR_01", s.ADDR_01, Opt) &&
           e.leaf(15, u"addr_l2_txt"_s, u"ADDR_02", s.ADDR_02, Opt) &&
           e.leaf(15, u"cty_nm"_s, u"CITY", s.CITY, Opt) &&
           e.leaf(15, u"prov_cd"_s, u"PROV", s.PROV, Opt) &&
           e.leaf(15, u"cntry_cd"_s, u"COUNTRY_CODE", s.COUNTRY_CODE, Opt) &&
           e.leaf(15, u"pstl_cd"_s, u"PCODE", s.PCODE, Opt) && w.close(12, u"RCPNT_ADDR"_s) &&
           e.leaf(12, u"bn"_s, u"PAYERACCTNUMT5", s.PAYERACCTNUMT5, Req) &&
           e.leaf(12, u"rcpnt_fi_br_nbr"_s, u"BANKTRANSIT", s.BANKTRANSIT, Req) &&
           e.leaf(12, u"rcpnt_fi_acct_nbr"_s, u"BANKACCOUNT", s.BANKACCOUNT, Req) &&
           e.leaf(12, u"rpt_tcd"_s, u"REPORTCODE", s.REPORTCODE, Req) &&
           e.leaf(12, u"rcpnt_tcd"_s, u"RCPTTYPE", s.RCPTTYPE, Req) &&
           e.leaf(12, u"fgn_crcy_ind"_s, u"PAYERCURRENCY_CODE", s.PAYERCURRENCY_CODE, Opt) &&
           w.open(12, u"T5_AMT"_s) &&
           e.amount(15, u"actl_dvnd_amt"_s, u"DVDACTUAL_10", s.DVDACTUAL_10) &&
           e.amount(15, u"tx_dvnd_amt"_s, u"DVDTAXABLE_11", s.DVDTAXABLE_11) &&
           e.amount(15, u"dvnd_tx_cr_amt"_s, u"FEDDVDTAXCR_12", s.FEDDVDTAXCR_12) &&
           e.amount(15, u"cdn_int_amt"_s, u"CDNINTEREST", s.CDNINTEREST) &&
           e.amount(15, u"oth_cdn_incamt"_s, u"CDNOTHERINC", s.CDNOTHERINC) &&
           e.amount(15, u"fgn_incamt"_s, u"FOREIGNGROSS", s.FOREIGNGROSS) &&
           e.amount(15, u"fgn_tx_pay_amt"_s, u"FOREIGNTAX", s.FOREIGNTAX) &&
           e.amount(15, u"cdn_royl_amt"_s, u"CDNROYALTY", s.CDNROYALTY) &&
           e.amount(15, u"cgain_dvnd_amt"_s, u"CAPGAINS", s.CAPGAINS) &&
           e.amount(15, u"acr_annty_amt"_s, u"ANNUITIES", s.ANNUITIES) &&
           e.amount(15, u"rsrc_alwnc_amt"_s, u"RESOURCE", Money()) &&
           e.amount(15, u"actl_elg_dvamt"_s, u"DVDACTUAL_24", s.DVDACTUAL_24, Sign::Signed) &&
           e.amount(15, u"tx_elg_dvnd_pamt"_s, u"DVDTAXABLE_25", s.DVDTAXABLE_25, Sign::Signed) &&
           e.amount(15, u"enhn_dvtc_amt"_s, u"FEDDVDTAXCR_26", s.FEDDVDTAXCR_26, Sign::Signed) &&
           w.close(12, u"T5_AMT"_s) && w.close(9, u"T5Slip"_s);
}

// Closes the T5 and Return that the payer's first slip opened, so at least one slip must come
// before it, and the next slip must open a new Return.
bool T5Xml::summary(XmlLineWriter& w, const RctSumsT5& s)
{
    Elements e(w, u"SUMS");
    w.setSource(nullptr, nullptr);
    // The extension "0000" and the report code "O" are fixed here, whereas a slip's report code
    // comes from its record; the field names beside them only serve the errors. Counts are padded,
    // so 42 slips are written as "0000042".
    return w.open(9, u"T5Summary"_s) && e.leaf(12, u"bn"_s, u"ACCTNUMT5", s.ACCTNUMT5, Req) &&
           w.open(12, u"FILR_NM"_s) && e.leaf(15, u"l1_nm"_s, u"SLIPNAME_01", s.SLIPNAME_01, Req) &&
           e.leaf(15, u"l2_nm"_s, u"SLIPNAME_02", s.SLIPNAME_02, Opt) &&
           e.leaf(15, u"l3_nm"_s, u"FILERNAME_03", s.FILERNAME_03, Opt) &&
           w.close(12, u"FILR_NM"_s) && w.open(12, u"FILR_ADDR"_s) &&
           e.leaf(15, u"addr_l1_txt"_s, u"SLIPADDR_01", s.SLIPADDR_01, Req) &&
           e.leaf(15, u"addr_l2_txt"_s, u"SLIPADDR_02", s.SLIPADDR_02, Opt) &&
           e.leaf(15, u"cty_nm"_s, u"SLIPCITY", s.SLIPCITY, Opt) &&
           e.leaf(15, u"prov_cd"_s, u"SLIPPROV", s.SLIPPROV, Opt) &&
           e.leaf(15, u"cntry_cd"_s, u"SLIPCOUNTRY_CODE", s.SLIPCOUNTRY_CODE, Opt) &&
           e.leaf(15, u"pstl_cd"_s, u"SLIPPCODE", s.SLIPPCODE, Req) &&
           w.close(12, u"FILR_ADDR"_s) && w.open(12, u"CNTC"_s) &&
           e.leaf(15, u"cntc_nm"_s, u"CONTACTNAME", s.CONTACTNAME, Req) &&
           e.phone(15, u"CONTACTPHONE", s.CONTACTPHONE) &&
           e.leaf(15, u"cntc_extn_nbr"_s, u"CNTC_EXTN_NBR", u"0000", Opt) &&
           w.close(12, u"CNTC"_s) &&
           e.leaf(12, u"filr_fi_br_nbr"_s, u"BANKTRANSIT", s.BANKTRANSIT, Req) &&
           e.leaf(12, u"tx_yr"_s, u"YEAR", digits(s.YEAR, 4), Req) &&
           e.leaf(12, u"slp_cnt"_s, u"NUMBERSLIPS", digits(s.NUMBERSLIPS, 7), Req) &&
           e.leaf(12, u"rpt_tcd"_s, u"RPT_TCD", u"O", Req) && w.open(12, u"T5_TAMT"_s) &&
           e.amount(15, u"tot_actl_dvnd_amt"_s, u"DVDACTUAL_10", s.DVDACTUAL_10) &&
           e.amount(15, u"tot_tx_dvnd_amt"_s, u"DVDTAXABLE_11", s.DVDTAXABLE_11) &&
           e.amount(15, u"tot_dvnd_tx_cr_amt"_s, u"FEDDVDTAXCR_12", s.FEDDVDTAXCR_12) &&
           e.amount(15, u"tot_cdn_int_amt"_s, u"CDNINTEREST", s.CDNINTEREST) &&
           e.amount(15, u"totr_cdn_incamt"_s, u"CDNOTHERINC", s.CDNOTHERINC) &&
           e.amount(15, u"tot_fgn_incamt"_s, u"FOREIGNGROSS", s.FOREIGNGROSS) &&
           e.amount(15, u"tot_fgn_tx_pay_amt"_s, u"FOREIGNTAX", s.FOREIGNTAX) &&
           e.amount(15, u"tot_cdn_royl_amt"_s, u"CDNROYALTY", s.CDNROYALTY) &&
           e.amount(15, u"tot_cgain_dvnd_amt"_s, u"CAPGAINS", s.CAPGAINS) &&
           e.amount(15, u"tot_acr_annty_amt"_s, u"ANNUITIES", s.ANNUITIES) &&
           e.amount(15, u"tot_rsrc_alwnc_amt"_s, u"RESOURCE", s.RESOURCE) &&
           e.amount(15, u"tot_actl_elg_dvamt"_s, u"DVDACTUAL_24", s.DVDACTUAL_24, Sign::Signed) &&
           e.amount(15, u"tot_tx_elg_dvamt"_s, u"DVDTAXABLE_25", s.DVDTAXABLE_25, Sign::Signed) &&
           e.amount(15, u"tot_enhn_dvtc_amt"_s, u"FEDDVDTAXCR_26", s.FEDDVDTAXCR_26,
                    Sign::Signed) &&
           w.close(12, u"T5_TAMT"_s) && w.close(9, u"T5Summary"_s) && w.close(6, u"T5"_s) &&
           w.close(3, u"Return"_s);
}

// Called once, after the last summary and before the caller commits the file; without it the root
// element would stay open.
bool T5Xml::end(XmlLineWriter& w)
{
    // Closing the root belongs to no field, so an error here must not name one from the last
    // record.
    w.setSource(nullptr, nullptr);
    return w.close(0, u"Submission"_s);
}

} // namespace qb
