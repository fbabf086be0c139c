// The progress window of a job: its texts in both languages, the percentage as progress
// arrives, and how it ends: closed, or open with the job's results and Close, and always open
// after a failure, saying so.
#include "platform/ui/ProcessWindow.h"
#include "platform/UiContext.h"
#include "platform/job/JobRunner.h"
#include "support/JobWait.h"
#include "support/RecordingSink.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// The language in force for the windows opened while it lives.
class LanguageInForce {
public:
    // Keeps the whole function, not the language it returns, so the destructor puts back exactly
    // what was there. The context is shared by the program, so without this one case's language
    // would carry over into the next.
    explicit LanguageInForce(Language l) : m_saved(uiContext().language)
    {
        uiContext().language = [l] { return l; };
    }
    ~LanguageInForce() { uiContext().language = m_saved; }

private:
    std::function<Language()> m_saved;
};

// An opened window and its controls, found by their object names.
struct Opened {
    // The window is made with new because it may delete itself when closed. It is opened and
    // shown, since the tests ask whether its controls are visible, which Qt denies for any child
    // of a hidden window.
    explicit Opened(const WindowText& caption = ProcessWindow::ProcessingRecords)
        : window(new ProcessWindow(QStringLiteral("ItemJob"), QString(), caption))
    {
        window->open();
        window->show();
    }
    // The QPointer turns null when the window has deleted itself, and deleting null does nothing,
    // so both endings are covered.
    ~Opened() { delete window; }
    // findChild gives null for an unknown name and the callers use the result at once, so the
    // object names here must match those the window sets.
    template <class T> T* child(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QString percentText() const { return child<QLabel>("PROGRESS_PCTTEXT")->text(); }
    int bar() const { return child<QProgressBar>("PROGRESS_THERMOMETER")->value(); }

    QPointer<ProcessWindow> window;
};

TEST(JobProcessWindow, TextsInEnglishAndFrench)
{
    // A caption without a French text. Under French the title falls back to the English one, while
    // the button and the percentage are still French.
    constexpr WindowText englishOnly{"", u"Processing Records", nullptr};
    struct Case {
        Language language;
        WindowText caption;
        const char16_t* title;
        const char16_t* cancel;
        const char16_t* percent;
    };
    const Case cases[] = {
        {Language::English, ProcessWindow::ProcessingRecords, u"Processing Records", u"Cancel",
         u"0% Completed"},
        {Language::French, ProcessWindow::ProcessingRecords, u"Traitement des enregistrements",
         u"Annuler", u"0% complété"},
        {Language::French, englishOnly, u"Processing Records", u"Annuler", u"0% complété"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.title).toStdString());
        const LanguageInForce language(c.language);
        const Opened w(c.caption);
        EXPECT_EQ(w.window->windowTitle(), QString::fromUtf16(c.title));
        EXPECT_EQ(w.child<QPushButton>("PROGRESS_CANCEL")->text(), QString::fromUtf16(c.cancel));
        EXPECT_EQ(w.percentText(), QString::fromUtf16(c.percent));
        EXPECT_EQ(w.child<QLabel>("PROGRESS_USERSTRING")->text(), QString());
        EXPECT_EQ(w.bar(), 0);
        EXPECT_TRUE(w.child<QPushButton>("PROGRESS_CANCEL")->isVisible());
        EXPECT_FALSE(w.child<QPushButton>("PROGRESS_CLOSE")->isVisible());
    }
}

