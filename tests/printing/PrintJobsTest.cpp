// The summary and label jobs from the frame's menu with the real procedure registry, answered as
// a user would, printing to a PDF printer: what they store once the pages went out, and what a
// preview left, a failed print or a test page leave as it was.
#include "app/ProcedureRegistry.h"
#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "core/tagging/TagWindow.h"
#include "platform/help/HelpViewer.h"
#include "platform/print/CurrentPrinter.h"
#include "platform/print/PreviewWindow.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/ProcessWindow.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RealFrame.h"
#include "support/RecordingSink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Each test counts the frame's children, sets `answer`, starts a job with startAndTagAll, waits in
// jobEnded and then reads back the tables, the ini file, the PDF or the messages in `sink`. The
// job's dialogs are modal, so the test body can't answer them in line; the `answerer` timer does
// it from the event loop.
class PrintJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals have to be reset to the temporary folders first, because the dictionary
        // below takes its file names from G.
        test::resetGlobals(work, &config);
        d = std::make_unique<DataDictionary>(G.fileNames(), sink);
        ASSERT_TRUE(d->users.open());
        d->users.primeRecord();
        d->users.rec().USERNAME = QStringLiteral("anne");
        ASSERT_TRUE(d->users.insert());
        // The insert gives the row its id, so this comes after it and G.User names a user that
        // exists.
        G.User = d->users.rec().AUTOINC;
        ASSERT_TRUE(d->payer.open());
        frame = test::openRealFrame(registry, sink);
        pdf = work.filePath(QStringLiteral("out.pdf"));
        // The printer comes by reference, so the format and file set here are the ones the jobs
        // find. A test that never calls printTo prints into this file.
        QPrinter& printer = print::CurrentPrinter::printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Each modal dialog is answered as it opens.
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            // The timer also fires inside a dialog's own event loop. It hands over whatever dialog
            // is active on each tick, known or not, so an answer has to check the object name
            // before it acts.
            if (QWidget* m = QApplication::activeModalWidget())
                if (answer)
                    answer(*m);
        });
        answerer.start(20);
    }
    void TearDown() override
    {
        // Stopped first, so that no answer runs while the frame closes.
        answerer.stop();
        test::closeRealFrame(frame);
    }
    std::int32_t payer(const char* name, const char* method)
    {
        const std::int32_t id = test::addPayer(*d, name, "2009", method);
        // The update takes the row as read and as changed, so the first copy has to stay
        // untouched.
        Payer read = *d->payer.get(id);
        Payer now = read;
        now.FILINGMETHOD = QString::fromLatin1(method);
        now.SLIPNAME_01 = QString::fromLatin1(name);
        EXPECT_TRUE(d->payer.update(read, now));
        return id;
    }
    template <class W> W* child() const { return test::frameWindow<W>(*frame); }
    static void click(QWidget& in, const char* name)
    {
        // A missing button ends only this helper, since ASSERT_NE returns from the function it
        // stands in. The test is marked as failed but carries on.
        auto* b = in.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Starts a menu item and tags every payer.
    void startAndTagAll(const char* item)
    {
        // `answer` has to be set before this call, as the job's dialogs can come up as soon as
        // CONTINUE is pressed.
        frame->item(item)->trigger();
        QApplication::processEvents();
        TagWindow* tags = child<TagWindow>();
        ASSERT_NE(tags, nullptr);
        click(*tags, "TAGALL");
        click(*tags, "CONTINUE");
    }
    // The job's windows are gone and its object with them.
    bool jobEnded()
    {
        return QTest::qWaitFor(
            [this] {
                // Objects released with deleteLater go now, so that the child count below can fall
                // back.
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // All three must hold in the same poll: no window in the frame, no dialog open,
                // and as many direct children as before the job. A job object that outlives its
                // windows still counts as a child and keeps this false until the 20 seconds run
                // out.
                return frame->mdiArea()->subWindowList().isEmpty() &&
                       !QApplication::activeModalWidget() &&
                       frame->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly)
                               .size() == baseChildren;
            },
            20000);
    }
    QString method(std::int32_t id) { return d->payer.get(id)->FILINGMETHOD; }
    // The PDF file the job's section keeps as its printer, as a user chose it before.
    static void printTo(const QString& section, const QString& file)
    {
        // Both the live printer and the saved setting are changed, and both last beyond one case.
        // Each case of a loop therefore calls this again, or the unusable path of a failing case
        // would still be in force for the next.
        print::CurrentPrinter::printer().setOutputFileName(file);
        ASSERT_TRUE(IniFile(G.iniPath()).write(section, QStringLiteral("Printer"), file));
    }

    // Members are destroyed in reverse order, so the folders outlast the tables and the frame that
    // use files in them, and `registry` and `sink` outlast the frame that was opened with them.
    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
    Launcher registry;
    std::unique_ptr<MainFrame> frame;
    std::unique_ptr<DataDictionary> d;
    QString pdf;
    QTimer answerer;
    std::function<void(QWidget&)> answer;
    // Each test takes this from the open frame before its first job; jobEnded compares against it.
    qsizetype baseChildren = 0;
};

