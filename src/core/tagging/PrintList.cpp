#include "core/tagging/PrintList.h"

#include "core/data/JobRules.h"
#include "core/tagging/TagStore.h"

#include <functional>

namespace qb {

namespace {

bool addRow(DataDictionary& d, std::int32_t user, int job, const Recipient& r)
{
    d.printOne45.primeRecord();
    PrintOne45& row = d.printOne45.rec();
    row.USER = user;
    row.TAGNUMBER = static_cast<std::int16_t>(job);
    row.PAYERAUTOINC = r.PAYERAUTOINC;
    row.NAME = r.NAME_01;
    row.RCPTAUTOINC = r.AUTOINC;
    return d.printOne45.insert();
}

bool clearList(DataDictionary& d, std::int32_t user, int job)
{
    return d.removeRange(d.printOne45.label(), PrintOne45::KeyPrintSeq,
                         {std::int64_t{user}, std::int64_t{job}}) >= 0;
}

} // namespace

int stampPayerTags(DataDictionary& d, std::int32_t user, int job)
{
    TagStore store(d.tagFile, user);
    Dictionary::Transaction tx(d, {d.tagFile.label()});
    if (!tx.ok())
        return -1;
    int count = 0;
    for (TagFile tag : store.rows(job)) {
        const auto payer = d.payer.get(tag.PTR);
        if (!payer) {
            // A payer deleted after it was tagged is dropped, not stamped.
            store.untagRecord(job, tag.PTR);
            continue;
        }
        d.tagFile.rec() = tag;
        if (!store.isTagged(job, tag.PTR))
            continue;
        d.tagFile.rec().SUMNAME = payer->SUMNAME;
        d.tagFile.rec().PAYERAUTOINC = payer->AUTOINC;
        if (!d.tagFile.update())
            return -1;
        ++count;
    }
    return tx.commit() ? count : -1;
}

namespace {

// Rebuilds the list of (user, job) from its tag rows: `add` writes the rows of one tag and answers
// how many it wrote, or -1 on failure. All or nothing, in one transaction.
int rebuild(DataDictionary& d, std::int32_t user, int job,
            const std::function<int(TagStore&, const TagFile&)>& add)
{
    TagStore store(d.tagFile, user);
    Dictionary::Transaction tx(d, {d.tagFile.label(), d.printOne45.label()});
    if (!tx.ok() || !clearList(d, user, job))
        return -1;
    int count = 0;
    for (const TagFile& tag : store.rows(job)) {
        const int added = add(store, tag);
        if (added < 0)
            return -1;
        count += added;
    }
    return tx.commit() ? count : -1;
}

} // namespace

int rebuildPrintListFromPayers(DataDictionary& d, std::int32_t user, int job)
{
    return rebuild(d, user, job, [&d, user, job](TagStore&, const TagFile& tag) {
        if (tag.PAYERAUTOINC == 0)
            return 0;
        // The payer's recipients are copied in one statement, not read and added one by one.
        RowCopy copy;
        copy.from = d.recipient.label();
        copy.range.key = Recipient::KeyPayer;
        copy.range.fixed = {std::int64_t{tag.PAYERAUTOINC}};
        if (auto condition = jobRecipientCondition(job))
            copy.range.where.push_back(*condition);
        copy.fields = {
            {"PAYERAUTOINC", "PAYERAUTOINC"}, {"NAME", "NAME_01"}, {"RCPTAUTOINC", "AUTOINC"}};
        copy.values = {{"USER", std::int64_t{user}}, {"TAGNUMBER", std::int64_t{job}}};
        const std::int64_t added = d.insertFrom(d.printOne45.label(), copy);
        return added < 0 ? -1 : static_cast<int>(added);
    });
}

int rebuildPrintListFromRecipients(DataDictionary& d, std::int32_t user, int job)
{
    return rebuild(d, user, job, [&d, user, job](TagStore& store, const TagFile& tag) {
        const auto r = d.recipient.get(tag.PTR);
        if (!r) {
            // A recipient deleted after it was tagged is dropped and adds nothing.
            store.untagRecord(job, tag.PTR);
            return 0;
        }
        if (!jobWantsRecipient(job, *r))
            return 0;
        return addRow(d, user, job, *r) ? 1 : -1;
    });
}

} // namespace qb
