// Printing on a machine without any printer, from the frame's menu as a user does it: the
// printer dialog leads to the platform's print dialog, a PDF file is chosen there, and the slips
// are written to it.
#include "app/ProcedureRegistry.h"
#include "core/frame/MainFrame.h"
#include "core/tagging/TagPayers.h"
#include "core/tagging/TagWindow.h"
#include "platform/print/CurrentPrinter.h"
#include "platform/print/PreviewWindow.h"
#include "platform/settings/IniFile.h"
#include "printing/dialogs/FnSelectPrinter.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/PdfWords.h"
#include "support/RealFrame.h"
#include "support/RecordingSink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The T5 slip job's program in the sanitizer build: the leak checker's tracer crashes now and
// then at exit (see PrintT5SlipsTest); memory errors are still caught.
extern "C" const char* __asan_default_options()
{
    // The address sanitizer's runtime asks this function for its options at start-up. In a build
    // without the sanitizer nothing calls it.
    return "detect_leaks=0";
}

namespace qb {
namespace {

// Sets up one payer with two recipients and opens the real main window on them. The tests then
// work through menu items and buttons, found by their object names.
class NoPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        // With a printer present the dialog would have one to offer, and the steps below would not
        // fit.
        ASSERT_FALSE(print::CurrentPrinter::anyInstalled()) << "the test runs without printers";
        // The shared printer as a fresh start finds it, whatever a test before chose.
        QPrinter& printer = print::CurrentPrinter::printer();
        // The printer object outlives a test, so a PDF file chosen by an earlier one would still
        // be set and the job would not ask for a choice.
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setOutputFileName(QString());
        ASSERT_TRUE(print::CurrentPrinter::deviceName().isEmpty());
        test::resetGlobals(work, &config);
        G.User = 1;
        {
            // The block ends the dictionary's life before the frame opens, so the frame starts on
            // files that this setup has let go.
            DataDictionary d(G.fileNames(), sink);
            ASSERT_TRUE(d.payer.open() && d.recipient.open());
            G.SelectedPayer = test::addPayer(d, "NORTH");
            // One T5 slip each, which gives the two pages expected later.
            for (const char* name : {"GAGNON LUC", "PINE HOLDINGS"})
                test::addRecipient(d, G.SelectedPayer, name, 1, 0);
        }
        frame = test::openRealFrame(registry, sink);
    }
    // Also runs after a skip or a failed check in SetUp, when the frame has not been made yet.
    void TearDown() override { test::closeRealFrame(frame); }
    template <class W> W* child() const { return test::frameWindow<W>(*frame); }
    // Clicked from the event loop: a button that opens a modal dialog does not hold the
    // answering timer inside it.
    static void clickLater(QWidget* in, const char* name)
    {
        // A missing button ends this helper alone, not the test, which then goes on until its wait
        // runs out.
        auto* b = in->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
    }
    // A missing label gives a text with its name, so that the comparison fails readably instead of
    // on a null pointer.
    static QString text(QWidget* in, const char* name)
    {
        auto* l = in->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
    Launcher registry;
    std::unique_ptr<MainFrame> frame;
};

TEST_F(NoPrinterTest, T5SlipsReachAPdfFileChosenInThePrintDialog)
{
    const QString pdf = work.filePath(QStringLiteral("T5 slips.pdf"));
    frame->item("FORMST5ALL")->trigger();
    QApplication::processEvents();
    TagPayers* tags = child<TagPayers>();
    ASSERT_NE(tags, nullptr);

    // The timer sees the same window on many ticks, so the step says what is to be answered next
    // and keeps a dialog from being answered twice. The order is printer dialog, print dialog,
    // printer dialog again, preview.
    enum class Step { Choose, PrintDialog, Continue, Preview, Done } step = Step::Choose;
    QString noteShown, printerShown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // Looked up anew on each tick, because the print dialog opens on top of the printer dialog
        // and gives way to it again.
        QWidget* modal = QApplication::activeModalWidget();
        auto* d = qobject_cast<FnSelectPrinter*>(modal);
        if (d && step == Step::Choose) {
            // Read before a choice is made, while the dialog still has to say that there is no
            // printer.
            noteShown = text(d, "PRINTER_NOTE");
            auto* form = d->findChild<QComboBox*>(QStringLiteral("FORMTYPE"));
            form->setCurrentIndex(1); // Laser-Plain Paper
            // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so
            // the signal is sent by hand for the dialog to act on it.
            emit form->activated(1);
            d->findChild<QCheckBox*>(QStringLiteral("COPYRCPT"))->setChecked(true);
            // Moved on before the click, so that the next tick waits for the print dialog and does
            // not fill in this one again.
            step = Step::PrintDialog;
            clickLater(d, "BTNSELECT");
        } else if (auto* p = qobject_cast<QPrintDialog*>(modal); p && step == Step::PrintDialog) {
            // The widgets are those of Qt's own print dialog, found by the object names Qt gives
            // them.
            auto* printers = p->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = p->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* buttons = p->findChild<QDialogButtonBox*>();
            // A failed check leaves just this lambda. The step stays as it is, so the next tick
            // tries again until the wait below ends.
            ASSERT_TRUE(printers && file && buttons);
            const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
            ASSERT_GE(toFile, 0);
            printers->setCurrentIndex(toFile);
            file->setText(pdf);
            step = Step::Continue;
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        } else if (d && step == Step::Continue) {
            // Back in the first dialog, which should now show the chosen file as its printer.
            printerShown = text(d, "PRINTERSELECTED");
            step = Step::Preview;
            // Despite its name, CLOSE is the button that goes on with the job; CANCEL is the one
            // that gives up.
            clickLater(d, "CLOSE");
        } else if (auto* v = child<print::PreviewWindow>(); v && step == Step::Preview) {
            // One sheet for each of the two recipients.
            EXPECT_EQ(v->pageCount(), 2);
            step = Step::Done;
            clickLater(v, "BTN_PRINTALL");
        }
    });
    // Started before the click that opens the dialog, as its modal loop then keeps the timer
    // going.
    answer.start(20);
    clickLater(tags, "CONTINUE");
    // The file alone is not enough, since it may exist before it is complete; the preview must
    // have closed as well. On a timeout the step reached is printed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return step == Step::Done && QFile::exists(pdf) && !child<print::PreviewWindow>(); },
        20000))
        << int(step);
    answer.stop();

    EXPECT_TRUE(noteShown.startsWith(QStringLiteral("No printer"))) << noteShown.toStdString();
    EXPECT_EQ(printerShown, pdf);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.titles().join(u',').toStdString();
    // Nothing went wrong: the job's one word names the file.
    EXPECT_EQ(sink.ownTitles(), QStringList{QStringLiteral("Printed to a file")})
        << sink.ownTitles().join(u',').toStdString();
    int gagnon = 0, pine = 0;
    for (const auto& [word, at] : test::pdfWords(pdf)) {
        // A word counts only on its own recipient's page, so slips in the wrong order or on a
        // shared sheet miss the totals below.
        gagnon += word == u"GAGNON" && at.page == 1;
        pine += word == u"PINE" && at.page == 2;
    }
    EXPECT_EQ(gagnon, 2); // both copies on the recipient's sheet
    EXPECT_EQ(pine, 2);
    // The choice is also stored in the settings, as the plain path of the file, which is what the
    // next job's dialog starts from.
    EXPECT_EQ(IniFile(G.iniPath()).read(QStringLiteral("T5 slips"), QStringLiteral("Printer"), {}),
              pdf);

    // The next job's dialog offers the same file.
    frame->item("FORMST5SUM")->trigger();
    QApplication::processEvents();
    auto* summaryTags = child<TagWindow>();
    ASSERT_NE(summaryTags, nullptr);
    QString offered;
    // A second handler on the same timer; the first stays connected and is called on each tick
    // too.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<FnSelectPrinter*>(QApplication::activeModalWidget());
            d && offered.isEmpty()) {
            offered = text(d, "PRINTERSELECTED");
            clickLater(d, "CANCEL");
        }
    });
    // Keeps the first handler idle, as none of its branches acts on Done, even if the wait above
    // ended at an earlier step.
    step = Step::Done;
    answer.start(20);
    // Both clicks are queued and run in this order, so the payers are tagged before the job goes
    // on.
    clickLater(summaryTags, "TAGALL");
    clickLater(summaryTags, "CONTINUE");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !offered.isEmpty(); }, 20000));
    answer.stop();
    EXPECT_EQ(offered, pdf);
}

