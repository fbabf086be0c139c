// Jobs: worker parts on threads of their own with their own Dictionary, Cancel between records,
// messages shown on the GUI thread with the answer handed back, and failures that end the job
// but not the program.
#include "platform/job/JobRunner.h"
#include "platform/store/FileManager.h"
#include "platform/ui/ProcessWindow.h"
#include "platform/ui/ShowMessage.h"
#include "support/JobWait.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace qb {
namespace {

// The record the jobs write: ID is the autonumbered primary key, and NUMBER has a key that allows
// duplicates, by which the read error test walks the file.
struct Item {
    enum Key { KeyId, KeyNumber };
    std::int32_t ID = 0;
    std::int32_t NUMBER = 0;
    static const Layout<Item>& layout()
    {
        // Built once, on first use. C++ makes that initialization thread-safe, which matters
        // because parts on worker threads and the test's own thread both ask for the layout. The
        // catalogue keeps the address of its info, so it has to last as long as the program.
        static const Layout<Item> l = [] {
            Layout<Item> d("Item", QStringLiteral("ITM"));
            d.longInt("ID", &Item::ID).longInt("NUMBER", &Item::NUMBER);
            d.key(KeyId, "KeyId", {"ID"}, Primary | Unique | AutoNumber)
                .key(KeyNumber, "KeyNumber", {"NUMBER"}, Duplicates);
            return d;
        }();
        return l;
    }
};

const QString kItems = QStringLiteral("Items");

// What an item job takes when it starts: its file and how many records it writes.
struct ItemSnapshot {
    QString itemsFile;
    int records = 0;
};

// Notes the thread each message is shown on.
class ThreadRecorder : public test::MessageRecorder {
public:
    Answer present(const OwnMessage& m) override
    {
        // Noted before the base class records and answers the message. The list is separate from
        // the base class's record, so a test that shows messages in several cases clears both.
        threads.push_back(QThread::currentThread());
        return MessageRecorder::present(m);
    }
    std::vector<QThread*> threads;
};

class Jobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The path comes from the name variable, so a Dictionary reaches the file its own setName
        // names, and one catalogue serves many files. Without that variable the path is an empty
        // string.
        catalogue.addFile(FileSpec{kItems, &Item::layout().info(),
                                   [](const NameVariables& v) {
                                       const auto it = v.find(kItems);
                                       return it == v.end() ? QString() : it->second;
                                   },
                                   true, false});
    }

    ItemSnapshot snapshot(int records, const QString& name = QStringLiteral("ITEMS")) const
    {
        return ItemSnapshot{dir.filePath(name), records};
    }

    // The worker part of an item job: inserts items 1 to n, one transaction each, checking
    // Cancel before each. `inHand` runs while item i is in hand, before its commit.
    JobRunner::Part insertItems(ItemSnapshot s, std::function<void(int)> inHand = {}) const
    {
        // The snapshot and inHand are captured by value, so the part needs no local of its caller.
        // It still uses the fixture through this, so the runner has to be gone before the fixture
        // is.
        return [this, s, inHand](Job& job) {
            // Made inside the part, so that it belongs to the worker's thread, with messages going
            // through the job's sink. The FileManager below refers to it and is therefore declared
            // after it.
            Dictionary d(catalogue, job.sink());
            d.setName(kItems, s.itemsFile);
            FileManager<Item> items(d, kItems, Item::layout());
            if (!items.open())
                return JobOutcome::failed(job.lastMessage());
            for (int i = 1; i <= s.records; ++i) {
                // Asked while no transaction is open, so Cancel never drops a record already in
                // hand. If it comes during record 500, that record is still committed and the loop
                // stops here at i = 501.
                if (job.cancelled())
                    return JobOutcome::cancelled();
                // Scoped to one turn of the loop: a return before the commit rolls back this
                // record alone, and those committed earlier stay.
                Dictionary::Transaction tx(d);
                items.primeRecord();
                items.rec().NUMBER = i;
                if (!items.insert())
                    return JobOutcome::failed(job.lastMessage());
                if (inHand)
                    inHand(i);
                if (!tx.commit())
                    return JobOutcome::failed(job.lastMessage());
                // Reported after the commit, so the progress shown never counts a record that
                // could still fail.
                job.progress(i, s.records);
            }
            return JobOutcome::completed();
        };
    }

    // The items the file holds, counted through a dictionary of the test's own.
    std::int64_t storedItems(const ItemSnapshot& s)
    {
        // A sink of its own keeps messages from this check out of the recorder, whose contents the
        // tests compare.
        test::RecordingSink sink;
        Dictionary d(catalogue, sink);
        d.setName(kItems, s.itemsFile);
        FileManager<Item> items(d, kItems, Item::layout());
        // The -1 for a file that does not open keeps that failure apart from an empty file, which
        // gives 0.
        if (!items.open())
            return -1;
        return d.count(kItems);
    }

    bool allShownOnGuiThread() const
    {
        // True when nothing was shown at all, so the callers first assert that exactly one message
        // was recorded.
        for (QThread* t : recorder.threads)
            if (t != qApp->thread())
                return false;
        return true;
    }

    QTemporaryDir dir;
    // Filled in SetUp before a runner starts; after that, parts and the test's own thread only
    // build dictionaries from it.
    Catalogue catalogue;
    ThreadRecorder recorder;
    CatalogueSink gui;
};

