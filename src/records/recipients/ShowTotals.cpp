#include "records/recipients/ShowTotals.h"

#include "platform/UiContext.h"
#include "records/recipients/RecountPayer.h"

#include <QFontDatabase>
#include <QLabel>

namespace qb {

namespace {

// Progress is posted every this many records; Cancel is looked at after each.
constexpr std::int64_t kProgressEvery = 256;

} // namespace

ShowTotals::ShowTotals(const DataDictionary& browse, std::int32_t payer, TotalsMode mode,
                       MessageSink& gui, QWidget* parent)
    : ProcessWindow(QStringLiteral("ShowTotals"), QStringLiteral("ShowTotals.htm"),
                    ProcessingRecords, parent),
      m_files(browse.names()), m_payer(payer), m_mode(mode),
      m_runner(QStringLiteral("ShowTotals"), gui, this)
{
    // The totals are columns of prompts and amounts.
    if (auto* results = findChild<QLabel*>(QStringLiteral("PROGRESS_RESULTS")))
        results->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    follow(m_runner);
}

void ShowTotals::opened()
{
    ProcessWindow::opened();
    // What the job needs, taken now: it never reads the process-wide values.
    const NameVariables files = m_files;
    const std::int32_t payer = m_payer;
    const TotalsMode mode = m_mode;
    const Language language = uiContext().language();
    m_runner.run([files, payer, mode, language](Job& job) {
        DataDictionary d(FileNames{}, job.sink());
        for (const auto& [variable, value] : files)
            d.setName(variable, value);
        d.setProcedure(QStringLiteral("ShowTotals"));
        if (!d.recipient.open())
            return JobOutcome::failed(job.lastMessage());
        RecountPayer recount(d, payer, mode, language);
        const auto result = recount.run([&job](std::int64_t done, std::int64_t expected) {
            if (job.cancelled())
                return false;
            if (done % kProgressEvery == 0)
                job.progress(done, expected);
            return true;
        });
        d.recipient.close();
        switch (result) {
        case RecountPayer::Result::Cancelled:
            return JobOutcome::cancelled();
        case RecountPayer::Result::NoPayer:
            return JobOutcome::failed(job.lastMessage());
        case RecountPayer::Result::Saved:
        case RecountPayer::Result::NotSaved:
            break;
        }
        // Counters that could not be written were reported; the totals are still the user's.
        job.progress(recount.totals().counts.onFile, recount.totals().counts.onFile);
        return JobOutcome::completed(recount.totals().lines(mode, language));
    });
}

} // namespace qb
