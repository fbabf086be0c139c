/*
 * Walks two files by key: the tags of a user and job, and the recipients of a payer. The walks use
 * separate files, so the second can run inside the callback of the first.
 */
#include "printing/summaries/TaggedPayers.h"

namespace qb {

bool forEachTaggedPayer(DataDictionary& d, std::int32_t user, int job,
                        const std::function<bool(const Payer&)>& each)
{
    if (!d.tagFile.open() || !d.payer.open())
        return false;
    d.tagFile.primeRecord();
    // The key values must be in the record before set(), which limits the walk to the first two
    // key parts, user and job.
    d.tagFile.rec().USR = user;
    d.tagFile.rec().TBL = static_cast<std::int16_t>(job);
    d.tagFile.set(TagFile::PAYERKEY, 2);
    while (d.tagFile.next()) {
        const std::optional<Payer> p = d.payer.get(d.tagFile.rec().PAYERAUTOINC);
        if (p && !each(*p))
            return false;
    }
    return true;
}

void forEachRecipientOf(DataDictionary& d, std::int32_t payer,
                        const std::function<void(const Recipient&)>& each)
{
    d.recipient.primeRecord();
    d.recipient.rec().PAYERAUTOINC = payer;
    d.recipient.set(Recipient::KeyPayer, 1);
    // The callback sees the file's own record, which the next step replaces, so it must not keep
    // the reference or move this file.
    while (d.recipient.next())
        each(d.recipient.rec());
}

} // namespace qb
