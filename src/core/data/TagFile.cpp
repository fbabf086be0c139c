/*
 * Describes three tagging tables to the store, one function per struct. Each function builds its
 * layout on first use, pairing members with columns and then naming the key columns, and returns
 * the same object afterwards. Tag rows are kept apart by operator and job through the leading USR
 * and TBL columns of their keys.
 */
#include "core/data/TagFile.h"

namespace qb {

const Layout<TagFile>& TagFile::layout()
{
    static const Layout<TagFile> l = [] {
        Layout<TagFile> d("TagFile", QStringLiteral("TF_"));
        using T = TagFile;
        d.longInt("USR", &T::USR)
            .shortInt("TBL", &T::TBL)
            .longInt("PTR", &T::PTR)
            .text("VAL", &T::VAL, 10)
            .longInt("PAYERAUTOINC", &T::PAYERAUTOINC)
            .text("SUMNAME", &T::SUMNAME, 47);
        // PtrKey lets a record be tagged once per operator and job: (3, 1, 40) can exist once,
        // while (4, 1, 40) is another operator's tag. PAYERKEY puts the same tags in payer-name
        // order, with PAYERAUTOINC separating payers of equal name.
        d.key(T::PtrKey, "PtrKey", {"USR", "TBL", "PTR"}, Primary | Unique | Optional)
            .key(T::ValKey, "ValKey", {"USR", "TBL", "VAL"}, Duplicates | Optional)
            .key(T::PAYERKEY, "PAYERKEY", {"USR", "TBL", "SUMNAME", "PAYERAUTOINC"},
                 Duplicates | Optional, QStringLiteral("Payer summary name key"));
        return d;
    }();
    return l;
}

const Layout<TagSet>& TagSet::layout()
{
    static const Layout<TagSet> l = [] {
        Layout<TagSet> d("TagSet", QStringLiteral("TS_"));
        using T = TagSet;
        d.shortInt("TBL", &T::TBL)
            .longInt("USR", &T::USR)
            .text("SOURCE", &T::SOURCE, 50)
            .longInt("DATE", &T::DATE)
            .longInt("COUNT", &T::COUNT)
            .text("DESCRIPTION", &T::DESCRIPTION, 250);
        // TBL alone is unique here, so a TBL value has one header whichever operator owns it.
        d.key(T::TblKey, "TblKey", {"TBL"}, Primary | Unique)
            .key(T::UsrTblKey, "UsrTblKey", {"USR", "TBL"}, Duplicates | Optional)
            .key(T::UsrSourceDateKey, "UsrSourceDateKey", {"USR", "SOURCE", "DATE"},
                 Duplicates | Optional);
        return d;
    }();
    return l;
}

const Layout<TagFilePos>& TagFilePos::layout()
{
    static const Layout<TagFilePos> l = [] {
        Layout<TagFilePos> d("TagFilePos", QStringLiteral("TP_"));
        using T = TagFilePos;
        d.longInt("USR", &T::USR)
            .shortInt("TBL", &T::TBL)
            .text("POS", &T::POS, 256)
            .text("VAL", &T::VAL, 10);
        d.key(T::PosKey, "PosKey", {"USR", "TBL", "POS"}, Primary | Unique | Optional)
            .key(T::ValKey, "ValKey", {"USR", "TBL", "VAL"}, Duplicates | Optional);
        return d;
    }();
    return l;
}

} // namespace qb