// The printer dialog: plain paper or the government form, one copy.
std::function<void(QWidget&)> summaryDialogs(bool plainPaper, std::vector<const char*> alignment)
{
    // The list is used up as dialogs are answered, but the lambda's captures are const and
    // std::function may copy it. Behind a shared pointer, every copy sees the same remaining
    // replies.
    auto replies = std::make_shared<std::vector<const char*>>(std::move(alignment));
    return [plainPaper, replies](QWidget& w) {
        if (w.objectName() == u"FnSelectPrinter") {
            // The entry the user picks from the list.
            auto* form = w.findChild<QComboBox*>(QStringLiteral("FORMTYPE"));
            form->setCurrentIndex(plainPaper ? 1 : 0);
            // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the
            // user, so it is sent by hand.
            emit form->activated(form->currentIndex());
            // setChecked leaves a ticked box ticked, where a click would clear it if the dialog
            // opens with it already set.
            w.findChild<QCheckBox*>(QStringLiteral("COPYPAYER"))->setChecked(true);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CLOSE")), Qt::LeftButton);
        } else if (w.objectName() == u"FnAlignment" && !replies->empty()) {
            // Each reply serves one tick: with BTNALIGN and BTNCANCEL the first asks for the test
            // page and the next gives up. Once the list is empty, an alignment dialog gets no
            // answer and stays open.
            const char* reply = replies->front();
            replies->erase(replies->begin());
            QTest::mouseClick(w.findChild<QPushButton*>(QString::fromLatin1(reply)),
                              Qt::LeftButton);
        }
    };
}

TEST_F(PrintJobs, T5SummaryMarksPayersOnlyOnceTheirPagesWentToThePrinter)
{
    enum class Way { Direct, PreviewPrinted, PreviewLeft, PrintFails, TestPageOnly };
    const struct {
        const char* what;
        Way way;
        bool marked;
    } cases[] = {
        {"printed directly", Way::Direct, true},
        {"printed from the preview", Way::PreviewPrinted, true},
        {"preview left", Way::PreviewLeft, false},
        {"print failed", Way::PrintFails, false},
        {"test page, then alignment cancelled", Way::TestPageOnly, false},
    };
    // Counted once before the loop, so that something left behind by one case also shows in the
    // next.
    baseChildren = frame->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the payers of earlier cases would be tagged too, and the preview would have
        // more than 4 pages.
        ASSERT_TRUE(d->exec("DELETE FROM " + d->qualified(QStringLiteral("Payer"))));
        // Only method "1" may turn into "2". The other three payers are printed as well and have
        // to keep "2", "3" and blank in every case.
        const std::int32_t one = payer("A One", "1");
        const std::int32_t two = payer("B Two", "2");
        const std::int32_t three = payer("C Three", "3");
        const std::int32_t blank = payer("D Blank", "");
        // An old file would make the check for existence below meaningless.
        QFile::remove(pdf);
        // The folder is never created, so the file can't be opened and printing fails.
        printTo(QStringLiteral("T5 summary"),
                c.way == Way::PrintFails ? work.filePath(QStringLiteral("no-such-folder/out.pdf"))
                                         : pdf);
        G.PREVIEWFORMS = c.way == Way::PreviewPrinted || c.way == Way::PreviewLeft;
        // The test page case picks the government form and answers the alignment dialog. The other
        // cases use plain paper and have no reply ready for one.
        answer = c.way == Way::TestPageOnly ? summaryDialogs(false, {"BTNALIGN", "BTNCANCEL"})
                                            : summaryDialogs(true, {});
        startAndTagAll("FORMST5SUM");
        if (c.way == Way::PreviewPrinted || c.way == Way::PreviewLeft) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return child<print::PreviewWindow>(); }, 20000));
            print::PreviewWindow* preview = child<print::PreviewWindow>();
            // One page for each of the four payers.
            EXPECT_EQ(preview->pageCount(), 4);
            click(*preview, c.way == Way::PreviewPrinted ? "BTN_PRINTALL" : "BTN_CLOSE");
        }
        ASSERT_TRUE(jobEnded());
        EXPECT_EQ(method(one), c.marked ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_EQ(method(two), QStringLiteral("2"));
        EXPECT_EQ(method(three), QStringLiteral("3"));
        EXPECT_EQ(method(blank), QString());
        // The test page goes into the same file, so the PDF exists in that case although no payer
        // was marked.
        EXPECT_EQ(QFile::exists(pdf), c.way != Way::PreviewLeft && c.way != Way::PrintFails);
        EXPECT_EQ(sink.ownTitles().contains(QStringLiteral("Not printed")),
                  c.way == Way::PrintFails)
            << sink.ownTitles().join(u',').toStdString();
        // Otherwise the "Not printed" of the failing case would still be found in the case after
        // it.
        sink.clear();
    }
}

