#pragma once

#include "core/data/Payer.h"
#include "core/data/Recipient.h"
#include "platform/store/FileManager.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace qb {

// What becomes of one recipient carried with its payer.
enum class Carry {
    Append, // inserted under the new payer
    Leave,  // left out, not counted
    Stop,   // the payer is not carried at all (the fix-up said why)
};

// Appends a payer copied by field names from `source` (any payer layout) under the next free id
// of `payers`, then every child of `source` in `children` (the records whose PAYERAUTOINC is its
// AUTOINC, in id order), each copied by field names into `recipients` under a new id and
// relinked to the new payer. `fixPayer` and `fixRecipient` set what copying by names does not;
// neither can change the ids or the link. The payer's counters count the recipients appended,
// moved where they are stored. One transaction: the payer with all its recipients and counters,
// or nothing. Returns the new payer's id, or nullopt when something failed (reported) or a
// recipient stopped it.
template <class SP, class SR>
std::optional<std::int32_t>
appendPayer(Dictionary& d, const Layout<SP>& sourceLayout, const SP& source,
            FileManager<SR>& children, FileManager<Payer>& payers,
            FileManager<Recipient>& recipients, const std::function<void(Payer&)>& fixPayer,
            const std::function<Carry(const SR&, Recipient&)>& fixRecipient)
{
    Dictionary::Transaction tx(d, {payers.label(), recipients.label()});
    if (!tx.ok())
        return std::nullopt;
    // A value that does not fit its new field stops the payer, never a wrong number stored.
    const auto refuse = [&d](const QString& label, std::string_view field) {
        d.report(Msg::InsertError, label,
                 QStringLiteral("%1 does not fit its field").arg(QLatin1String(field)));
        return std::nullopt;
    };
    Payer& p = payers.rec();
    if (const auto bad = copyByNames(sourceLayout, source, payers.layout(), p); !bad.empty())
        return refuse(payers.label(), bad);
    if (fixPayer)
        fixPayer(p);
    p.AUTOINC = 0;
    p.NUMBERONFILE = p.NUMBERSLIPST5 = p.NUMBERSLIPSR3 = 0;
    if (!payers.insert())
        return std::nullopt;
    const std::int32_t id = payers.rec().AUTOINC;

    std::int64_t onFile = 0, t5 = 0, r3 = 0;
    children.clearRecord();
    children.rec().PAYERAUTOINC = source.AUTOINC;
    children.set(SR::KeyPayer, 1);
    while (children.next()) {
        Recipient& r = recipients.rec();
        if (const auto bad = copyByNames(children.layout(), children.rec(), recipients.layout(), r);
            !bad.empty())
            return refuse(recipients.label(), bad);
        const Carry carry = fixRecipient ? fixRecipient(children.rec(), r) : Carry::Append;
        if (carry == Carry::Stop)
            return std::nullopt;
        if (carry == Carry::Leave)
            continue;
        r.PAYERAUTOINC = id;
        r.AUTOINC = 0;
        if (!recipients.insert())
            return std::nullopt;
        ++onFile;
        const bool slip = recipients.rec().PRINT_T5 != 0;
        t5 += slip ? 1 : 0;
        r3 += slip && recipients.rec().PRINT_R3 != 0 ? 1 : 0;
    }
    if (d.lastError().message != 0) // the children could not all be read
        return std::nullopt;
    if (!payers.addToCounter(id, "NUMBERONFILE", onFile) ||
        !payers.addToCounter(id, "NUMBERSLIPST5", t5) ||
        !payers.addToCounter(id, "NUMBERSLIPSR3", r3))
        return std::nullopt;
    if (!tx.commit())
        return std::nullopt;
    return id;
}

} // namespace qb
