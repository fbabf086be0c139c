#include "records/recipients/RecountPayer.h"

#include "records/payers/PayerChanges.h"
#include "records/recipients/RecipientWriter.h"

namespace qb {

RecountPayer::RecountPayer(DataDictionary& dictionary, std::int32_t payer, TotalsMode mode,
                           Language language)
    : m_d(dictionary), m_payer(payer), m_mode(mode), m_language(language)
{
}

RecountPayer::Result RecountPayer::run(const Step& step)
{
    m_totals = PayerTotals{};
    const auto payer = m_d.payer.get(m_payer);
    if (!payer) {
        m_d.sink().show(RecipientWriter::payerMissing(m_language, m_payer, QString()));
        return Result::NoPayer;
    }
    const std::int64_t expected = payer->NUMBERONFILE;
    FileManager<Recipient>& recipients = m_d.recipient;
    recipients.clearRecord();
    recipients.rec().PAYERAUTOINC = m_payer;
    recipients.set(Recipient::KeyPayer, 1);
    std::int64_t done = 0;
    // Reads a page at a time with no transaction open: other windows keep saving meanwhile.
    while (true) {
        if (step && !step(done, expected))
            return Result::Cancelled;
        if (!recipients.next()) {
            // The end of the range, or a read that failed and was reported: then nothing is
            // written from a count that stopped short.
            if (m_d.lastError().message != 0)
                return Result::NotSaved;
            break;
        }
        m_totals.add(recipients.rec(), m_mode);
        ++done;
    }
    Payer recounted = *payer;
    m_totals.counts.storeInto(recounted);
    if (!m_d.payer.update(*payer, recounted))
        return Result::NotSaved;
    PayerChanges::countersMoved(m_payer);
    return Result::Saved;
}

} // namespace qb
