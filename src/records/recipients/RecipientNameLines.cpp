/*
 * Composes the name lines in place from the separate person fields, so it runs after those fields
 * have their final values.
 */
#include "records/recipients/RecipientNameLines.h"

#include "platform/Text.h"
#include "records/recipients/RecipientType.h"

namespace qb {

namespace {

QString personLine(const QString& surname, const QString& given, const QString& initial)
{
    // Looked up once in the record layout; the second line is cut to the width of NAME_01 too.
    static const int width = [] {
        const TableInfo& t = Recipient::layout().info();
        return t.fields[static_cast<std::size_t>(t.fieldIndex("NAME_01"))].width;
    }();
    const QString line = rightTrimmed(
        (rightTrimmed(surname) + QStringLiteral(", ") + rightTrimmed(given) + u' ' + initial)
            .left(width));
    // Three blank fields leave only "," after trimming, one character, so the line becomes blank.
    return line.size() < 2 ? QString() : line;
}

} // namespace

void buildNameLines(Recipient& r)
{
    const int type = recipientType(r);
    if (type != 1 && type != 2)
        return;
    r.NAME_01 = personLine(r.SURNAME_1, r.GIVEN_1, r.INITIAL_1);
    r.NAME_02 = type == 2 ? personLine(r.SURNAME_2, r.GIVEN_2, r.INITIAL_2) : QString();
}

} // namespace qb
