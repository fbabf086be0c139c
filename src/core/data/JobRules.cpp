/*
 * Decides which recipients and payers a job takes. The recipient test and the recipient condition
 * read the same rule table, so a change to a row reaches both.
 */
#include "core/data/JobRules.h"

#include "core/data/JobCode.h"

namespace qb {

namespace {

struct RecipientRule {
    int job;
    bool needsT5;
    bool needsR3;
};

constexpr RecipientRule kRecipientRules[] = {
    {JobT5Slips, true, false},
    {JobRL3Slips, true, true},
};

// Null means that the job has no restriction, not that it is invalid.
const RecipientRule* recipientRule(int job)
{
    for (const RecipientRule& r : kRecipientRules)
        if (r.job == job)
            return &r;
    return nullptr;
}

} // namespace

bool jobWantsRecipient(int job, const Recipient& r)
{
    const RecipientRule* rule = recipientRule(job);
    // A flag counts only when it is exactly 1. A recipient with PRINT_T5 1 and PRINT_R3 0 passes
    // for 601 but not for 602.
    return !rule || ((!rule->needsT5 || r.PRINT_T5 == 1) && (!rule->needsR3 || r.PRINT_R3 == 1));
}

std::optional<SqlCondition> jobRecipientCondition(int job)
{
    const RecipientRule* rule = recipientRule(job);
    if (!rule)
        return std::nullopt;
    std::string sql;
    if (rule->needsT5)
        sql = "\"PRINT_T5\"=1";
    // For 602 the result is "PRINT_T5"=1 AND "PRINT_R3"=1.
    if (rule->needsR3)
        sql += std::string(sql.empty() ? "" : " AND ") + "\"PRINT_R3\"=1";
    return SqlCondition{sql, {}};
}

std::optional<SqlCondition> jobPayerCondition(int job, const QString& taxYear)
{
    if (job == JobRevCanXml)
        return SqlCondition{"\"YEAR\"=?", {taxYear}};
    // The method is stored as text, so it is cast to compare as a number.
    if (job == JobRevQueXml)
        return SqlCondition{"\"YEAR\"=? AND CAST(\"QUEFILINGMETHOD\" AS INTEGER)>=3", {taxYear}};
    return std::nullopt;
}

} // namespace qb
