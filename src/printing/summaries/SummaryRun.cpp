/*
 * Makes the pages of a summary job, one tagged payer after another. t5() and r3() each supply a
 * build function that turns a payer, the totals of its recipients and its contact into a page;
 * run() walks the payers, calls that function and keeps the page once per copy. A build yields
 * either a page or the text of a line that does not fit, and the second skips that payer without
 * ending the run.
 */
#include "printing/summaries/SummaryRun.h"

#include "core/data/JobCode.h"
#include "platform/MessageSink.h"
#include "platform/OwnMessage.h"
#include "printing/summaries/R3SummaryForm.h"
#include "printing/summaries/TaggedPayers.h"

namespace qb {

namespace {

// `line` names the line of the form whose number does not fit, in the user's language.
void tellNotPrinted(MessageSink& sink, Language language, const QString& payer, const QString& line)
{
    auto m = ownMessage(language, u"Summary not printed",
                        u"The summary of %1 is not printed:|%2: the number does not fit its box.",
                        u"Sommaire non imprimé",
                        u"Le sommaire de %1 n'est pas imprimé :|%2 : le nombre ne tient pas dans "
                        u"sa case.",
                        MessageIcon::Exclamation);
    // Both values go in with one call, so a payer name that itself contains %2 is left as it is.
    m.text = m.text.arg(payer, line);
    sink.show(m);
}

// A page, or the line that kept it from printing.
template <typename Form, typename Value>
SummaryRun::Built built(const Form& form, const Value& v, MessageSink& sink, Language language)
{
    // Asked before drawing because page() returns only an empty result and cannot say which line
    // was at fault.
    if (QString line = form.misfit(v, language); !line.isEmpty())
        return {std::nullopt, line};
    auto page = form.page(v, sink, language);
    // The check above uses the rule the page is drawn by: only a fault of the form gets here.
    if (!page)
        return {std::nullopt, language == Language::French ? QStringLiteral("un nombre")
                                                           : QStringLiteral("a number")};
    return {std::move(page), QString()};
}

} // namespace

SummaryRun SummaryRun::t5(PrintSnapshot snapshot, int copies, T5SummaryForm form)
{
    // Copied out first: the snapshot is moved into the run below.
    const QString today = snapshot.today;
    const Language language = snapshot.language;
    return SummaryRun(
        std::move(snapshot), JobT5Summary, copies,
        [form, today, language](DataDictionary& d, const Payer& p, const Users* op) -> Built {
            // New totals for each payer, as the same build function serves the whole run.
            T5SummaryTotals totals;
            forEachRecipientOf(d, p.AUTOINC, [&totals](const Recipient& r) { totals.add(r); });
            const T5SummaryValue v =
                T5SummaryValue::of(p, totals, SummaryContact::of(p, op), today);
            return built(form, v, d.sink(), language);
        });
}

SummaryRun SummaryRun::r3(PrintSnapshot snapshot, int copies)
{
    const QString today = snapshot.today;
    const Language language = snapshot.language;
    // Record 1 is the transmitter, read once a run; without it its block prints blank.
    auto transmitter = std::make_shared<std::optional<Transmitter>>();
    return SummaryRun(
        std::move(snapshot), JobRL3Summary, copies,
        [today, language, transmitter](DataDictionary& d, const Payer& p,
                                       const Users* op) -> Built {
            // The shared holder is filled at the first payer and reused for the rest, also by
            // copies of this function. A cleared record is stored when the file or record 1 is not
            // there, so the read is not tried again.
            if (!*transmitter) {
                Transmitter t;
                d.transmitter.layout().clear(t);
                if (d.transmitter.open())
                    if (auto stored = d.transmitter.get(1))
                        t = *stored;
                *transmitter = t;
            }
            R3SummaryTotals totals;
            forEachRecipientOf(d, p.AUTOINC, [&totals](const Recipient& r) { totals.add(r); });
            const R3SummaryValue v =
                R3SummaryValue::of(p, totals, SummaryContact::of(p, op), **transmitter, today);
            return built(R3SummaryForm(), v, d.sink(), language);
        });
}

bool SummaryRun::run(MessageSink& sink, const RunSteps& steps, PrintedPages& out) const
{
    DataDictionary d(m_snapshot.names, sink);
    if (!d.recipient.open() || !d.users.open())
        return false;
    // Stays empty when the user has no record; the build function then gets null and the contact
    // falls back on the payer's own.
    const std::optional<Users> op = d.users.get(m_snapshot.user);
    std::int64_t done = 0;
    bool cancelled = false;
    bool stopped = false;
    const bool walked = forEachTaggedPayer(d, m_snapshot.user, m_job, [&](const Payer& p) {
        // Checked between payers, so a cancelled run never holds only some of a payer's copies.
        if (steps.cancelled()) {
            cancelled = true;
            return false;
        }
        // Amounts added up beyond what a cent count holds do not fit any box either.
        Built built;
        // An overflow leaves built.page empty, so the payer takes the same path as one with a
        // number too wide.
        try {
            built = m_build(d, p, op ? &*op : nullptr);
        } catch (const std::overflow_error&) {
            built.misfit = m_snapshot.language == Language::French ? QStringLiteral("les totaux")
                                                                   : QStringLiteral("the totals");
        }
        if (built.page) {
            // At least one page is kept, even when the copy count is 0.
            for (int c = 0; c < std::max(m_copies, 1); ++c) {
                if (!out.keep(*built.page)) {
                    stopped = true;
                    return false;
                }
                // One entry per kept page, copies included, keeps this list in step with the
                // pages: 3 payers at 2 copies give 6 entries.
                out.payerOfPage.push_back(p.AUTOINC);
            }
        } else {
            tellNotPrinted(sink, m_snapshot.language, p.SUMNAME, built.misfit);
            out.notPrinted << p.SUMNAME;
        }
        // Counts payers, not pages, and includes those that were not printed.
        steps.progress(++done);
        return true;
    });
    return walked && !cancelled && !stopped;
}

} // namespace qb
