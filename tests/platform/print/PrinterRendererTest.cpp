// The shared printer as a user meets it on a machine without printers: a print that fails,
// then a PDF file chosen, then a print that must reach the file.
#include "platform/print/PrinterRenderer.h"
#include "platform/print/CurrentPrinter.h"
#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"
#include "support/PdfWords.h"
#include "support/RecordingSink.h"

#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb::print {
namespace {

QStringList g_warnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

std::vector<Page> onePage(MessageSink& sink, const QString& word)
{
    std::vector<Page> out(1);
    PageArea area(out[0], QPoint(500, 500), sink, Language::English);
    area.text(QRect(0, 0, 4000, 200), word, printFont(Face::Sans, 12));
    return out;
}

struct FailCase {
    const char* what;
    bool toFile; // a PDF file in a folder that does not exist; else no printer at all
    Language language;
    const char* named; // what the message names
    const char* cause; // why, as the message says it
};

TEST(PrinterRenderer, AfterAFailedPrintAPdfFileChosenIsWritten)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_FALSE(CurrentPrinter::anyInstalled()) << "the test runs without any printer";
    QTemporaryDir dir;
    const QString badFile = dir.filePath(QStringLiteral("gone/T5.pdf"));
    const FailCase cases[] = {
        {"no printer at all", false, Language::English, "no printer is installed or chosen",
         "File > Print Setup"},
        {"no printer, in French", false, Language::French, "aucune imprimante",
         "Fichier > Configurer imprimante"},
        {"a PDF file that cannot be made", true, Language::English, "to the PDF file",
         "No such file"},
        {"a PDF file that cannot be made, in French", true, Language::French, "dans le fichier PDF",
         "No such file"},
    };
    const QtMessageHandler before = qInstallMessageHandler(recordWarning);
    QPrinter& printer = CurrentPrinter::printer();
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::RecordingSink sink;
        g_warnings.clear();
        if (c.toFile) {
            ASSERT_TRUE(CurrentPrinter::select(badFile, CurrentPrinter::AutoSelectBin, false));
        } else {
            // What Qt makes of the system's printer when there is none.
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setOutputFileName(QString());
        }
        PrinterRenderer renderer(sink, c.language);
        EXPECT_EQ(renderer.print(printer, onePage(sink, QStringLiteral("LOST"))),
                  PrintOutcome::Failed);
        ASSERT_EQ(sink.own().size(), 1u);
        const QString text = sink.own()[0].lines();
        EXPECT_FALSE(text.contains(u'\n')) << text.toStdString(); // one piece, no lone "."
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.named))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cause))) << text.toStdString();
        if (c.toFile) {
            EXPECT_TRUE(text.contains(badFile)) << text.toStdString();
        }

        // The PDF file chosen next is written, with the page's words.
        const QString pdf = dir.filePath(QStringLiteral("run %1.pdf").arg(++run));
        ASSERT_TRUE(CurrentPrinter::select(pdf, CurrentPrinter::AutoSelectBin, false));
        EXPECT_EQ(CurrentPrinter::deviceName(), pdf);
        const QString word = QStringLiteral("WRITTEN%1").arg(run);
        EXPECT_EQ(renderer.print(printer, onePage(sink, word)), PrintOutcome::Printed);
        const auto words = test::pdfWords(pdf);
        EXPECT_EQ(words.count(word), 1u);
        EXPECT_EQ(words.count(QStringLiteral("LOST")), 0u);
        EXPECT_EQ(sink.own().size(), 1u);
        EXPECT_TRUE(g_warnings.filter(QStringLiteral("active")).isEmpty())
            << g_warnings.join(u'\n').toStdString();
    }
    qInstallMessageHandler(before);
}

} // namespace
} // namespace qb::print
