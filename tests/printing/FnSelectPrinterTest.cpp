/*
 * Runs the slip printing dialog as a user would, with clicks and keys, and checks its labels, its
 * returned choices and the settings file. Each test starts from the same saved text, which the
 * fixture writes to a new folder; the dialog then loads its choices from it together with a
 * made-up list of installed printers. Continuing saves the choices and returns them, while the
 * other ways out must leave the file untouched. The system's print dialog is replaced by a
 * function wherever a test presses the button that opens it.
 */
#include "printing/dialogs/FnSelectPrinter.h"
#include "support/RecordingSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// The comment, the blank line and the second section are there for the byte comparisons: a rewrite
// that lost or moved them would show. Govt, FormType and Printer are the starting choices for job
// 601.
const QByteArray kSaved = "; kept\n[T5 slips]\nGovt=1\nFormType=1\nPrinter=Laser\n"
                          "PaperTray=4\nLaserXpos=120\n\n[Other]\nA=1\n";

// Holds the folder and sink of one test; messages from all dialogs that the test opens collect in
// the same sink.
class FnSelectPrinterTest : public ::testing::Test {
protected:
    // Runs before each test, so a save in one cannot affect the next. The file is closed when `f`
    // goes out of scope, before any dialog reads it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kSaved);
    }
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Olvex.ini")); }
    QByteArray iniBytes() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // May be called several times in a test: each call reads the file again, so a later dialog
    // sees what an earlier one saved. The first installed printer is the default, or an empty name
    // if there is none.
    std::unique_ptr<FnSelectPrinter> dialog(int job, const QStringList& installed)
    {
        auto choice = *PrinterChoice::forJob(job, Language::English);
        choice.load(IniFile(iniPath()), installed, installed.value(0));
        auto d = std::make_unique<FnSelectPrinter>(std::move(choice), iniPath(), m_sink);
        d->show();
        return d;
    }
    // A missing widget fails the test by name but does not end it here, since a function with a
    // return value cannot use ASSERT.
    template <typename W> static W* child(QWidget* d, const char* name)
    {
        auto* w = d->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir m_dir;
    test::RecordingSink m_sink;
};

// Cancel, Escape and the close box: no choices, and the settings file byte for byte as it was.
TEST_F(FnSelectPrinterTest, LeavingWithoutContinueChangesNothing)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        auto d = dialog(601, {QStringLiteral("Laser")});
        // Two changes are made first, so that a way out that saved them would alter the file.
        child<QCheckBox>(d.get(), "COPYEXTRA")->click();
        child<QComboBox>(d.get(), "FORMTYPE")->setCurrentIndex(1);
        if (way == 0)
            QTest::mouseClick(child<QPushButton>(d.get(), "CANCEL"), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(d.get(), Qt::Key_Escape);
        else
            d->close();
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(d->choices().has_value());
        EXPECT_EQ(iniBytes(), kSaved);
    }
}

// Continue returns what it saved; choosing another form clears what that form cannot take.
TEST_F(FnSelectPrinterTest, ContinueSavesAndReturnsTheChoices)
{
    // Job 602 saves under "R3 slips", a section the starting file does not have.
    auto d = dialog(602, {QStringLiteral("Laser")});
    auto* govt = child<QCheckBox>(d.get(), "COPYGOVT");
    EXPECT_FALSE(govt->isEnabled()); // RL-3 government form: no government copy
    auto* form = child<QComboBox>(d.get(), "FORMTYPE");
    form->setCurrentIndex(1);
    // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so the test
    // sends it itself.
    emit form->activated(1);
    EXPECT_TRUE(govt->isEnabled());
    EXPECT_EQ(child<QLabel>(d.get(), "PAPERSIZE")->text(), QStringLiteral("Letter - White"));
    EXPECT_EQ(child<QLabel>(d.get(), "PAPERTRAY")->text(), QStringLiteral("Auto select"));
    // Works only after the form was changed, because click() does nothing on a disabled box.
    govt->click();
    QTest::mouseClick(child<QPushButton>(d.get(), "CLOSE"), Qt::LeftButton);
    ASSERT_TRUE(d->choices().has_value());
    // Index 1 in the list is form type 2: the saved numbers count from 1.
    EXPECT_EQ(d->choices()->formType, 2);
    EXPECT_TRUE(d->choices()->govt);
    EXPECT_EQ(d->choices()->paperTray, 265);
    EXPECT_EQ(IniFile(iniPath()).read(QStringLiteral("R3 slips"), QStringLiteral("Govt")),
              QStringLiteral("1"));
    EXPECT_FALSE(d->isVisible());
}

