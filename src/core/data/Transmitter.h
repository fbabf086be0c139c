/*
 * Holds the sender's identity, contacts, filing codes and serial counters in one record, with
 * initial values for a new one. The static functions work on the record passed to them: layout()
 * describes storage, validateField() checks one value and validateRecord() checks the whole
 * record.
 */
#pragma once

#include "platform/MessageSink.h"
#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace qb {

// The sender of the filing files; "Transmtr.TPS" holds one record.
struct Transmitter {
    enum Key { KeyAutoInc };

    std::int32_t AUTOINC = 0;
    // The transmitting organisation.
    QString NAME01;
    QString NAME02;
    QString ADDR01;
    QString ADDR02;
    QString CITY;
    QString PROV = QStringLiteral("QC");
    QString POSTCODE;
    // Has to be M or F to pass validateField(), so a new record is valid from the start.
    QString TECHSEX = QStringLiteral("M");
    QString TECHNAME;
    std::int64_t TECHPHONE = 0;
    std::int64_t TECHEXTENSION = 0;
    QString TECHEMAIL;
    std::int64_t TECHFAX = 0;
    QString ACCTGNAME;
    std::int64_t ACCTGPHONE = 0;
    std::uint16_t ACCTGEXTENSION = 0;
    // Text here, whereas Recipient and PayerT4PS keep the same-named flag as a byte.
    QString LANGUAGEISFRENCH = QStringLiteral("0");
    // Federal.
    std::int32_t FEDMMNUMBER = 0;
    QString FEDDATATYPE = QStringLiteral("1");
    QString FEDTRANSMITTERTYPE = QStringLiteral("1");
    // Quebec.
    std::int32_t QUENPNUMBER = 0;
    QString QUEENTERPRISENUM;
    std::int64_t QUEIDENTIFIER = 0;
    QString QUEDATATYPE = QStringLiteral("1");
    QString QUETRANSMITTERTYPE = QStringLiteral("1");
    QString QUERELEVESOURCE = QStringLiteral("1");
    // Serial-number counters.
    std::int32_t SERIAL_R1_LASER = 0;
    std::int32_t SERIAL_R3_LASER = 0;
    std::int32_t SERIAL_R4_LASER = 0;
    std::int32_t SERIAL_R24_LASER = 0;
    std::int32_t SERIAL_R1_MFILE = 0;
    std::int32_t SERIAL_R3_MFILE = 0;
    std::int32_t SERIAL_R4_MFILE = 0;
    std::int32_t SERIAL_R24_MFILE = 0;
    // Lookup ids.
    std::int32_t PDL_PROV = 183;
    std::int32_t PDL_COUNTRY = 1;

    static const Layout<Transmitter>& layout();

    // True when the field passes; `sink` may be null, and then no message is reported.
    static bool validateField(const Transmitter& r, std::string_view field, MessageSink* sink);
    // Returns the failing column's name, or empty when the record passes.
    static std::string_view validateRecord(const Transmitter& r, MessageSink* sink);
};

} // namespace qb