// Two semaphores fix the order: the part stops with record 500 inserted but not committed, the
// test cancels through the window, and only then may the part commit. So exactly 500 records are
// expected, neither 499 nor 501.
TEST_F(Jobs, CancelWhileRecord500IsInHandKeepsExactlyTheRecordsBeforeTheCancel)
{
    struct Case {
        const char* how;
        std::function<void(ProcessWindow&)> cancel;
    };
    const Case cases[] = {
        {"Cancel button",
         [](ProcessWindow& w) {
             QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("PROGRESS_CANCEL")),
                               Qt::LeftButton);
         }},
        {"Esc", [](ProcessWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"closing the window",
         [](ProcessWindow& w) {
             w.close();
             // It stays until the part has stopped.
             EXPECT_TRUE(w.isVisible());
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A new file for each case (ITEMS1, ITEMS2, ITEMS3), or the counts would add up. With 1000
        // records to write, a Cancel that went unnoticed would show as 1000 stored.
        const ItemSnapshot s = snapshot(1000, QStringLiteral("ITEMS%1").arg(++n));
        JobRunner runner(QStringLiteral("ItemJob"), gui);
        // Becomes null when the window is deleted, which is how the test sees that it went away by
        // itself after the cancelled job. The delete at the end then does nothing; it matters only
        // if that expectation failed.
        QPointer<ProcessWindow> window = new ProcessWindow(QStringLiteral("ItemJob"), QString(),
                                                           ProcessWindow::ProcessingRecords);
        window->follow(runner);
        window->open();
        window->show();
        QSemaphore inHand;
        QSemaphore cancelled;
        ASSERT_TRUE(runner.run(insertItems(s, [&](int i) {
            if (i == 500) {
                inHand.release();
                // Holds the record in hand until the test has cancelled. The limit of 30 seconds
                // keeps a failed test from hanging for good.
                cancelled.tryAcquire(1, 30000);
            }
        })));
        ASSERT_TRUE(inHand.tryAcquire(1, 30000));
        c.cancel(*window);
        cancelled.release();

        const auto outcome = test::waitForPart(runner);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->status, JobStatus::Cancelled);
        EXPECT_EQ(storedItems(s), 500);
        EXPECT_TRUE(window.isNull());
        delete window;
    }
}

// Both parts return completed, and Cancel is pressed before either goes on. What decides the
// outcome is whether the part asked about Cancel afterwards.
TEST_F(Jobs, APartThatMetCancelIsNeverReportedComplete)
{
    struct Case {
        const char* part;
        bool checksAgain;
        JobStatus ends;
    };
    const Case cases[] = {
        // It saw Cancel, stopped early, and still says it completed.
        {"checks Cancel after it was pressed", true, JobStatus::Cancelled},
        // Cancel came after its last record: all its work was done.
        {"never checks again", false, JobStatus::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        JobRunner runner(QStringLiteral("ItemJob"), gui);
        QSemaphore started;
        QSemaphore go;
        ASSERT_TRUE(runner.run([&](Job& job) {
            started.release();
            go.tryAcquire(1, 30000);
            // The answer is ignored on purpose: asking is enough for the runner to know that the
            // part met the Cancel, and to turn its completed into Cancelled.
            if (c.checksAgain)
                job.cancelled();
            return JobOutcome::completed({QStringLiteral("done")});
        }));
        ASSERT_TRUE(started.tryAcquire(1, 30000));
        // Comes before go is released, so that a part which checks again is certain to find the
        // Cancel.
        runner.cancel();
        go.release();
        const auto outcome = test::waitForPart(runner);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->status, c.ends);
    }
}

