/*
 * Makes the pages of a label job in one walk over the print list of tagged payers or recipients.
 * Each record goes through the same step, which checks for a stop, lays out the lines, adds the
 * copies and reports progress. A test takes the same walk but ends after one row. Pages, label
 * count and the place reached are left in the caller's PrintedPages.
 */
#include "printing/labels/LabelRun.h"

#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "printing/labels/LabelCount.h"
#include "printing/labels/LabelReport.h"
#include "printing/summaries/TaggedPayers.h"

namespace qb {

namespace {

std::optional<QString> countryOf(DataDictionary& d, bool lookupOpen, std::int32_t id)
{
    // Recipient labels get the nullopt as it is and can tell a missing country from an empty
    // description; payer labels turn it into an empty text.
    if (!lookupOpen)
        return std::nullopt;
    if (auto l = d.lookup.get(id))
        return l->DESC;
    return std::nullopt;
}

// The recipients of the print list of (user, job) in their print order; false to stop.
bool forEachListedRecipient(DataDictionary& d, std::int32_t user, int job,
                            const std::function<bool(const Recipient&)>& each)
{
    if (!d.printOne45.open() || !d.recipient.open())
        return false;
    // User and job are filled in before set(), so that the walk starts from this job's list.
    d.printOne45.primeRecord();
    d.printOne45.rec().USER = user;
    d.printOne45.rec().TAGNUMBER = static_cast<std::int16_t>(job);
    d.printOne45.set(PrintOne45::KeyPrintSeq, 2);
    while (d.printOne45.next()) {
        // A listed recipient no longer on file is passed over and does not end the walk.
        const std::optional<Recipient> r = d.recipient.get(d.printOne45.rec().RCPTAUTOINC);
        if (r && !each(*r))
            return false;
    }
    return true;
}

} // namespace

bool LabelRun::run(MessageSink& sink, const RunSteps& steps, PrintedPages& out) const
{
    DataDictionary d(m_snapshot.names, sink);
    // A lookup file that cannot be read leaves foreign countries blank, as a missing one does.
    const bool lookupOpen = d.lookup.open();
    const LabelSheet sheet = LabelSheet::of(m_choices.formType);
    LabelReport report(sheet, sheet.position(m_choices.skip), m_offsets, sink, m_snapshot.language,
                       out.sink());
    std::int64_t done = 0;
    bool stopped = false;
    const auto label = [&](const LabelLines& lines, std::int64_t n) {
        // Asked once for each record, so all copies of a label are laid out before a cancel is
        // noticed.
        if (steps.cancelled() || !report.ok()) {
            stopped = true;
            return false;
        }
        // A test ignores the count, so its row prints even when the first record has no labels.
        if (m_test)
            report.add(PlacedLabel::test(), sheet.across);
        else
            report.add(PlacedLabel::of(tidyLabelLines(lines)), n);
        // Counts records, not labels: one with 3 labels or none moves it by 1.
        steps.progress(++done);
        // A test prints one row, after the first record.
        return !m_test;
    };
    bool walked = false;
    if (m_kind == Kind::Payers) {
        walked = forEachTaggedPayer(d, m_snapshot.user, JobPayerLabels, [&](const Payer& p) {
            const QString country = countryOf(d, lookupOpen, p.PDL_SLIPCOUNTRY).value_or(QString());
            return label(payerLabelLines(p, country), payerLabelCount(p, m_choices));
        });
    } else {
        walked =
            forEachListedRecipient(d, m_snapshot.user, JobRecipientLabels, [&](const Recipient& r) {
                return label(recipientLabelLines(r, countryOf(d, lookupOpen, r.PDL_COUNTRY)),
                             recipientLabelCount(r, m_choices));
            });
    }
    out.position = report.position();
    out.labels = report.labels();
    out.pages = report.finish();
    // ok() is asked again because finish() may hand over the last sheet, which can still be
    // refused. A test ends its walk early on purpose, so an unfinished walk is no failure there.
    return !stopped && report.ok() && (walked || m_test);
}

} // namespace qb
