/*
 * Describes the operator table to the store and checks an operator's values. The layout is built
 * once and reused; validateRecord() walks it with validateField() and returns the first failing
 * field, reporting to the caller's sink if there is one.
 */
#include "core/data/Users.h"

namespace qb {

const Layout<Users>& Users::layout()
{
    static const Layout<Users> l = [] {
        Layout<Users> d("Users", QStringLiteral("USR"));
        using U = Users;
        d.longInt("AUTOINC", &U::AUTOINC)
            .text("USERNAME", &U::USERNAME, 35)
            .byte("TAXOFFICE", &U::TAXOFFICE)
            .text("TAXOFFICENAME", &U::TAXOFFICENAME, 14)
            .text("CONTACTSURNAME", &U::CONTACTSURNAME, 14)
            .text("CONTACTGIVENNAME", &U::CONTACTGIVENNAME, 8)
            .number("CONTACTPHONE", &U::CONTACTPHONE, 11)
            .text("CERTIFYTITLE", &U::CERTIFYTITLE, 22)
            .text("PATHLASTUSED", &U::PATHLASTUSED, 80)
            .text("FIRMNAME1", &U::FIRMNAME1, 35)
            .text("FIRMNAME2", &U::FIRMNAME2, 35)
            .text("FIRMNAME3", &U::FIRMNAME3, 35)
            .text("FIRMNAME4", &U::FIRMNAME4, 35)
            .text("FIRMNAME5", &U::FIRMNAME5, 35)
            .number("FIRMPHONE", &U::FIRMPHONE, 11);
        // KeyUserName is unique, so two operators cannot share a user name.
        d.key(U::KeyAutoInc, "KeyAutoInc", {"AUTOINC"}, Primary | Unique | Optional | AutoNumber)
            .key(U::KeyUserName, "KeyUserName", {"USERNAME"}, Unique);
        return d;
    }();
    return l;
}

bool Users::validateField(const Users& r, std::string_view field, MessageSink* sink)
{
    // TAXOFFICE is an unsigned byte, so the lower bound holds by itself: 99 passes, 100 to 255
    // fail.
    if (field == "TAXOFFICE" && r.TAXOFFICE > 99) {
        if (sink) {
            MessageArgs a;
            a.field = QStringLiteral("USR:TaxOffice");
            a.message = QStringLiteral("0 .. 99");
            sink->report(18, a);
        }
        return false;
    }
    return true;
}

// The sink travels in the lambda; TAXOFFICE is the one name this can return, empty meaning
// success.
std::string_view Users::validateRecord(const Users& r, MessageSink* sink)
{
    return firstFailingField(layout(), r, [sink](const Users& rec, std::string_view field) {
        return validateField(rec, field, sink);
    });
}

} // namespace qb
