/*
 * Runs a T5 slip job from tagging to the saved-files message. When the tagging window finishes,
 * tagged() asks for the printer, has the slips checked, selects the printer and lets the chain
 * call report() for each set. checked() and report() read the files inside runPart(), which waits
 * in a local event loop, so the steps stay in sequence while windows keep responding. The check
 * leaves its slip count for the progress of later runs, and report() collects the files written.
 * The object deletes itself at the end of tagged().
 */
#include "printing/slips/PrintT5Slips.h"

#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "core/frame/MainFrame.h"
#include "core/frame/ProcedureNames.h"
#include "core/settings/Globals.h"
#include "core/tagging/TagPayers.h"
#include "core/tagging/TagRecipients.h"
#include "platform/print/CurrentPrinter.h"
#include "platform/print/PageSpool.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/PrinterRenderer.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/ProcessWindow.h"
#include "printing/dialogs/FnAlignment.h"
#include "printing/dialogs/FnSelectPrinter.h"
#include "printing/dialogs/PrinterSetUp.h"
#include "printing/dialogs/SavedPdfMessage.h"
#include "printing/slips/FormT5Slip2upGov.h"
#include "printing/slips/FormT5Slip2upPlain.h"
#include "printing/slips/FormT5Slip3upGov.h"
#include "printing/slips/FormT5Slip3upPlain.h"
#include "printing/slips/T5SlipCheck.h"
#include "printing/slips/T5SlipCopyFile.h"
#include "printing/slips/T5SlipReader.h"

#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QPrinter>
#include <QTimer>

#include <memory>

namespace qb {
namespace {

const QString kProcedure = QString::fromLatin1(Procedure::PrintT5Slips);
const QString kHelpTopic = QStringLiteral("T5Slips.htm");
constexpr WindowText kCaption{"", u"Printing T5 Slips", u"Impression des feuillets T5"};

// Opens the files a slip walk reads; false when one cannot be opened (reported).
bool openSlipFiles(DataDictionary& d)
{
    return d.printOne45.open() && d.payer.open() && d.recipient.open() && d.lookup.open();
}

// While a set prints into a file, the printer writes the set's own file; the operator's choice
// comes back after it.
struct SetFile {
    SetFile(QPrinter& to, bool ownFile, SlipCopy copy, Language language)
        : printer(to), chosen(to.outputFileName())
    {
        // Leaving path empty marks a set that goes to a printer: the destructor then changes
        // nothing and report() lists no file.
        if (to.outputFormat() != QPrinter::PdfFormat || chosen.isEmpty())
            return;
        path = ownFile ? T5SlipCopyFile::path(chosen, copy, language) : chosen;
        to.setOutputFileName(path);
    }
    ~SetFile()
    {
        if (!path.isEmpty())
            printer.setOutputFileName(chosen);
    }
    SetFile(const SetFile&) = delete;
    SetFile& operator=(const SetFile&) = delete;