TEST_F(PrintJobs, PayerLabelsSaveTheSheetPositionOnlyOnceTheyWentToThePrinter)
{
    baseChildren = frame->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size();
    payer("A One", "1");
    payer("B Two", "1");
    const struct {
        const char* what;
        bool fails;
        // The position before and after the job. Two payers with 3 labels each take 6 places: 4
        // becomes 10, while 18 + 6 = 24 runs past a sheet of 20 and ends at 4. A failed print
        // leaves 18.
        int before, after;
    } cases[] = {
        {"printed", false, 18, 4}, {"print failed", true, 18, 18}, {"again", false, 4, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written for each case, so none depends on where the one before it stopped.
        ASSERT_TRUE(IniFile(G.iniPath())
                        .writeInt(QStringLiteral("Labels"), QStringLiteral("SkipQty"), c.before));
        printTo(QStringLiteral("Labels"),
                c.fails ? work.filePath(QStringLiteral("no-such-folder/out.pdf")) : pdf);
        answer = [](QWidget& w) {
            if (w.objectName() == u"FnSelectPrinterLabels") {
                w.findChild<QSpinBox*>(QStringLiteral("EXTRAQTY"))->setValue(3);
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CLOSE")),
                                  Qt::LeftButton);
            } else if (w.objectName() == u"FnAlignment") {
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("BTNPRINT")),
                                  Qt::LeftButton);
            }
        };
        startAndTagAll("FORMSLABELSPAYER");
        ASSERT_TRUE(jobEnded());
        // The default of -1 can't be mistaken for a position, so a missing key fails the check.
        EXPECT_EQ(
            IniFile(G.iniPath()).readInt(QStringLiteral("Labels"), QStringLiteral("SkipQty"), -1),
            c.after);
        EXPECT_EQ(sink.ownTitles().contains(QStringLiteral("Not printed")), c.fails);
        sink.clear();
    }
}

TEST_F(PrintJobs, RL3SummaryMarksTheQuebecMethodAndRecipientLabelsMoveThePosition)
{
    baseChildren = frame->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size();
    const std::int32_t p = payer("A One", "1");
    // The two numbers are the T5 and RL3 slips: Ann Lee has one of each and Bob Ray none.
    test::addRecipient(*d, p, "Ann Lee", 1, 1);
    test::addRecipient(*d, p, "Bob Ray", 0, 0);
    G.PREVIEWFORMS = 0;
    answer = [](QWidget& w) {
        if (w.objectName() == u"FnSelectPrinter") {
            w.findChild<QCheckBox*>(QStringLiteral("COPYOFFICE"))->setChecked(true);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CLOSE")), Qt::LeftButton);
        }
    };
    startAndTagAll("FORMSR3SUM");
    ASSERT_TRUE(jobEnded());
    const Payer after = *d->payer.get(p);
    // The two methods are stored apart: the RL3 summary moves the Quebec one to "2" and the other
    // stays at "1".
    EXPECT_EQ(after.QUEFILINGMETHOD, QStringLiteral("2"));
    EXPECT_EQ(after.FILINGMETHOD, QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(pdf));

    // One label for the recipient with a T5 slip, after the 7 used.
    ASSERT_TRUE(
        IniFile(G.iniPath()).writeInt(QStringLiteral("Labels"), QStringLiteral("SkipQty"), 7));
    // Replaced before the second job starts, since the first answer knows neither of the label
    // job's dialogs. The extra quantity is left as the dialog opens.
    answer = [](QWidget& w) {
        if (w.objectName() == u"FnSelectPrinterLabels") {
            w.findChild<QCheckBox*>(QStringLiteral("SLIPT5"))->setChecked(true);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CLOSE")), Qt::LeftButton);
        } else if (w.objectName() == u"FnAlignment") {
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("BTNPRINT")),
                              Qt::LeftButton);
        }
    };
    startAndTagAll("FORMSLABELSALL");
    ASSERT_TRUE(jobEnded());
    // 7 used plus one label for Ann Lee makes 8; a label for Bob Ray would have made it 9.
    EXPECT_EQ(IniFile(G.iniPath()).readInt(QStringLiteral("Labels"), QStringLiteral("SkipQty"), -1),
              8);
    // Nothing went wrong: each job's one word names the file it printed into.
    EXPECT_EQ(sink.ownTitles(), QStringList(2, QStringLiteral("Printed to a file")))
        << sink.ownTitles().join(u',').toStdString();
    // The sink isn't cleared between the two jobs, so it holds a message from each, and both
    // printed into the same file.
    for (const OwnMessage& m : sink.own())
        EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(pdf) + QStringLiteral(" (1 page)")))
            << m.text.toStdString();
}

} // namespace
} // namespace qb
