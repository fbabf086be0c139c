#pragma once

#include "core/data/DataDictionary.h"
#include "core/settings/Globals.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb::test {

// Fresh process-wide values pointing at a test's own folders.
inline void resetGlobals(const QTemporaryDir& work, const QTemporaryDir* config = nullptr)
{
    G = Globals{};
    G.ProgramPath = work.path();
    G.DataPath = work.path() + u'/';
    if (config)
        G.ConfigPath = config->path();
}

// Adds a payer or a recipient through the dictionary's files; returns its id.
inline std::int32_t addPayer(DataDictionary& d, const char* name, const char* year = "2009",
                             const char* queMethod = "1")
{
    d.payer.primeRecord();
    d.payer.rec().SUMNAME = QString::fromLatin1(name);
    d.payer.rec().YEAR = QString::fromLatin1(year);
    d.payer.rec().QUEFILINGMETHOD = QString::fromLatin1(queMethod);
    EXPECT_TRUE(d.payer.insert());
    return d.payer.rec().AUTOINC;
}

inline std::int32_t addRecipient(DataDictionary& d, std::int32_t payer, const char* name, int t5,
                                 int r3)
{
    d.recipient.primeRecord();
    d.recipient.rec().PAYERAUTOINC = payer;
    d.recipient.rec().NAME_01 = QString::fromLatin1(name);
    d.recipient.rec().PRINT_T5 = static_cast<std::uint8_t>(t5);
    d.recipient.rec().PRINT_R3 = static_cast<std::uint8_t>(r3);
    EXPECT_TRUE(d.recipient.insert());
    return d.recipient.rec().AUTOINC;
}

// Tags a payer for a job as a tagging run's Continue leaves it, stamped with its summary name.
inline void tagPayer(DataDictionary& d, std::int32_t user, int job, std::int32_t payer,
                     const QString& sumName)
{
    d.tagFile.primeRecord();
    d.tagFile.rec().USR = user;
    d.tagFile.rec().TBL = static_cast<std::int16_t>(job);
    d.tagFile.rec().PTR = payer;
    d.tagFile.rec().PAYERAUTOINC = payer;
    d.tagFile.rec().SUMNAME = sumName;
    EXPECT_TRUE(d.tagFile.insert());
}

} // namespace qb::test