    QPrinter& printer;
    QString chosen;
    QString path; // empty: the set goes to a printer
};

} // namespace

// Names, settings path and language are taken from the globals once, so each step of the job works
// with the same values.
PrintT5Slips::PrintT5Slips(MessageSink& sink)
    : m_sink(sink), m_names(G.fileNames()), m_iniPath(G.iniPath()), m_language(G.Language)
{
}

void PrintT5Slips::start(int mode, MessageSink& sink)
{
    TagWindow* w = nullptr;
    if (mode == 1)
        w = TagRecipients::create(JobT5Slips, sink);
    else if (mode == 2)
        w = TagPayers::create(JobT5Slips, true, G.fileNames(), sink);
    // A mode other than 1 or 2, or a create() that gives no window, ends here before a job object
    // exists.
    if (!w)
        return;
    // The job has no parent; the deleteLater() at the end of tagged() frees it, whether or not
    // anything was printed.
    auto* job = new PrintT5Slips(sink);
    job->m_user = w->user();
    w->onFinished = [job](int count) {
        // After the tagging window has closed.
        QTimer::singleShot(0, job, [job, count] { job->tagged(count); });
    };
    MainFrame::showChild(w);
}

void PrintT5Slips::tagged(int count)
{
    if (count > 0) {
        QWidget* parent = MainFrame::instance();
        if (const auto choices =
                FnSelectPrinter::run(JobT5Slips, m_iniPath, m_language, m_sink, parent);
            choices && checked(*choices)) {
            if (useChosenPrinter(choices->printer, choices->paperTray, false, m_sink, m_language)) {
                IniFile ini(m_iniPath);
                T5SlipChain::Steps steps{
                    [this, parent] { return FnAlignment::run(m_language, parent); },
                    [this](const SlipCall& call) { return report(call); }};
                // Government jobs can send test slips besides the copies, and so always use a file
                // per set. On plain paper the choices are added as 0 or 1: recipient and office
                // give 2, so each set gets its own file, while a single copy keeps the name the
                // operator chose. report() reads this flag, so it is set before the chain runs.
                m_setFiles = choices->formType == 1 || choices->rcpt + choices->govt +
                                                               choices->payer + choices->office +
                                                               choices->extra >
                                                           1;
                (void)T5SlipChain::run(*choices, ini, steps, m_sink);
                // Called whatever the chain returned, since sets saved before a stop still have
                // files to name.
                showWritten();
            }
        }
    }
    deleteLater();
}

bool PrintT5Slips::checked(const PrinterChoices& choices)
{
    // The worker lambda gets copies and this shared result, so it touches no member of the job
    // object.
    auto check = std::make_shared<T5SlipCheck>();
    const FileNames names = m_names;
    const std::int32_t user = m_user;
    const bool plainPaper = choices.formType == 2;
    const Language language = m_language;
    const JobOutcome outcome = runPart([names, user, check, plainPaper, language](Job& job) {
        DataDictionary d(names, job.sink());
        if (!openSlipFiles(d))
            return JobOutcome::failed(job.lastMessage());
        T5SlipReader reader(d, user);
        *check = T5SlipCheck::of(reader, plainPaper, language);
        return JobOutcome::completed();
    });
    if (outcome.status != JobStatus::Completed)
        return false;
    m_count = check->slips;
    // No question means there is nothing to ask and printing goes on; any answer but Yes stops the
    // job before the printer is selected.
    if (const auto question = check->question(m_language))
        return m_sink.show(*question) == Answer::Yes;
    return true;
}

JobOutcome PrintT5Slips::runPart(JobRunner::Part part)
{
    auto* window = new ProcessWindow(kProcedure, kHelpTopic, kCaption);
    auto* runner = new JobRunner(kProcedure, m_sink, window);
    window->follow(*runner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    MainFrame::showChild(window);
    JobOutcome outcome = JobOutcome::cancelled();
    QEventLoop loop;
    // Connected before run() so that the end of a quick part is not missed. The lambda writes to
    // locals of this frame, which stay alive while exec() waits.
    connect(runner, &JobRunner::finished, &loop, [&](const JobOutcome& o) {
        outcome = o;
        loop.quit();
    });
    // Without a started part there is no finish to wait for, so the loop must not be entered.
    if (!runner->run(std::move(part)))
        return JobOutcome::failed(QString());
    loop.exec();
    return outcome;
}

SlipEnd PrintT5Slips::report(const SlipCall& call)
{
    auto made = std::make_shared<T5SlipPages>();
    std::shared_ptr<print::PageSpool> spool;
    const FileNames names = m_names;
    const std::int32_t user = m_user;
    const std::int64_t count = m_count;
    const Language language = m_language;
    // Everything is captured by value but spool, which the part fills in here; that relies on
    // runPart() holding this frame until the part has finished.
    const JobOutcome outcome = runPart([=, &spool](Job& job) {
        DataDictionary d(names, job.sink());
        if (!openSlipFiles(d))
            return JobOutcome::failed(job.lastMessage());
        // The pages wait in the working folder, not in memory, until the run has ended.
        spool = std::make_shared<print::PageSpool>(names.programPath, job.sink(), language);
        if (!spool->ok())
            return JobOutcome::failed(job.lastMessage());
        T5SlipReader reader(d, user);
        T5SlipRun run;
        run.out = spool.get();
        run.next = [&reader] { return reader.next(); };
        run.count = count;
        run.cancelled = [&job] { return job.cancelled(); };
        run.progress = [&job](std::int64_t done, std::int64_t total) { job.progress(done, total); };
        run.sink = &job.sink();
        run.language = language;
        switch (call.form) {
        case SlipForm::Gov2up:
            *made = FormT5Slip2upGov::run(run, call.flag == 1, call.offsets);
            break;
        case SlipForm::Gov3up:
            *made = FormT5Slip3upGov::run(run, call.flag == 1, call.offsets);
            break;
        case SlipForm::Plain2up:
            *made = FormT5Slip2upPlain::run(run);
            break;
        case SlipForm::Plain3up:
            *made = FormT5Slip3upPlain::run(run, call.flag == 1);
            break;
        }
        if (made->result == T5SlipPages::Failed)
            return JobOutcome::failed(job.lastMessage());
        return made->result == T5SlipPages::Cancelled ? JobOutcome::cancelled()
                                                      : JobOutcome::completed();
    });
    if (outcome.status == JobStatus::Cancelled)
        return SlipEnd::Cancelled;
    if (outcome.status == JobStatus::Failed || !spool)
        return SlipEnd::Failed;
    // The spool was made with the sink of the worker's job, whose part has ended; from here on it
    // uses the sink of the print job itself.
    spool->setSink(m_sink);
    // A run with no pages, for example when every slip was left out, counts as printed, because
    // the chain goes on to the next copy only after Printed.
    if (spool->count() == 0)
        return SlipEnd::Printed;
    QPrinter& printer = print::CurrentPrinter::printer();
    // Into a file, each copy set has a file of its own, so that no set overwrites another.
    const SetFile file(printer, m_setFiles, call.copy, m_language);
    // Read before the spool is moved away; deliver() changes it only when the preview prints a
    // single page.
    std::size_t printed = spool->count();
    const SlipEnd end = deliver(call, std::move(spool), printed);
    if (!file.path.isEmpty() && end == SlipEnd::Printed)
        m_written.push_back({file.path, printed});
    return end;
}

void PrintT5Slips::showWritten()
{
    if (!m_written.empty())
        m_sink.show(savedPdfMessage(m_written, m_language));
}

SlipEnd PrintT5Slips::deliver(const SlipCall& call, std::shared_ptr<print::PageSpool> spool,
                              std::size_t& printed)
{
    QPrinter& printer = print::CurrentPrinter::printer();
    if (!call.preview) {
        print::PrinterRenderer renderer(m_sink, m_language);
        return renderer.print(printer, *spool) == print::PrintOutcome::Printed ? SlipEnd::Printed
                                                                               : SlipEnd::Failed;
    }
    QPointer<print::PreviewWindow> preview =
        new print::PreviewWindow(std::move(spool), printer, m_sink);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // Starts as NotPrinted, so a loop that ends without an answer stops the chain as an unprinted
    // preview does.
    auto answer = std::make_shared<print::PreviewAnswer>(print::PreviewAnswer::NotPrinted);
    QEventLoop loop;
    connect(preview, &print::PreviewWindow::answered, &loop, [&loop, answer](auto a) {
        *answer = a;
        loop.quit();
    });
    MainFrame::showChild(preview);
    loop.exec();
    switch (*answer) {
    case print::PreviewAnswer::PrintedCurrentPage:
        // A run of 12 pages from which the preview printed only the current one is listed as 1,
        // not as the 12 counted beforehand.
        printed = 1;
        return SlipEnd::Printed;
    case print::PreviewAnswer::PrintedAll:
        return SlipEnd::Printed;
    case print::PreviewAnswer::NotPrinted:
        return SlipEnd::NotPrinted;
    case print::PreviewAnswer::Failed:
        break;
    }
    return SlipEnd::Failed;
}

} // namespace qb
