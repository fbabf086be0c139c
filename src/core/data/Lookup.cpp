/*
 * Describes the code list entries: four columns and three unique keys, built once and shared.
 */
#include "core/data/Lookup.h"

namespace qb {

const Layout<Lookup>& Lookup::layout()
{
    static const Layout<Lookup> l = [] {
        Layout<Lookup> d("Lookup", QStringLiteral("LOO"));
        using L = Lookup;
        d.longInt("AUTOINC", &L::AUTOINC)
            .longInt("TOPIC", &L::TOPIC)
            .text("ABBREVIATION", &L::ABBREVIATION, 4)
            .text("DESC", &L::DESC, 35);
        // Key_Code and Key_Desc start with TOPIC, so an abbreviation or description must be unique
        // only within its topic and may recur under another.
        d.key(L::KeyAutoInc, "KeyAutoInc", {"AUTOINC"}, Primary | Unique | Optional | AutoNumber)
            .key(L::Key_Code, "Key_Code", {"TOPIC", "ABBREVIATION"}, Unique | Optional)
            .key(L::Key_Desc, "Key_Desc", {"TOPIC", "DESC"}, Unique | Optional);
        return d;
    }();
    return l;
}

} // namespace qb
