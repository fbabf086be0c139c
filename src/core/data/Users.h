#pragma once

#include "platform/MessageSink.h"
#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace qb {

// An operator of the installation ("USERS" in the working directory).
struct Users {
    enum Key { KeyAutoInc, KeyUserName };

    std::int32_t AUTOINC = 0;
    QString USERNAME;
    std::uint8_t TAXOFFICE = 0;
    QString TAXOFFICENAME;
    QString CONTACTSURNAME;
    QString CONTACTGIVENNAME;
    std::int64_t CONTACTPHONE = 0;
    QString CERTIFYTITLE;
    QString PATHLASTUSED;
    QString FIRMNAME1;
    QString FIRMNAME2;
    QString FIRMNAME3;
    QString FIRMNAME4;
    QString FIRMNAME5;
    std::int64_t FIRMPHONE = 0;

    static const Layout<Users>& layout();

    // The id of the one operator on file; 0 when there are none or several. The file must be open.
    template <class Manager> static std::int32_t soleOperator(Manager& users)
    {
        if (users.records() != 1)
            return 0;
        users.set(KeyAutoInc);
        return users.next() ? users.rec().AUTOINC : 0;
    }

    // The field check run when a form completes: false when the field fails; the message is
    // reported to `sink` when one is given.
    static bool validateField(const Users& r, std::string_view field, MessageSink* sink);
    // All field checks; the name of the first field that fails, or empty.
    static std::string_view validateRecord(const Users& r, MessageSink* sink);
};

} // namespace qb