// No copy: the message, and the dialog stays open with nothing written.
TEST_F(FnSelectPrinterTest, ContinueWithoutACopyStaysOpen)
{
    auto d = dialog(601, {QStringLiteral("Laser")});
    // The file has Govt=1, so the box starts ticked and one click leaves no copy chosen.
    child<QCheckBox>(d.get(), "COPYGOVT")->click(); // off
    QTest::mouseClick(child<QPushButton>(d.get(), "CLOSE"), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(m_sink.own().size(), 1u);
    EXPECT_EQ(m_sink.own()[0].title, QStringLiteral("Required Information Missing"));
    EXPECT_EQ(iniBytes(), kSaved);
}

// The printer's set-up dialog replaces the printer and bin shown.
TEST_F(FnSelectPrinterTest, ADifferentPrinterReplacesTheShownOne)
{
    auto d = dialog(601, {QStringLiteral("Laser"), QStringLiteral("Office")});
    // Takes the place of the system's print dialog and answers with a printer name and a bin; bin
    // 2 must be shown as "Lower tray".
    d->setSelectPrinter([](QWidget*) { return std::pair{QStringLiteral("Office"), 2}; });
    QTest::mouseClick(child<QPushButton>(d.get(), "BTNSELECT"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(d.get(), "PRINTERSELECTED")->text(), QStringLiteral("Office"));
    EXPECT_EQ(child<QLabel>(d.get(), "PAPERTRAY")->text(), QStringLiteral("Lower tray"));
    d->setSelectPrinter([](QWidget*) { return std::nullopt; }); // cancelled: no change
    QTest::mouseClick(child<QPushButton>(d.get(), "BTNSELECT"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(d.get(), "PRINTERSELECTED")->text(), QStringLiteral("Office"));
}

// Without any printer the dialog says so and Continue still saves; "Select a Different One"
// reaches the print dialog, and a PDF file chosen there is shown, saved and offered again.
TEST_F(FnSelectPrinterTest, WithNoPrinterTheDialogSaysSoAndAPdfFileCanBeChosen)
{
    auto d = dialog(601, {});
    EXPECT_TRUE(child<QLabel>(d.get(), "PRINTER_NOTE")->text().startsWith("No printer"));
    EXPECT_TRUE(child<QPushButton>(d.get(), "BTNSELECT")->isEnabled());
    QTest::mouseClick(child<QPushButton>(d.get(), "CLOSE"), Qt::LeftButton);
    // Having no printer does not stop the save: the choices come back with an empty printer name.
    ASSERT_TRUE(d->choices().has_value());
    EXPECT_TRUE(d->choices()->printer.isEmpty());

    const QString pdf = m_dir.filePath(QStringLiteral("T5 slips.pdf"));
    d = dialog(601, {});
    // A file path comes back where a printer's name would, and the dialog must treat it as the
    // chosen printer.
    d->setSelectPrinter([pdf](QWidget*) { return std::pair{pdf, 265}; });
    QTest::mouseClick(child<QPushButton>(d.get(), "BTNSELECT"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(d.get(), "PRINTERSELECTED")->text(), pdf);
    // The "No printer" note must go once a file is chosen, even though the list of installed
    // printers is still empty.
    EXPECT_TRUE(child<QLabel>(d.get(), "PRINTER_NOTE")->text().isEmpty());
    QTest::mouseClick(child<QPushButton>(d.get(), "CLOSE"), Qt::LeftButton);
    ASSERT_TRUE(d->choices().has_value());
    EXPECT_EQ(d->choices()->printer, pdf);
    EXPECT_EQ(IniFile(iniPath()).read(QStringLiteral("T5 slips"), QStringLiteral("Printer"), {}),
              pdf);
    // A new dialog that is given no choice at all: the path can only come from the settings file.
    d = dialog(601, {});
    EXPECT_EQ(child<QLabel>(d.get(), "PRINTERSELECTED")->text(), pdf);
}

// A saved printer that is gone is named as missing.
TEST_F(FnSelectPrinterTest, AMissingPrinterIsNamed)
{
    // The file names Laser but only Office is installed, so the default, Office, is shown and the
    // note tells which printer was lost.
    auto d = dialog(601, {QStringLiteral("Office")});
    EXPECT_EQ(child<QLabel>(d.get(), "PRINTERSELECTED")->text(), QStringLiteral("Office"));
    EXPECT_TRUE(child<QLabel>(d.get(), "PRINTER_NOTE")->text().contains("Laser"));
}

} // namespace
} // namespace qb
