/*
 * Maps a fixed-column line whose recipient type decides how its names are read. Types 1 and 2 have
 * names split into surname and given name, which ImportRecipients::fixUp() joins again; types 3 to
 * 5 keep the name text as it stands. The payer's currency then decides which of the two amount
 * columns is used.
 */
#include "records/imports/QuintrelImport.h"

#include "platform/Text.h"
#include "records/imports/ImportValues.h"

namespace qb {

const Layout<QuintrelImport::Record>& QuintrelImport::Record::layout()
{
    using R = Record;
    static const Layout<R> l = [] {
        Layout<R> d("Quintrel", QStringLiteral("QNT"));
        d.text("USER_ID", &R::USER_ID, 8).at(0);
        d.text("SIN", &R::SIN, 13).at(8);
        d.text("RCPTTYPE", &R::RCPTTYPE, 5).at(21);
        d.text("NAME_01", &R::NAME_01, 45).at(26);
        d.text("NAME_02", &R::NAME_02, 30).at(71);
        d.text("ADDR_01", &R::ADDR_01, 30).at(101);
        d.text("ADDR_02", &R::ADDR_02, 30).at(131);
        d.text("CITY", &R::CITY, 26).at(161);
        d.text("PROV", &R::PROV, 6).at(187);
        d.text("PCODE", &R::PCODE, 10).at(193);
        d.text("CDNINTEREST", &R::CDNINTEREST, 13).at(203);
        d.text("FOREIGNGROSS", &R::FOREIGNGROSS, 13).at(216);
        return d;
    }();
    return l;
}

void QuintrelImport::splitName(const QString& name, QString& surname, QString& given)
{
    // The result when there is no usable comma; otherwise the surname is set again below.
    surname = ImportValues::text(name.left(30), 30);
    given.clear();
    const qsizetype c = name.indexOf(u',');
    if (c <= 0) // no comma, or the comma first: all of it is the surname
        return;
    surname = ImportValues::text(name.left(c), 30);
    qsizetype start = c + 1;
    while (start < name.size() && name[start] == u' ')
        ++start;
    // In "SMITH, JOHN A" the comma is at 5, the given name starts at 7 and the next blank is at
    // 11, which gives "JOHN"; the "A" is dropped. Without a further blank, the rest of the text is
    // taken.
    const qsizetype b = name.indexOf(u' ', start);
    given = ImportValues::text(name.mid(start, b < 0 ? -1 : b - start), 20);
}

bool QuintrelImport::map(FlatReader& in, const Payer& payer, Recipient& r, ImportFixups& fixups,
                         QStringList& notes, QString& why) const
{
    Record f;
    if (!in.read(Record::layout(), f)) {
        why = readFailure(in);
        return false;
    }
    using V = ImportValues;
    r.USER_ID = V::text(f.USER_ID.left(6), 6);
    const QString type = f.RCPTTYPE.left(1);
    // An empty type fails the first comparison. A refused type leaves RCPTTYPE at its default, and
    // the line is still imported.
    if (type >= u"1" && type <= u"5" && type.size() == 1)
        r.RCPTTYPE = type;
    else
        notes << QStringLiteral("recipient type \"%1\" is not 1 to 5: stored as 1")
                     .arg(rightTrimmed(f.RCPTTYPE));
    fixups.sin1 = ImportId{V::digitsOf(f.SIN), f.SIN.trimmed()};
    // Tests the stored type and not the column's text, so a refused type is handled by the
    // default. Comparing as text works because the type is a single digit.
    fixups.name1 = r.RCPTTYPE < u"3";
    fixups.name2 = r.RCPTTYPE == u"2";
    if (fixups.name1)
        splitName(f.NAME_01, r.SURNAME_1, r.GIVEN_1);
    if (fixups.name2)
        splitName(f.NAME_02, r.SURNAME_2, r.GIVEN_2);
    if (!fixups.name1) {
        r.NAME_01 = V::text(f.NAME_01, 45);
        r.NAME_02 = V::text(f.NAME_02, 30);
    }
    r.ADDR_01 = V::text(f.ADDR_01, 30);
    r.ADDR_02 = V::text(f.ADDR_02, 30);
    V::cityLine(r, f.CITY, f.PROV, f.PCODE);
    // The amount column not chosen is not parsed, so a bad value there does not reject the line.
    if (rightTrimmed(payer.CURRENCY_CODE) != u"CAD")
        return V::amount(f.FOREIGNGROSS, &Recipient::FOREIGNGROSS, r, why);
    return V::amount(f.CDNINTEREST, &Recipient::CDNINTEREST, r, why);
}

} // namespace qb
