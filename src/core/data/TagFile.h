#pragma once

#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// One tagged payer or recipient of one operator for one job ("TAGFILE_").
struct TagFile {
    enum Key { PtrKey, ValKey, PAYERKEY };

    std::int32_t USR = 0;
    std::int16_t TBL = 0;
    std::int32_t PTR = 0;
    QString VAL;
    // Stamped with the payer when the operator continues.
    std::int32_t PAYERAUTOINC = 0;
    QString SUMNAME;

    static const Layout<TagFile>& layout();
};

// The tag-set header ("TAGSET_"): declared with the tag file, used by no job.
struct TagSet {
    enum Key { TblKey, UsrTblKey, UsrSourceDateKey };

    std::int16_t TBL = 0;
    std::int32_t USR = 0;
    QString SOURCE;
    std::int32_t DATE = 0;
    std::int32_t COUNT = 0;
    QString DESCRIPTION;

    static const Layout<TagSet>& layout();
};

// The tag position ("TAGFILEP"): declared with the tag file, used by no job.
struct TagFilePos {
    enum Key { PosKey, ValKey };

    std::int32_t USR = 0;
    std::int16_t TBL = 0;
    QString POS;
    QString VAL;

    static const Layout<TagFilePos>& layout();
};

} // namespace qb
