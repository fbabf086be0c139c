/*
 * Turns a T5SlipView into values on the detail band of a slip form. The constructor creates every
 * control once, at the layout's places, and fill then overwrites the values for each slip, so one
 * object can serve a whole run. Controls are addressed by name, so the constructor, fill and
 * setDataVisible must build the same names. fill ends by applying visibility, because which
 * interest control shows, and whether the currency shows, depend on the slip. misfits is asked
 * after fill and turns the band's control names into names for the user.
 */
#include "printing/slips/T5SlipBand.h"

#include "platform/print/PrintFonts.h"
#include "printing/slips/T5SlipView.h"

#include <array>

namespace qb {
namespace {

using print::Face;
using print::printFont;

// The spec must be one that Picture::parse accepts, since the result is dereferenced without a
// test; the callers here pass only literals.
Picture picture(const char* spec)
{
    return *Picture::parse(QString::fromLatin1(spec));
}

// Built on the first call and then kept, as are the two fonts below; Qt fonts need the application
// object, which may not exist yet while namespace-scope constants are initialized.
const QFont& normalFont()
{
    static const QFont font = printFont(Face::Mono, 10);
    return font;
}

const QFont& smallFont()
{
    static const QFont font = printFont(Face::Mono, 9);
    return font;
}

const QFont& wideFont()
{
    static const QFont font = printFont(Face::Mono, 8);
    return font;
}

// A box as wide as `characters` of the font, one line high.
QRect boxAt(QPoint at, int characters, const QFont& font)
{
    return {at, QSize(print::textWidth(font, QString(characters, u'0')), T5SlipLayout::LineHeight)};
}

const QString kInterest = QStringLiteral("EMP_CDNINTEREST");
const QString kInterestWide = QStringLiteral("EMP_CDNINTEREST_WIDE");
const QString kCurrency = QStringLiteral("PYR_CURRENCY_CODE");

QString otherBox(int i)
{
    return QStringLiteral("L_OTHERBOX_%1").arg(i + 1);
}
QString otherAmount(int i)
{
    return QStringLiteral("L_OTHERAMT_%1").arg(i + 1);
}
QString recipientLine(int i)
{
    return QStringLiteral("NAMEADDRPRT2LINE%1").arg(i + 1);
}
QString payerLine(int i)
{
    return QStringLiteral("NAMEADDRPRTLINE%1").arg(i + 1);
}

// The amount controls that print straight from their boxes.
struct AmountControl {
    const char* name;
    QPoint T5SlipLayout::*at;
    Money T5SlipView::*value;
};
// Each row ties a control name to its place in the layout and its value in the view through
// pointers to members. The constructor, fill and setDataVisible all loop over the table, so a new
// row is placed, filled and hidden without more code, but boxOf needs its number as well.
constexpr std::array<AmountControl, 7> kAmounts{{
    {"EMP_DVDACTUAL_24", &T5SlipLayout::box24, &T5SlipView::box24},
    {"EMP_DVDTAXABLE_25", &T5SlipLayout::box25, &T5SlipView::box25},
    {"EMP_FEDDVDTAXCR_26", &T5SlipLayout::box26, &T5SlipView::box26},
    {"EMP_CAPGAINS", &T5SlipLayout::box18, &T5SlipView::box18},
    {"EMP_DVDACTUAL_10", &T5SlipLayout::box10, &T5SlipView::box10},
    {"EMP_DVDTAXABLE_11", &T5SlipLayout::box11, &T5SlipView::box11},
    {"EMP_FEDDVDTAXCR_12", &T5SlipLayout::box12, &T5SlipView::box12},
}};

struct TextControl {
    const char* name;
    QPoint T5SlipLayout::*at;
    QString T5SlipView::*value;
    int characters;
};
constexpr std::array<TextControl, 5> kTexts{{
    {"L_REPORTCODE", &T5SlipLayout::reportCode, &T5SlipView::reportCode, 1},
    {"EMP_RCPTTYPE", &T5SlipLayout::recipientType, &T5SlipView::recipientType, 1},
    {"PYR_CURRENCY_CODE", &T5SlipLayout::currency, &T5SlipView::currency, 3},
    {"EMP_BANKTRANSIT", &T5SlipLayout::transit, &T5SlipView::transit, 8},
    {"EMP_BANKACCOUNT", &T5SlipLayout::account, &T5SlipView::account, 12},
}};

const QString kYear = QStringLiteral("PYR_YEAR");
const QString kSinSin = QStringLiteral("EMP_SIN_1");
const QString kSinBusiness = QStringLiteral("EMP_SIN_1_BN");

// What the user calls a control of the slip.
QString boxOf(const QString& control, const std::array<int, 3>& otherBoxes, bool french)
{
    const QString box = french ? QStringLiteral("Case %1") : QStringLiteral("Box %1");
    static const std::pair<const char*, int> numbered[] = {
        {"EMP_DVDACTUAL_24", 24},   {"EMP_DVDTAXABLE_25", 25}, {"EMP_FEDDVDTAXCR_26", 26},
        {"EMP_CAPGAINS", 18},       {"EMP_DVDACTUAL_10", 10},  {"EMP_DVDTAXABLE_11", 11},
        {"EMP_FEDDVDTAXCR_12", 12}, {"EMP_CDNINTEREST", 13},   {"EMP_CDNINTEREST_WIDE", 13},
        {"L_REPORTCODE", 21},       {"EMP_SIN_1", 22},         {"EMP_SIN_1_BN", 22},
        {"EMP_RCPTTYPE", 23},       {"PYR_CURRENCY_CODE", 27}, {"EMP_BANKTRANSIT", 28}};
    for (const auto& [name, number] : numbered)
        if (control == QLatin1String(name))
            return box.arg(number);
    // These numbers change from slip to slip, so they come from the last fill: if the second slot
    // holds box 17, a misfit in its number or its amount is reported as Box 17.
    for (int i = 0; i < 3; ++i)
        if (control == otherBox(i) || control == otherAmount(i))
            return box.arg(otherBoxes[std::size_t(i)]);
    for (int i = 0; i < T5SlipView::RecipientLines; ++i)
        if (control == recipientLine(i))
            return (french ? QStringLiteral("Nom et adresse du bénéficiaire, ligne %1")
                           : QStringLiteral("Recipient's name and address, line %1"))
                .arg(i + 1);
    for (int i = 0; i < T5SlipView::PayerLines; ++i)
        if (control == payerLine(i))
            return (french ? QStringLiteral("Nom et adresse du payeur, ligne %1")
                           : QStringLiteral("Payer's name and address, line %1"))
                .arg(i + 1);
    if (control == QLatin1String("EMP_BANKACCOUNT"))
        return french ? QStringLiteral("Numéro de compte du bénéficiaire")
                      : QStringLiteral("Recipient account number");
    // Whatever matched nothing above is taken to be the year, so a control added to the band needs
    // a case of its own before this line.
    return french ? QStringLiteral("Année") : QStringLiteral("Year");
}

} // namespace

T5SlipBand::T5SlipBand(const T5SlipLayout& layout, bool nameFonts)
    : m_layout(layout), m_nameFonts(nameFonts), m_band(layout.bandHeight)
{
    const QFont& font = normalFont();
    const Picture amount = picture("@n14.2B");
    m_band.addNumber(kYear, boxAt(layout.year, 4, font), picture("@p####p"), font);
    for (const auto& a : kAmounts)
        m_band.addNumber(QString::fromLatin1(a.name), boxAt(layout.*a.at, 14, font), amount, font);
    m_band.addNumber(kInterest, boxAt(layout.box13, 14, font), amount, font);
    // The normal control holds up to 999,999,999.99, which is exactly 14 characters; larger
    // interest shows in this one instead, with 17 characters in the 8-point font.
    m_band.addNumber(kInterestWide, boxAt(layout.box13Wide, 17, wideFont()), picture("@n17.2B"),
                     wideFont());
    // Both forms of the identification number sit at the same place: ###-###-### takes 11
    // characters and ##### #### takes 10. fill puts the number in one and 0 in the other, so that
    // an earlier slip's number does not stay behind.
    m_band.addNumber(kSinSin, boxAt(layout.identification, 11, font), picture("@P###-###-###PB"),
                     font, Qt::AlignLeft | Qt::AlignTop);
    m_band.addNumber(kSinBusiness, boxAt(layout.identification, 10, font),
                     picture("@P##### ####PB"), font, Qt::AlignLeft | Qt::AlignTop);
    for (const auto& t : kTexts)
        m_band.addText(QString::fromLatin1(t.name), boxAt(layout.*t.at, t.characters, font),
                       QString(), font);
    for (int i = 0; i < 3; ++i) {
        m_band.addNumber(otherBox(i), boxAt(layout.otherBox[std::size_t(i)], 2, font),
                         picture("@p##pB"), font);
        m_band.addNumber(otherAmount(i), boxAt(layout.otherAmount[std::size_t(i)], 14, font),
                         amount, font);
    }
    for (int i = 0; i < T5SlipView::RecipientLines; ++i)
        m_band.addText(recipientLine(i),
                       boxAt(layout.recipientBlock + QPoint(0, i * T5SlipLayout::LineHeight),
                             layout.recipientCharacters, font),
                       QString(), font);
    for (int i = 0; i < T5SlipView::PayerLines; ++i)
        m_band.addText(payerLine(i),
                       boxAt(layout.payerBlock + QPoint(0, i * T5SlipLayout::LineHeight),
                             layout.payerCharacters, font),
                       QString(), font);
    if (nameFonts)
        for (int i = 0; i < 2; ++i)
            m_band.setSmallerFont(recipientLine(i), smallFont());
}

void T5SlipBand::fill(const T5SlipView& v)
{
    // Text that is not a number gives 0 here, since toInt returns 0 on failure.
    m_band.setNumber(kYear, v.year.trimmed().toInt());
    for (const auto& a : kAmounts)
        m_band.setNumber(QString::fromLatin1(a.name), (v.*a.value).cents());
    m_band.setNumber(kInterest, v.box13.cents());
    m_band.setNumber(kInterestWide, v.box13.cents());
    m_wideInterest = v.wideInterest;
    // The view's picture tells the two kinds apart: @P##### ####PB has a space, @P###-###-###PB
    // has none. Changing either picture in T5SlipView can break this choice.
    const bool business = v.identificationPicture.contains(u' ');
    m_band.setNumber(business ? kSinBusiness : kSinSin, v.identification);
    m_band.setNumber(business ? kSinSin : kSinBusiness, 0);
    for (const auto& t : kTexts)
        m_band.setText(QString::fromLatin1(t.name), v.*t.value);
    m_showCurrency = v.showCurrency;
    for (int i = 0; i < 3; ++i) {
        m_band.setNumber(otherBox(i), v.other[std::size_t(i)].box);
        m_band.setNumber(otherAmount(i), v.other[std::size_t(i)].amount.cents());
        m_otherBoxes[std::size_t(i)] = v.other[std::size_t(i)].box;
    }
    for (int i = 0; i < T5SlipView::RecipientLines; ++i)
        m_band.setText(recipientLine(i), v.recipient[std::size_t(i)]);
    for (int i = 0; i < T5SlipView::PayerLines; ++i)
        m_band.setText(payerLine(i), v.payer[std::size_t(i)]);
    // Both outcomes set a font, so a short name after a long one returns to the normal size.
    if (m_nameFonts) {
        m_band.setFont(recipientLine(0), v.smallNameLine1 ? smallFont() : normalFont());
        m_band.setFont(recipientLine(1), v.smallNameLine2 ? smallFont() : normalFont());
    }
    // Applies the flags just stored without changing whether the band is hidden: a band hidden for
    // an empty position stays hidden until setDataVisible(true).
    setDataVisible(m_dataVisible);
}

void T5SlipBand::setDataVisible(bool visible)
{
    m_dataVisible = visible;
    m_band.setVisible(kYear, visible);
    for (const auto& a : kAmounts)
        m_band.setVisible(QString::fromLatin1(a.name), visible);
    m_band.setVisible(kInterest, visible && !m_wideInterest);
    m_band.setVisible(kInterestWide, visible && m_wideInterest);
    m_band.setVisible(kSinSin, visible);
    m_band.setVisible(kSinBusiness, visible);
    for (const auto& t : kTexts)
        m_band.setVisible(QString::fromLatin1(t.name), visible);
    // Must follow the loop over kTexts, which has just shown the currency along with the other
    // texts; this hides it again when the view says so.
    m_band.setVisible(kCurrency, visible && m_showCurrency);
    for (int i = 0; i < 3; ++i) {
        m_band.setVisible(otherBox(i), visible);
        m_band.setVisible(otherAmount(i), visible);
    }
    for (int i = 0; i < T5SlipView::RecipientLines; ++i)
        m_band.setVisible(recipientLine(i), visible);
    for (int i = 0; i < T5SlipView::PayerLines; ++i)
        m_band.setVisible(payerLine(i), visible);
}

QStringList T5SlipBand::misfits(Language language) const
{
    QStringList out;
    for (const QString& control : m_band.misfits())
        out.push_back(boxOf(control, m_otherBoxes, language == Language::French));
    // An other slot's number and amount have the same user name, so one slot could otherwise be
    // listed twice.
    out.removeDuplicates();
    return out;
}

} // namespace qb