// Continue with neither a printer nor a PDF file: the job says how to choose one and prints
// nothing.
TEST_F(NoPrinterTest, WithoutAChoiceTheJobSaysHowToMakeOne)
{
    frame->item("FORMST5ALL")->trigger();
    QApplication::processEvents();
    TagPayers* tags = child<TagPayers>();
    ASSERT_NE(tags, nullptr);
    bool chose = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<FnSelectPrinter*>(QApplication::activeModalWidget());
            d && !chose) {
            // Set before the click, so that a later tick does not answer the dialog a second time.
            chose = true;
            // A copy is ticked so that the printer is the one choice left out.
            d->findChild<QCheckBox*>(QStringLiteral("COPYGOVT"))->setChecked(true);
            clickLater(d, "CLOSE");
        }
    });
    answer.start(20);
    clickLater(tags, "CONTINUE");
    // The job's message is the sign that it has ended, since there is no file or preview to wait
    // for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sink.own().empty(); }, 20000));
    answer.stop();
    // Must hold before the first message is read; it also shows that the user is told once.
    ASSERT_EQ(sink.own().size(), 1u);
    EXPECT_TRUE(sink.own()[0].text.startsWith(QStringLiteral("No printer is chosen")))
        << sink.own()[0].text.toStdString();
    EXPECT_EQ(child<print::PreviewWindow>(), nullptr);
    EXPECT_FALSE(QApplication::activeModalWidget());
}

} // namespace
} // namespace qb