TEST_F(Jobs, ReadErrorOfTheWorkerEndsTheJobFailedWithTheMessageShown)
{
    const ItemSnapshot s = snapshot(10);
    JobRunner runner(QStringLiteral("ItemJob"), gui);
    ASSERT_TRUE(runner.run(insertItems(s)));
    ASSERT_EQ(test::waitForPart(runner)->status, JobStatus::Completed);

    // Made after the first part has ended, so it follows only the part that fails.
    QPointer<ProcessWindow> window =
        new ProcessWindow(QStringLiteral("ItemJob"), QString(), ProcessWindow::ProcessingRecords);
    window->follow(runner);
    window->open();
    window->show();
    // Starts true, so a false at the end proves that next() was reached and failed.
    std::atomic<bool> readOk{true};
    ASSERT_TRUE(runner.run([&](Job& job) {
        Dictionary d(catalogue, job.sink());
        d.setName(kItems, s.itemsFile);
        FileManager<Item> items(d, kItems, Item::layout());
        // A setup step that fails reports completed, so it cannot pass for the failure the test
        // expects.
        if (!items.open())
            return JobOutcome::completed();
        // Another program overwrote the file since it was opened.
        QFile f(s.itemsFile);
        // Each byte is replaced while the length stays the same, so the file is damaged rather
        // than shortened.
        if (!f.open(QIODevice::ReadWrite) || f.write(QByteArray(f.size(), 'x')) != f.size())
            return JobOutcome::completed();
        // Closing flushes what QFile still buffers, so the damage is in the file before the read
        // below.
        f.close();
        items.set(Item::KeyNumber);
        readOk = items.next();
        // A false from next() can also mean the end of the file; the dictionary's last error tells
        // the two apart.
        if (d.lastError().message != 0)
            return JobOutcome::failed(job.lastMessage());
        return JobOutcome::completed();
    }));
    const auto outcome = test::waitForPart(runner);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(readOk);
    EXPECT_EQ(outcome->status, JobStatus::Failed);
    ASSERT_EQ(recorder.shown().size(), 1u);
    EXPECT_EQ(recorder.titles(), QStringList{QStringLiteral("Record Retrieval Error")});
    EXPECT_EQ(outcome->message, recorder.shown().front().lines());
    EXPECT_TRUE(outcome->message.contains(kItems)) << outcome->message.toStdString();
    EXPECT_TRUE(allShownOnGuiThread());
    // The window stays, with the message that stopped the job.
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("PROGRESS_RESULTS"))->text(),
              outcome->message);
    delete window;
}

// The part fails with an empty text, and the outcome takes the last message shown through the
// job's sink, or stays empty if there was none. Each case has its own runner, so no message
// carries over from the case before.
TEST_F(Jobs, APartThatFailsWithoutAWordEndsWithTheLastMessageItShowed)
{
    const OwnMessage shown = ownMessage(Language::English, u"Disk", u"The disk is full.", u"Disque",
                                        u"Le disque est plein.", MessageIcon::Stop);
    struct Case {
        const char* part;
        bool shows;
        QString message;
    };
    const Case cases[] = {
        {"showed a message", true, shown.lines()},
        {"showed nothing", false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        JobRunner runner(QStringLiteral("ItemJob"), gui);
        ASSERT_TRUE(runner.run([&](Job& job) {
            if (c.shows)
                job.sink().show(shown);
            return JobOutcome::failed(QString());
        }));
        const auto outcome = test::waitForPart(runner);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->status, JobStatus::Failed);
        EXPECT_EQ(outcome->message, c.message);
    }
}

TEST_F(Jobs, QuestionOfTheWorkerIsShownOnTheGuiThreadAndItsAnswerReturned)
{
    OwnMessage yesNo =
        ownMessage(Language::English, u"Import", u"Skip the rest of this file?", u"Importer",
                   u"Sauter le reste du fichier?", MessageIcon::Question, MessageButtons::YesNo);
    OwnMessage okCancel = ownMessage(Language::English, u"Import", u"Go on with the next file?",
                                     u"Importer", u"Continuer avec le fichier suivant?",
                                     MessageIcon::Question, MessageButtons::OkCancel);
    struct Case {
        const char* message;
        std::optional<OwnMessage> own; // else the catalogue's "Confirm Delete"
        Answer answer;
    };
    const Case cases[] = {
        {"catalogue question, Yes", std::nullopt, Answer::Yes},
        {"catalogue question, No", std::nullopt, Answer::No},
        {"own Yes/No question, No", yesNo, Answer::No},
        {"own Ok/Cancel question, Cancel", okCancel, Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        recorder.clear();
        recorder.threads.clear();
        // Set before the part starts, since the question comes up while the test is already
        // waiting for the part.
        recorder.answerNext(c.answer);
        JobRunner runner(QStringLiteral("ItemJob"), gui);
        std::atomic<QThread*> worker{nullptr};
        // Starts as Ok, an answer no case expects, so a match can only come from the value handed
        // back to the worker. It is atomic because the worker writes it and the test reads it.
        std::atomic<Answer> got{Answer::Ok};
        ASSERT_TRUE(runner.run([&](Job& job) {
            worker = QThread::currentThread();
            got = c.own ? job.sink().show(*c.own) : job.sink().report(Msg::ConfirmDelete, {});
            return JobOutcome::completed();
        }));
        const auto outcome = test::waitForPart(runner);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->status, JobStatus::Completed);
        EXPECT_EQ(got, c.answer);
        ASSERT_EQ(recorder.shown().size(), 1u);
        EXPECT_EQ(recorder.shown().front().title,
                  c.own ? c.own->title : QStringLiteral("Confirm Delete"));
        EXPECT_TRUE(allShownOnGuiThread());
        // Together with the check above, this shows that the question really crossed from one
        // thread to another.
        EXPECT_NE(worker.load(), qApp->thread());
    }
}

