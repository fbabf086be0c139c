#pragma once

#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// One entry of the supplied code lists ("English.TPS" / "French.TPS").
struct Lookup {
    enum Key { KeyAutoInc, Key_Code, Key_Desc };

    std::int32_t AUTOINC = 0;
    std::int32_t TOPIC = 0;
    QString ABBREVIATION;
    QString DESC;

    static const Layout<Lookup>& layout();
};

// Lookup topics and the entry ids the program relies on in both languages.
namespace LookupTopic {
inline constexpr int Country = 1;
inline constexpr int Prov = 2;
inline constexpr int State = 3;
inline constexpr int ProvState = 4;
inline constexpr int Currency = 6;
inline constexpr int Language = 7;
inline constexpr int RecipientDataType = 8;
inline constexpr int PayerDataType = 9;
inline constexpr int FilingMethod = 10;
inline constexpr int Reconciliation = 12;
inline constexpr int FedTransmitterDataType = 13;
inline constexpr int QueTransmitterDataType = 14;
inline constexpr int FedTransmitterType = 15;
inline constexpr int QueTransmitterType = 16;
inline constexpr int ReleveSource = 17;
} // namespace LookupTopic

namespace LookupId {
inline constexpr int USA = 1;
inline constexpr int CAN = 4;
inline constexpr int CAD = 155;
inline constexpr int BC = 183;
} // namespace LookupId

} // namespace qb