TEST(JobProcessWindow, PercentageFollowsTheRecordsDone)
{
    struct Case {
        Language language;
        std::int64_t done, total;
        int bar;
        const char16_t* text;
    };
    // The percentage is whole and rounded down: 499 of 1000 shows 49, and 2 of 3 shows 66, so 100
    // does not appear before the last record. A count above the total stops at 100, and a total of
    // 0 shows 0 instead of dividing by it.
    const Case cases[] = {
        {Language::English, 0, 1000, 0, u"0% Completed"},
        {Language::English, 9, 1000, 0, u"0% Completed"},
        {Language::English, 10, 1000, 1, u"1% Completed"},
        {Language::English, 499, 1000, 49, u"49% Completed"},
        {Language::English, 999, 1000, 99, u"99% Completed"},
        {Language::English, 1000, 1000, 100, u"100% Completed"},
        // More records than the count read when the job started.
        {Language::English, 1200, 1000, 100, u"100% Completed"},
        {Language::English, 3, 0, 0, u"0% Completed"},
        {Language::English, 2, 3, 66, u"66% Completed"},
        {Language::French, 500, 1000, 50, u"50% complété"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << " of " << c.total);
        const LanguageInForce language(c.language);
        const Opened w;
        w.window->showProgress(JobProgress{c.done, c.total, QStringLiteral("Payer 7")});
        EXPECT_EQ(w.bar(), c.bar);
        EXPECT_EQ(w.percentText(), QString::fromUtf16(c.text));
        EXPECT_EQ(w.child<QLabel>("PROGRESS_USERSTRING")->text(), QStringLiteral("Payer 7"));
    }
}

TEST(JobProcessWindow, EndOfThePartClosesTheWindowUnlessItLeftResultsOrFailed)
{
    const QStringList lines{QStringLiteral("On file 3")};
    struct Case {
        const char* end;
        JobOutcome outcome;
        bool staysOpen;
        bool closedWhileRunning = false;
    };
    // Results keep the window open only after a completed or failed job; a cancelled one closes
    // even though it has lines to show.
    const Case cases[] = {
        {"completed", JobOutcome::completed(), false},
        {"completed with results", JobOutcome::completed(lines), true},
        {"cancelled", JobOutcome{JobStatus::Cancelled, QString(), lines}, false},
        {"failed", JobOutcome{JobStatus::Failed, QStringLiteral("Disk full"), lines}, true},
        {"failed without a word", JobOutcome::failed(QString()), true},
        // The user asked for it to go: it goes once the part has stopped.
        {"failed after the window was closed",
         JobOutcome{JobStatus::Failed, QStringLiteral("Disk full"), lines}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        const Opened w;
        if (c.closedWhileRunning) {
            w.window->close();
            // Closing during the job does not hide the window. The request is remembered and
            // carried out by finish, where it outweighs even a failure that would otherwise keep
            // the window open.
            EXPECT_TRUE(w.window->isVisible());
        }
        w.window->finish(c.outcome);
        // Qt carries out a deferred deletion only when its event is delivered, and no event loop
        // runs here. Sending the event now makes the pointer null before the next line looks at
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!w.window.isNull(), c.staysOpen);
    }
}

