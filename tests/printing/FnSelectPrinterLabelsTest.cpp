/*
 * Drives the label printing dialog through its widgets, found by object name, and checks what it
 * returns and what it leaves in the settings file. A test writes the file first, then opens a
 * dialog that loads its choices from it, so the order matters. Pressing CLOSE either saves and
 * fills choices(), or leaves the dialog open with one message in the recording sink. Comparing the
 * file byte for byte shows which keys were written and that the others were left alone.
 */
#include "printing/dialogs/FnSelectPrinterLabels.h"
#include "platform/settings/IniFile.h"
#include "support/RecordingSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Gives each test its own temporary folder and sink, so neither settings nor messages carry over
// from one test to the next.
class FnSelectPrinterLabelsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Olvex.ini")); }
    // Replaces the whole file. The QFile closes at the end of the function, so the text is on disk
    // before a dialog reads it.
    void writeIni(const QByteArray& text)
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A file that cannot be opened reads as empty.
    QByteArray iniBytes() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Loads the choices from the file as it is now, with the first installed printer as the
    // default; value(0) gives an empty name when the list is empty. The dialog is shown because
    // tests check later whether it is still visible.
    std::unique_ptr<FnSelectPrinterLabels> dialog(int job, const QStringList& installed = {"Laser"})
    {
        auto choice = *LabelChoice::forJob(job, Language::English);
        choice.load(IniFile(iniPath()), installed, installed.value(0));
        auto d = std::make_unique<FnSelectPrinterLabels>(std::move(choice), iniPath(), m_sink);
        d->show();
        return d;
    }
    // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that returns a
    // value; a wrong name is reported and nullptr returned.
    template <typename W> static W* child(QWidget* d, const char* name)
    {
        auto* w = d->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir m_dir;
    test::RecordingSink m_sink;
};

// Payer labels with only an extra count are accepted, and only the payer keys are written.
TEST_F(FnSelectPrinterLabelsTest, PayerLabelsWithOnlyExtrasAreSaved)
{
    // A key the dialog has no part in; it must survive the save in its place.
    writeIni("[Labels]\nLaserXpos=10\n");
    auto d = dialog(110);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Mailing Labels - Payer"));
    auto* extra = child<QSpinBox>(d.get(), "EXTRAQTY");
    extra->setValue(3);
    child<QComboBox>(d.get(), "FORMTYPE")->setCurrentIndex(1);
    child<QPushButton>(d.get(), "CLOSE")->click();
    ASSERT_TRUE(d->choices().has_value());
    EXPECT_EQ(d->choices()->extra, 3);
    EXPECT_EQ(d->choices()->formType, 2);
    // The form at index 1 is saved as 2, and PrinterLaser's tray is written as 265 although the
    // file named none. No Rcpt key may appear.
    EXPECT_EQ(iniBytes(), QByteArray("[Labels]\nLaserXpos=10\nPayerR3=0\nPayerT5=0\nPayerAll=0\n"
                                     "PayerQty=3\nSkipQty=0\nFormType=2\nPrinter=Laser\n"
                                     "PaperTray=265\n"));
}

// Recipient labels: the extra count is disabled and 0, and no PayerQty is written.
TEST_F(FnSelectPrinterLabelsTest, RecipientLabelsHaveNoExtras)
{
    // PayerQty=5 belongs to payer labels: the dialog must show 0 for it here, yet the 5 must still
    // be in the file after saving.
    writeIni("[Labels]\nPayerQty=5\nRcptT5=1\nSkipQty=19\nPaperTray=15\n");
    auto d = dialog(605);
    auto* extra = child<QSpinBox>(d.get(), "EXTRAQTY");
    EXPECT_FALSE(extra->isEnabled());
    EXPECT_EQ(extra->value(), 0);
    EXPECT_EQ(child<QSpinBox>(d.get(), "SKIPQTY")->value(), 19);
    EXPECT_TRUE(child<QCheckBox>(d.get(), "SLIPT5")->isChecked());
    EXPECT_EQ(child<QLabel>(d.get(), "PAPERTRAY")->text(), QStringLiteral("Auto select"));
    EXPECT_EQ(child<QLabel>(d.get(), "PAPERSIZE")->text(), QStringLiteral("Labels"));
    child<QPushButton>(d.get(), "CLOSE")->click();
    ASSERT_TRUE(d->choices().has_value());
    EXPECT_EQ(d->choices()->skip, 19);
    // The saved 15 is shown as "Auto select" but comes back as 15, not as some other tray number.
    EXPECT_EQ(d->choices()->paperTray, 15);
    IniFile ini(iniPath());
    EXPECT_EQ(ini.read(QStringLiteral("Labels"), QStringLiteral("PayerQty")), QStringLiteral("5"));
    EXPECT_EQ(ini.read(QStringLiteral("Labels"), QStringLiteral("RcptT5")), QStringLiteral("1"));
}

// Nothing to print: the message, and the dialog stays open with nothing written.
TEST_F(FnSelectPrinterLabelsTest, NothingToPrintStaysOpen)
{
    writeIni("[Labels]\nFormType=9\n");
    auto d = dialog(605);
    EXPECT_EQ(child<QComboBox>(d.get(), "FORMTYPE")->currentIndex(), 0); // clamped
    child<QPushButton>(d.get(), "CLOSE")->click();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(m_sink.own().size(), 1u);
    EXPECT_EQ(m_sink.own()[0].title, QStringLiteral("Required Information Missing"));
    // The 9 stays in the file: correcting it on screen is not saved by a refused CLOSE.
    EXPECT_EQ(iniBytes(), QByteArray("[Labels]\nFormType=9\n"));
}

// Cancel, Escape and the close box leave "Labels" byte for byte as it was.
TEST_F(FnSelectPrinterLabelsTest, LeavingWithoutContinueChangesNothing)
{
    // "Gone" is not among the installed printers, so the note has to name it.
    const QByteArray saved = "[Labels]\nPayerT5=1\nSkipQty=4\nPrinter=Gone\n";
    writeIni(saved);
    for (int way = 0; way < 3; ++way) {
        auto d = dialog(110);
        EXPECT_TRUE(child<QLabel>(d.get(), "PRINTER_NOTE")->text().contains("Gone"));
        // Leaves an unsaved change in the dialog, which each way out must drop.
        child<QCheckBox>(d.get(), "SLIPR3")->click();
        if (way == 0)
            child<QPushButton>(d.get(), "CANCEL")->click();
        else if (way == 1)
            QTest::keyClick(d.get(), Qt::Key_Escape);
        else
            d->close();
        EXPECT_FALSE(d->choices().has_value());
        EXPECT_EQ(iniBytes(), saved);
    }
}

// A settings file that cannot be written is reported and the job gets no choices.
TEST_F(FnSelectPrinterLabelsTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    // A folder in the file's place makes opening it for writing fail whatever rights the test runs
    // with.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Olvex.ini")));
    auto d = dialog(110, {});
    EXPECT_TRUE(child<QLabel>(d.get(), "PRINTER_NOTE")->text().startsWith("No printer"));
    EXPECT_TRUE(child<QPushButton>(d.get(), "BTNSELECT")->isEnabled()); // to a PDF file
    // Something must be chosen, or CLOSE would stop at the missing information message and never
    // try to save.
    child<QCheckBox>(d.get(), "ONFILE")->click();
    child<QPushButton>(d.get(), "CLOSE")->click();
    EXPECT_FALSE(d->choices().has_value());
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(m_sink.own().size(), 1u);
    EXPECT_EQ(m_sink.own()[0].title, QStringLiteral("Settings not saved"));
}

} // namespace
} // namespace qb
