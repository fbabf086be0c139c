/*
 * Describes the transmitter table to the store and checks a record's values. layout() builds the
 * column and key list once. validateRecord() runs validateField() over that layout and returns the
 * name of the first failure, while validateField() can also be called for a single field. Both
 * checks take the message sink from the caller and leave the record unchanged.
 */
#include "core/data/Transmitter.h"

#include "platform/Text.h"

namespace qb {

const Layout<Transmitter>& Transmitter::layout()
{
    static const Layout<Transmitter> l = [] {
        Layout<Transmitter> d("Transmitter", QStringLiteral("TRA"));
        using T = Transmitter;
        // The phone members are 64-bit and go through number(), since a ten-digit value such as
        // 5550000000 exceeds the 32-bit limit of 2147483647.
        d.longInt("AUTOINC", &T::AUTOINC)
            .text("NAME01", &T::NAME01, 30)
            .text("NAME02", &T::NAME02, 30)
            .text("ADDR01", &T::ADDR01, 30)
            .text("ADDR02", &T::ADDR02, 30)
            .text("CITY", &T::CITY, 28)
            .text("PROV", &T::PROV, 2)
            .text("POSTCODE", &T::POSTCODE, 10)
            .text("TECHSEX", &T::TECHSEX, 1)
            .text("TECHNAME", &T::TECHNAME, 22)
            .number("TECHPHONE", &T::TECHPHONE, 11)
            .number("TECHEXTENSION", &T::TECHEXTENSION, 5)
            .text("TECHEMAIL", &T::TECHEMAIL, 28)
            .number("TECHFAX", &T::TECHFAX, 11)
            .text("ACCTGNAME", &T::ACCTGNAME, 22)
            .number("ACCTGPHONE", &T::ACCTGPHONE, 11)
            .ushortInt("ACCTGEXTENSION", &T::ACCTGEXTENSION)
            .text("LANGUAGEISFRENCH", &T::LANGUAGEISFRENCH, 1)
            .longInt("FEDMMNUMBER", &T::FEDMMNUMBER)
            .text("FEDDATATYPE", &T::FEDDATATYPE, 1)
            .text("FEDTRANSMITTERTYPE", &T::FEDTRANSMITTERTYPE, 1)
            .longInt("QUENPNUMBER", &T::QUENPNUMBER)
            .text("QUEENTERPRISENUM", &T::QUEENTERPRISENUM, 10)
            .number("QUEIDENTIFIER", &T::QUEIDENTIFIER, 15)
            .text("QUEDATATYPE", &T::QUEDATATYPE, 1)
            .text("QUETRANSMITTERTYPE", &T::QUETRANSMITTERTYPE, 1)
            .text("QUERELEVESOURCE", &T::QUERELEVESOURCE, 1)
            .longInt("SERIAL_R1_LASER", &T::SERIAL_R1_LASER)
            .longInt("SERIAL_R3_LASER", &T::SERIAL_R3_LASER)
            .longInt("SERIAL_R4_LASER", &T::SERIAL_R4_LASER)
            .longInt("SERIAL_R24_LASER", &T::SERIAL_R24_LASER)
            .longInt("SERIAL_R1_MFILE", &T::SERIAL_R1_MFILE)
            .longInt("SERIAL_R3_MFILE", &T::SERIAL_R3_MFILE)
            .longInt("SERIAL_R4_MFILE", &T::SERIAL_R4_MFILE)
            .longInt("SERIAL_R24_MFILE", &T::SERIAL_R24_MFILE)
            .longInt("PDL_PROV", &T::PDL_PROV)
            .longInt("PDL_COUNTRY", &T::PDL_COUNTRY);
        d.key(T::KeyAutoInc, "KeyAutoInc", {"AUTOINC"}, Primary | Unique | AutoNumber);
        return d;
    }();
    return l;
}

// A field name with no rule passes. Names are matched exactly as spelled in layout(), so "TechSex"
// would pass unchecked.
bool Transmitter::validateField(const Transmitter& r, std::string_view field, MessageSink* sink)
{
    if (field != "TECHSEX")
        return true;
    // Exactly "M" or "F": lower case and blank fail.
    const QString v = rightTrimmed(r.TECHSEX);
    // Trailing blanks were trimmed, so "M " passes; a leading blank stays and fails.
    if (v == u"M" || v == u"F")
        return true;
    // Without a sink the result is the same, which allows a silent check.
    if (sink) {
        MessageArgs a;
        a.field = QStringLiteral("TRA:TechSex");
        a.message = QStringLiteral("'Male','Female'");
        sink->report(17, a);
    }
    return false;
}

std::string_view Transmitter::validateRecord(const Transmitter& r, MessageSink* sink)
{
    // TECHSEX is the one field with a rule, so the result is that name or empty.
    return firstFailingField(layout(), r, [sink](const Transmitter& rec, std::string_view field) {
        return validateField(rec, field, sink);
    });
}

} // namespace qb