// The runner's destructor has to release a part that is blocked on a question, or the two would
// wait on each other for ever. The answer begins as Yes, so the No found afterwards came from the
// runner.
TEST_F(Jobs, RunnerGoingAwayAnswersTheQuestionItsPartWaitsOnWithoutShowingIt)
{
    std::atomic<Answer> got{Answer::Yes};
    std::atomic<bool> ended{false};
    {
        JobRunner runner(QStringLiteral("ItemJob"), gui);
        QSemaphore asking;
        ASSERT_TRUE(runner.run([&](Job& job) {
            asking.release();
            got = job.sink().report(Msg::ConfirmDelete, {});
            ended = true;
            return JobOutcome::completed();
        }));
        ASSERT_TRUE(asking.tryAcquire(1, 30000));
        // The GUI thread waits for the part here, never serving its question.
    }
    // Set by the part after its question returned, so true here means that the destructor waited
    // for the part to finish.
    EXPECT_TRUE(ended);
    EXPECT_EQ(got, Answer::No);
    // Gives a question still in the event queue its chance to appear; without this, an empty
    // recorder would prove little.
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.shown().empty());
}

TEST_F(Jobs, PartThatThrowsEndsFailedWithAMessageAndTheRunnerGoesOn)
{
    struct Case {
        const char* thrown;
        std::function<void()> raise;
        QString shownText;
    };
    // The text shown has a first line naming the job and a second with what() of the exception, or
    // "Unknown error." for a thrown value that is no std::exception, such as the int 42.
    const Case cases[] = {
        {"std::exception", [] { throw std::runtime_error("The disk is full"); },
         QStringLiteral("ItemJob stopped on an error and did not complete.\nThe disk is full")},
        {"anything else", [] { throw 42; },
         QStringLiteral("ItemJob stopped on an error and did not complete.\nUnknown error.")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thrown);
        recorder.clear();
        recorder.threads.clear();
        const ItemSnapshot s = snapshot(3, QStringLiteral("ITEMS%1").arg(++n));
        JobRunner runner(QStringLiteral("ItemJob"), gui);
        ASSERT_TRUE(runner.run([&](Job& job) {
            Dictionary d(catalogue, job.sink());
            d.setName(kItems, s.itemsFile);
            FileManager<Item> items(d, kItems, Item::layout());
            if (!items.open())
                return JobOutcome::completed();
            // One transaction spans all three inserts, unlike in insertItems. The throw skips the
            // commit, and unwinding destroys tx before items and d, which it depends on.
            Dictionary::Transaction tx(d);
            for (int i = 1; i <= s.records; ++i) {
                items.primeRecord();
                items.rec().NUMBER = i;
                items.insert();
            }
            c.raise();
            tx.commit();
            return JobOutcome::completed();
        }));
        const auto outcome = test::waitForPart(runner);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->status, JobStatus::Failed);
        EXPECT_EQ(outcome->message, c.shownText);
        ASSERT_EQ(recorder.shown().size(), 1u);
        EXPECT_EQ(recorder.shown().front().icon, MessageIcon::Stop);
        EXPECT_EQ(recorder.shown().front().lines(), c.shownText);
        EXPECT_TRUE(allShownOnGuiThread());
        // Its open transaction was rolled back, not half written.
        EXPECT_EQ(storedItems(s), 0);

        // The next part of the same runner runs.
        ASSERT_TRUE(runner.run(insertItems(s)));
        const auto next = test::waitForPart(runner);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->status, JobStatus::Completed);
        EXPECT_EQ(storedItems(s), 3);
    }
}

} // namespace
} // namespace qb
