/*
 * Carries a summary job from tagging to marked payers through a chain of callbacks. The tagging
 * window's end calls tagged(), which queues the dialogs and goes on to produce(); finished pages
 * reach produced(), and delivery ends in printed(). The job is a heap object that deletes itself,
 * so a path that leaves this chain early has to call deleteLater(). Settings are copied into
 * m_snapshot once the dialogs have chosen a printer, and the pages are made from that copy.
 */
#include "printing/summaries/SummaryJob.h"

#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "core/tagging/TagPayers.h"
#include "core/text/FnFormatToday.h"
#include "platform/Text.h"
#include "platform/print/PageList.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/ProcessWindow.h"
#include "printing/dialogs/FnAlignment.h"
#include "printing/dialogs/FnSelectPrinter.h"
#include "printing/dialogs/PrinterSetUp.h"
#include "printing/summaries/PaperFilingMark.h"
#include "printing/summaries/PrintWorker.h"
#include "printing/summaries/SummaryRun.h"

#include <set>

namespace qb {

SummaryJob::SummaryJob(const Spec& spec, MessageSink& sink)
    : QObject(MainFrame::instance()), m_spec(spec), m_sink(sink)
{
}

void SummaryJob::start(const Spec& spec, MessageSink& sink)
{
    // Without a tagging window no job is created, so there is nothing to clean up.
    TagPayers* tags = TagPayers::create(spec.job, true, G.fileNames(), sink);
    if (!tags)
        return;
    auto* job = new SummaryJob(spec, sink);
    tags->onFinished = [job](int count) { job->tagged(count); };
    MainFrame::showChild(tags, MainFrame::OnClose::Delete);
}

void SummaryJob::tagged(int count)
{
    // The tagging window is closing: the dialogs come after it is gone.
    QMetaObject::invokeMethod(
        this,
        [this, count] {
            // Kept for produce(), which passes it to the progress window. A count of 0 skips the
            // printer dialog and leaves by the same exit as a dialog without a choice.
            m_count = count;
            const auto choices = count > 0
                                     ? FnSelectPrinter::run(m_spec.job, G.iniPath(), G.Language,
                                                            m_sink, MainFrame::instance())
                                     : std::nullopt;
            if (!choices || !useChosenPrinter(choices->printer, choices->paperTray, false, m_sink,
                                              G.Language)) {
                deleteLater();
                return;
            }
            // The run keeps these values even if the globals change while pages are being made.
            m_snapshot = {G.fileNames(), G.User, G.Language,
                          rightTrimmed(FnFormatToday(G.Language))};
            m_preview = G.PREVIEWFORMS != 0;
            // Empty offsets are how produce() knows that the government form was not chosen.
            if (!choices->governmentForm) {
                produce(*choices, std::nullopt);
                return;
            }
            // The government form is aligned with test pages first.
            IniFile ini(G.iniPath());
            const QString today = m_snapshot.today;
            const auto offsets =
                AlignmentLoop(QString::fromLatin1(m_spec.section))
                    .run(
                        ini, [] { return FnAlignment::run(G.Language, MainFrame::instance()); },
                        [this, today](AlignmentOffsets o) {
                            // A new form for each test page, since the offsets under trial are
                            // fixed when the form is constructed.
                            const T5SummaryForm form(T5SummaryForm::Kind::Government, o);
                            // A test value that did not fit was reported: no page then.
                            if (auto page =
                                    form.page(T5SummaryValue::testPage(today), m_sink, G.Language))
                                PrintDelivery::deliver(std::make_shared<print::PageList>(
                                                           std::vector{std::move(*page)}),
                                                       false, m_sink,
                                                       [](PrintDelivery::Printed) {});
                        },
                        m_sink);
            // No offsets means that the alignment did not end in an accepted position: the job
            // stops before a page is made.
            if (!offsets) {
                deleteLater();
                return;
            }
            produce(*choices, offsets);
        },
        Qt::QueuedConnection);
}

void SummaryJob::produce(const PrinterChoices& choices, std::optional<AlignmentOffsets> govt)
{
    // Each ticked copy counts as 1: government and payer ticked gives 1 + 1 = 2, so each payer's
    // page comes twice in a row.
    const int copies =
        int(choices.govt) + int(choices.payer) + int(choices.office) + int(choices.extra);
    const SummaryRun run =
        m_spec.job == 106
            ? SummaryRun::t5(m_snapshot, copies,
                             govt ? T5SummaryForm(T5SummaryForm::Kind::Government, *govt)
                                  : T5SummaryForm(T5SummaryForm::Kind::PlainPaper))
            : SummaryRun::r3(m_snapshot, copies);
    // The government form prints directly.
    const bool preview = m_preview && !govt;
    // The run is captured by value because the local one is gone when produce() returns.
    ProcessWindow* window = PrintWorker::start(
        m_spec.procedure, QString::fromLatin1(m_spec.helpTopic), m_count,
        [run](MessageSink& sink, const RunSteps& steps, PrintedPages& out) {
            return run.run(sink, steps, out);
        },
        m_sink, [this, preview](PrintedPages& pages) { produced(pages, preview); });
    // A cancelled or failed run prints nothing and ends the job with its window.
    connect(window, &QObject::destroyed, this, [this] {
        // The window is destroyed after a successful run too. The flag tells the cases apart:
        // without it the job would be deleted while its delivery still needs it.
        if (!m_delivering)
            deleteLater();
    });
}

void SummaryJob::produced(PrintedPages& pages, bool preview)
{
    // Set before delivery starts, since the progress window may be destroyed before printed() is
    // called.
    m_delivering = true;
    // Entry i is the payer of page i. The list travels with the callback because printed() needs
    // it after `pages` is out of reach.
    std::vector<std::int32_t> payerOfPage = std::move(pages.payerOfPage);
    PrintDelivery::deliver(
        pages.source(), preview, m_sink,
        [this, payerOfPage](PrintDelivery::Printed p) { printed(payerOfPage, p); });
}

// Turns printed pages back into payers, each once and in page order. With pages of payers 7, 7, 9,
// a full print marks 7 and 9; onlyPage = 2, counted from 0, marks 9 alone. If nothing was printed,
// nobody is marked, but the job still ends.
void SummaryJob::printed(const std::vector<std::int32_t>& payerOfPage,
                         PrintDelivery::Printed printed)
{
    if (printed.any) {
        std::vector<std::int32_t> ids;
        std::set<std::int32_t> seen;
        for (std::size_t i = 0; i < payerOfPage.size(); ++i)
            if ((!printed.onlyPage || std::size_t(*printed.onlyPage) == i) &&
                seen.insert(payerOfPage[i]).second)
                ids.push_back(payerOfPage[i]);
        DataDictionary d(G.fileNames(), m_sink);
        if (d.payer.open())
            PaperFilingMark(m_spec.method).mark(d.payer, ids);
    }
    deleteLater();
}

} // namespace qb
