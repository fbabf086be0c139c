/*
 * Inserts, changes and deletes a recipient together with the matching move of its payer's
 * counters. Each operation opens a transaction over both files, writes the recipient, moves the
 * counters by what the stored record counts for, and commits. A return before the commit leaves
 * the pair unwritten. Only after the commit are other parts told through PayerChanges and, for an
 * insert or a change, the caller's record replaced, so a failed save leaves that record as it was.
 */
#include "records/recipients/RecipientWriter.h"

#include "platform/Text.h"
#include "records/payers/PayerChanges.h"
#include "records/recipients/PayerCounts.h"

namespace qb {

RecipientWriter::RecipientWriter(DataDictionary& dictionary, const Payer& payer, Language language)
    : m_d(dictionary), m_payer(payer), m_language(language)
{
}

OwnMessage RecipientWriter::payerMissing(Language language, std::int32_t payer, const QString& name)
{
    OwnMessage m = ownMessage(language, u"Payer Not on File",
                              u"The payer %1 is not on file.|A recipient is kept only with its "
                              u"payer: this one was not saved.",
                              u"Payeur absent du fichier",
                              u"Le payeur %1 n'est pas au fichier.|Un bénéficiaire n'est gardé "
                              u"qu'avec son payeur : celui-ci n'a pas été enregistré.",
                              MessageIcon::Exclamation);
    // Payer 12 reads as 12 when the name is blank, else as 12 followed by the quoted name. The
    // name is substituted last, so a percent sign in it is not taken for a placeholder.
    const QString named = isBlank(name)
                              ? QString::number(payer)
                              : QStringLiteral("%1 \"%2\"").arg(payer).arg(rightTrimmed(name));
    m.text = m.text.arg(named);
    return m;
}

bool RecipientWriter::payerOnFile()
{
    // Read inside the save's transaction, so the payer cannot go before the commit.
    if (m_d.payer.get(m_payer.AUTOINC))
        return true;
    m_d.sink().show(payerMissing(m_language, m_payer.AUTOINC, m_payer.SUMNAME));
    return false;
}

// Reports that the record is gone and returns false, so that a caller can return its result
// directly.
bool RecipientWriter::recipientMissing()
{
    MessageArgs a;
    a.file = m_d.recipient.label();
    m_d.sink().report(Msg::ChangedByOther, a);
    return false;
}

bool RecipientWriter::insert(Recipient& r)
{
    Dictionary::Transaction tx(m_d, {m_d.recipient.label(), m_d.payer.label()});
    if (!tx.ok() || !payerOnFile())
        return false;
    m_d.recipient.rec() = r;
    // The writer's payer replaces whatever the caller's record held, so the recipient and the
    // counters moved below belong to the same payer.
    m_d.recipient.rec().PAYERAUTOINC = m_payer.AUTOINC;
    m_d.recipient.rec().AUTOINC = 0;
    if (!m_d.recipient.insert())
        return false;
    // Copied from the file's buffer after the insert: this has the new id, and it is what the
    // counters are based on.
    const Recipient stored = m_d.recipient.rec();
    if (!addToPayerCounters(m_d.payer, m_payer.AUTOINC, PayerCounts::of(stored)) || !tx.commit())
        return false;
    PayerChanges::countersMoved(m_payer.AUTOINC);
    r = stored;
    return true;
}

bool RecipientWriter::change(const Recipient& original, Recipient& now)
{
    Dictionary::Transaction tx(m_d, {m_d.recipient.label(), m_d.payer.label()});
    if (!tx.ok() || !payerOnFile())
        return false;
    // The counters move by what the stored record counted for, whoever else changed it.
    const auto before = m_d.recipient.get(original.AUTOINC);
    if (!before)
        return recipientMissing();
    if (!m_d.recipient.update(original, now))
        return false;
    const Recipient after = m_d.recipient.rec();
    // Only the difference is added. A recipient that had both slips and loses its T5 goes from 1,
    // 1, 1 to 1, 0, 0, so the counters move by 0, -1, -1; the number on file does not move.
    if (!addToPayerCounters(m_d.payer, m_payer.AUTOINC,
                            PayerCounts::of(after) - PayerCounts::of(*before)) ||
        !tx.commit())
        return false;
    PayerChanges::countersMoved(m_payer.AUTOINC);
    now = after;
    return true;
}

bool RecipientWriter::remove(std::int32_t id, bool confirm)
{
    // The question is asked before the transaction: nothing stays locked while the user reads it.
    if (confirm && m_d.sink().report(Msg::ConfirmDelete, MessageArgs{}) != Answer::Yes)
        return false;
    Dictionary::Transaction tx(m_d, {m_d.recipient.label(), m_d.payer.label()});
    if (!tx.ok())
        return false;
    m_d.recipient.rec().AUTOINC = id;
    if (!m_d.recipient.tryFetch(Recipient::KeyAutoInc))
        return recipientMissing();
    // Kept before the delete, because the payer and the amounts to take off the counters are read
    // from it. The payer is the record's own, not the writer's.
    const Recipient before = m_d.recipient.rec();
    if (!m_d.recipient.relationDelete(false))
        return false;
    // A recipient left without its payer is removed with nothing to count.
    if (m_d.payer.get(before.PAYERAUTOINC) &&
        !addToPayerCounters(m_d.payer, before.PAYERAUTOINC, -PayerCounts::of(before)))
        return false;
    if (!tx.commit())
        return false;
    PayerChanges::countersMoved(before.PAYERAUTOINC);
    return true;
}

} // namespace qb
