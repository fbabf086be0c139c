#pragma once

#include "core/data/DataDictionary.h"

#include <QString>

#include <cstdint>

namespace qb {

// Writes one recipient of a payer and moves the payer's counters by what the stored record
// counted for before and after, in one transaction: a save and its counters commit or roll back
// together. A recipient is never written without its payer on file.
class RecipientWriter {
public:
    // `payer` is the recipients' payer as the caller read it; its name goes into the message
    // when it is no longer on file. The recipient and payer files must be open.
    RecipientWriter(DataDictionary& dictionary, const Payer& payer, Language language);

    // Each returns false, having reported why, when nothing was written. A written record is
    // returned in its argument as the file now holds it (an insert with its id).
    bool insert(Recipient& r);
    // Writes what differs between `original`, the record as read when the form opened, and
    // `now`, each field only while the file still holds its original value (message 7 else).
    bool change(const Recipient& original, Recipient& now);
    // With `confirm`, message 11 is asked first, before any transaction begins.
    bool remove(std::int32_t id, bool confirm);

    // The message of a recipient whose payer is not on file (the name blank when unknown).
    static OwnMessage payerMissing(Language language, std::int32_t payer, const QString& name);

private:
    bool payerOnFile();
    bool recipientMissing();

    DataDictionary& m_d;
    Payer m_payer;
    Language m_language;
};

} // namespace qb
