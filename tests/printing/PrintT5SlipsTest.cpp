// The T5 slip job from the frame's menu, as a user runs it.
#include "app/ProcedureRegistry.h"
#include "core/frame/MainFrame.h"
#include "core/tagging/TagPayers.h"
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
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// In the sanitizer build, the leak checker's tracer crashed now and then at this program's exit
// ("Tracer caught signal 11", one thread left, every test passed): about one run in ten under
// load. Memory errors are still caught.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace qb {
namespace {

class PrintT5SlipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        test::resetGlobals(work, &config);
        G.User = 1;
        {
            DataDictionary d(G.fileNames(), sink);
            ASSERT_TRUE(d.payer.open() && d.recipient.open());
            payer = test::addPayer(d, "NORTH");
            for (const char* name : {"GAGNON LUC", "PINE HOLDINGS"})
                test::addRecipient(d, payer, name, 1, 0);
            test::addRecipient(d, payer, "NO SLIP", 0, 1);
            other = test::addPayer(d, "SOUTH");
            test::addRecipient(d, other, "UNTAGGED", 1, 0);
        }
        G.SelectedPayer = payer; // starts tagged
        frame = test::openRealFrame(registry, sink);
        QPrinter& printer = print::CurrentPrinter::printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(work.filePath(QStringLiteral("slips.pdf")));
    }
    void TearDown() override { test::closeRealFrame(frame); }
    template <class W> W* child() const { return test::frameWindow<W>(*frame); }
    // Forms > T5 > Slips - Select Payers on plain paper with `copies` ticked, the preview's
    // pages counted and printed; true when the job ended.
    bool printPlain(std::initializer_list<const char*> copies, int previewPages)
    {
        frame->item("FORMST5ALL")->trigger();
        QApplication::processEvents();
        TagPayers* tags = child<TagPayers>();
        if (!tags)
            return false;
        // The printer dialog and the preview are answered as they come up.
        bool chose = false, previewed = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<FnSelectPrinter*>(QApplication::activeModalWidget())) {
                auto* form = d->findChild<QComboBox*>(QStringLiteral("FORMTYPE"));
                QTest::keyClick(form, Qt::Key_Down); // Laser-Plain Paper
                for (const char* name : copies) {
                    auto* copy = d->findChild<QCheckBox*>(QString::fromLatin1(name));
                    if (!copy->isChecked())
                        QTest::keyClick(copy, Qt::Key_Space);
                }
                press(d, "CLOSE");
                chose = true;
            } else if (auto* p = child<print::PreviewWindow>(); p && !previewed) {
                previewed = true;
                EXPECT_EQ(p->pageCount(), previewPages);
                press(p, "BTN_PRINTALL");
            }
        });
        answer.start(20);
        press(tags, "CONTINUE");
        const bool ended = QTest::qWaitFor(
            [&] { return previewed && !sink.own().empty() && !child<print::PreviewWindow>(); },
            20000);
        answer.stop();
        EXPECT_TRUE(chose);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.titles().join(u',').toStdString();
        return ended;
    }
    static void press(QWidget* in, const char* name)
    {
        auto* b = in->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
    Launcher registry;
    std::unique_ptr<MainFrame> frame;
    std::int32_t payer = 0, other = 0;
};

TEST_F(PrintT5SlipsTest, ATaggedPayersSlipsPrintOnPlainPaperThroughThePreview)
{
    ASSERT_TRUE(printPlain({"COPYRCPT"}, 2));
    const QString pdf = work.filePath(QStringLiteral("slips.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    // The one message, at the end, names the file.
    ASSERT_EQ(sink.own().size(), 1u) << sink.ownTitles().join(u',').toStdString();
    EXPECT_TRUE(sink.own()[0].text.contains(QDir::toNativeSeparators(pdf)));

    const auto words = test::pdfWords(pdf);
    int gagnon = 0, pine = 0;
    for (const auto& [word, at] : words) {
        gagnon += word == u"GAGNON" && at.page == 1;
        pine += word == u"PINE" && at.page == 2;
        EXPECT_NE(word, QStringLiteral("UNTAGGED"));
        EXPECT_NE(word, QStringLiteral("SLIP"));
    }
    EXPECT_EQ(gagnon, 2); // two copies on the recipient's sheet
    EXPECT_EQ(pine, 2);
    // The plain-paper choice was kept for the next run.
    EXPECT_EQ(
        IniFile(G.iniPath()).readInt(QStringLiteral("T5 slips"), QStringLiteral("FormType"), 0), 2);
}

TEST_F(PrintT5SlipsTest, CopySetsPrintedIntoAFileEachKeepAFileNamedAfterTheirCopy)
{
    ASSERT_TRUE(printPlain({"COPYRCPT", "COPYGOVT"}, 2));
    const QString recipient = work.filePath(QStringLiteral("slips - Recipient.pdf"));
    const QString government = work.filePath(QStringLiteral("slips - Government.pdf"));
    const auto pagesOf = [](const QString& pdf) {
        int pages = 0;
        for (const auto& [word, at] : test::pdfWords(pdf))
            pages = std::max(pages, at.page);
        return pages;
    };
    EXPECT_EQ(pagesOf(recipient), 2);  // a sheet for each recipient
    EXPECT_EQ(pagesOf(government), 1); // three slips a sheet
    EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("slips.pdf"))));
    ASSERT_EQ(sink.own().size(), 1u) << sink.ownTitles().join(u',').toStdString();
    const QString said = sink.own()[0].text;
    EXPECT_LT(said.indexOf(QDir::toNativeSeparators(recipient) + QStringLiteral(" (2 pages)")),
              said.indexOf(QDir::toNativeSeparators(government) + QStringLiteral(" (1 page)")));
    EXPECT_GE(said.indexOf(QDir::toNativeSeparators(recipient)), 0);
}

} // namespace
} // namespace qb