TEST(JobProcessWindow, CompletedJobLeavesItsResultsWithClose)
{
    struct Case {
        Language language;
        const char16_t* percent;
        const char16_t* close;
    };
    // The final text differs from the one progress shows at the same point: "100% Complete" here
    // against "100% Completed" while records are still being reported.
    const Case cases[] = {
        {Language::English, u"100% Complete", u"Close"},
        {Language::French, u"Fini", u"&Fermer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.percent).toStdString());
        const LanguageInForce language(c.language);
        test::RecordingSink sink;
        JobRunner runner(QStringLiteral("ItemTotals"), sink);
        const Opened w;
        // Connected before the job is run, so the window misses none of its progress or its end.
        w.window->follow(runner);
        std::vector<JobProgress> seen;
        QObject::connect(&runner, &JobRunner::progressed,
                         [&seen](const JobProgress& p) { seen.push_back(p); });
        ASSERT_TRUE(runner.run([](Job& job) {
            for (int i = 1; i <= 1000; ++i) {
                // Cancelling is cooperative: the job has to ask, and here it does so before each
                // record.
                if (job.cancelled())
                    return JobOutcome::cancelled();
                job.progress(i, 1000, QStringLiteral("Recipient %1").arg(i));
            }
            return JobOutcome::completed(
                {QStringLiteral("On file 1000"), QStringLiteral("T5 slips 998")});
        }));
        const auto outcome = test::waitForPart(runner);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->status, JobStatus::Completed);

        // Progress arrived in order, ending with the last record.
        ASSERT_FALSE(seen.empty());
        // Gaps are allowed, since the runner need not deliver all 1000 reports: 1, 40, 1000 would
        // pass. A repeat or a step back would not.
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_LT(seen[i - 1].done, seen[i].done);
        EXPECT_EQ(seen.back().done, 1000);
        EXPECT_EQ(w.child<QLabel>("PROGRESS_USERSTRING")->text(), QStringLiteral("Recipient 1000"));

        ASSERT_FALSE(w.window.isNull());
        EXPECT_TRUE(w.window->isVisible());
        EXPECT_EQ(w.bar(), 100);
        EXPECT_EQ(w.percentText(), QString::fromUtf16(c.percent));
        const auto* results = w.child<QLabel>("PROGRESS_RESULTS");
        EXPECT_TRUE(results->isVisible());
        EXPECT_EQ(results->text(), QStringLiteral("On file 1000\nT5 slips 998"));
        auto* close = w.child<QPushButton>("PROGRESS_CLOSE");
        EXPECT_TRUE(close->isVisible());
        EXPECT_EQ(close->text(), QString::fromUtf16(c.close));
        // This is the control that holds the focus inside the window, active or not, so the check
        // does not depend on the desktop giving the test window the keyboard.
        EXPECT_EQ(w.window->focusWidget(), close);
        EXPECT_FALSE(w.child<QPushButton>("PROGRESS_CANCEL")->isVisible());

        QTest::mouseClick(close, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.window.isNull());
        // A job that completes tells its story in the window alone; nothing may reach the message
        // sink as well.
        EXPECT_TRUE(sink.shown().empty());
    }
}

TEST(JobProcessWindow, AFailedJobStaysOpenSayingItStoppedWithItsMessageAndWhatItDid)
{
    struct Case {
        const char* end;
        Language language;
        JobOutcome outcome;
        const char16_t* percent;
        const char16_t* shown;
    };
    // The message comes first, then the result lines, joined by line breaks. Without either, the
    // window puts in a sentence of its own, so a failure never ends in an empty box.
    const Case cases[] = {
        {"message and results", Language::English,
         JobOutcome{JobStatus::Failed,
                    QStringLiteral("The import stopped at line 250: too long"),
                    {QStringLiteral("249 recipients imported."), QStringLiteral("line 7: note")}},
         u"Stopped on an error",
         u"The import stopped at line 250: too long\n249 recipients imported.\nline 7: note"},
        {"message only", Language::French, JobOutcome::failed(QStringLiteral("Disque plein")),
         u"Arrêté sur une erreur", u"Disque plein"},
        {"nothing said", Language::English, JobOutcome::failed(QString()), u"Stopped on an error",
         u"The job did not complete."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        const LanguageInForce language(c.language);
        const Opened w;
        // Some progress first, so that the bar has a place to stay: 40 of 100 must still read 40
        // after the failure, neither filled nor reset.
        w.window->showProgress(JobProgress{40, 100, QString()});
        w.window->finish(c.outcome);
        // Delivers any pending deletion before the checks. Had finish closed the window, the
        // pointer would be null on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(w.window.isNull());
        EXPECT_TRUE(w.window->isVisible());
        // The window no longer counts the job as running, so the click on Close below ends it at
        // once instead of waiting for a finish.
        EXPECT_FALSE(w.window->isRunning());
        EXPECT_EQ(w.percentText(), QString::fromUtf16(c.percent));
        EXPECT_EQ(w.bar(), 40) << "the bar stays where the job stopped";
        const auto* results = w.child<QLabel>("PROGRESS_RESULTS");
        EXPECT_TRUE(results->isVisible());
        EXPECT_EQ(results->text(), QString::fromUtf16(c.shown));
        auto* close = w.child<QPushButton>("PROGRESS_CLOSE");
        EXPECT_TRUE(close->isVisible());
        EXPECT_EQ(w.window->focusWidget(), close);
        EXPECT_FALSE(w.child<QPushButton>("PROGRESS_CANCEL")->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.window.isNull());
    }
}

} // namespace
} // namespace qb
