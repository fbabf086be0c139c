#include "printing/dialogs/PrinterChoice.h"
#include "platform/settings/IniFile.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

using C = PrinterChoice;

class PrinterChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Olvex.ini")); }
    void writeIni(const QByteArray& text)
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray iniBytes() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    PrinterChoice loaded(int job, const QStringList& installed = {QStringLiteral("Laser")},
                         const char* current = nullptr)
    {
        auto choice = *PrinterChoice::forJob(job, Language::English);
        choice.load(IniFile(iniPath()), installed,
                    current ? QString::fromLatin1(current) : installed.value(0));
        return choice;
    }

    QTemporaryDir m_dir;
    test::RecordingSink m_sink;
};

// One saved form type, the form chosen after loading, and what the choice must show then.
struct FormCase {
    int job;
    int savedFormType;
    int chosenFormType;
    // The order must match the Copy values, because the test uses one index for both.
    std::array<bool, 5> enabled; // Govt, Rcpt, Payer, Office, Extra
    std::array<bool, 5> ticked;
    const char* paper;
    // The file holds bin 4, so 4 means the saved bin was kept and 265 means a change of form reset
    // it.
    int bin;
};

// Which copies each form takes, the paper to load, and the bin reset by a change of form.
TEST_F(PrinterChoiceTest, EachFormEnablesItsCopiesAndNamesItsPaper)
{
    const bool Y = true, N = false;
    // Every copy is ticked in the file. Job 602 does not take the Govt copy on form 1, so its tick
    // is dropped on loading: going on to form 2 enables the copy but does not tick it again.
    // Loaded directly with form 2, it keeps the tick. Job 106 has no Rcpt copy on either form.
    const FormCase cases[] = {
        {601, 1, 1, {Y, Y, Y, Y, Y}, {Y, Y, Y, Y, Y}, "Legal - Government", 4},
        {601, 1, 2, {Y, Y, Y, Y, Y}, {Y, Y, Y, Y, Y}, "Letter - White", 265},
        {601, 2, 1, {Y, Y, Y, Y, Y}, {Y, Y, Y, Y, Y}, "Legal - Government", 265},
        {602, 1, 1, {N, Y, Y, Y, Y}, {N, Y, Y, Y, Y}, "Letter - Government", 4},
        {602, 1, 2, {Y, Y, Y, Y, Y}, {N, Y, Y, Y, Y}, "Letter - White", 265},
        {602, 2, 2, {Y, Y, Y, Y, Y}, {Y, Y, Y, Y, Y}, "Letter - White", 4},
        {106, 1, 1, {Y, N, Y, Y, Y}, {Y, N, Y, Y, Y}, "Letter - Government", 4},
        {106, 1, 2, {Y, N, Y, Y, Y}, {Y, N, Y, Y, Y}, "Letter - White", 265},
        {108, 1, 1, {Y, N, Y, Y, Y}, {Y, N, Y, Y, Y}, "Letter - White", 4},
        // A saved form type outside the list is its first entry, and keeps the bin.
        {108, 2, 1, {Y, N, Y, Y, Y}, {Y, N, Y, Y, Y}, "Letter - White", 4},
        {601, 7, 1, {Y, Y, Y, Y, Y}, {Y, Y, Y, Y, Y}, "Legal - Government", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.job << " " << c.savedFormType << " -> " << c.chosenFormType);
        // This first choice only supplies the section name for the file; the one under test is
        // loaded afterwards.
        auto choice = *PrinterChoice::forJob(c.job, Language::English);
        writeIni(QStringLiteral("[%1]\nGovt=1\nRcpt=1\nPayer=1\nOffice=1\nExtra=1\nFormType=%2\n"
                                "PaperTray=4\n")
                     .arg(choice.section())
                     .arg(c.savedFormType)
                     .toUtf8());
        choice = loaded(c.job);
        // Called even when the form is the one already loaded, which must not count as a change:
        // 601 with form 1 keeps bin 4.
        choice.setFormType(c.chosenFormType);
        EXPECT_EQ(choice.formType(), c.chosenFormType);
        for (int i = 0; i < C::CopyCount; ++i) {
            EXPECT_EQ(choice.copyEnabled(C::Copy(i)), c.enabled[i]) << "copy " << i;
            EXPECT_EQ(choice.copy(C::Copy(i)), c.ticked[i]) << "copy " << i;
        }
        EXPECT_EQ(choice.paperText(), QString::fromLatin1(c.paper));
        EXPECT_EQ(choice.bin(), c.bin);
    }
}

TEST_F(PrinterChoiceTest, JobsHaveTheirSectionsAndForms)
{
    // A number without a printer dialog gives no choice at all, not an empty one.
    EXPECT_FALSE(PrinterChoice::forJob(110, Language::English).has_value());
    EXPECT_EQ(loaded(601).section(), QStringLiteral("T5 slips"));
    // With a single form there is nothing to pick, so the list is disabled.
    EXPECT_EQ(loaded(108).formTypes(), QStringList{QStringLiteral("Laser-Plain Paper")});
    EXPECT_FALSE(loaded(108).formTypeEnabled());
    const auto french = *PrinterChoice::forJob(602, Language::French);
    EXPECT_EQ(french.caption(), QStringLiteral("Impression feuillets RL3"));
    EXPECT_EQ(french.formTypes().front(), QStringLiteral("Gouvernement-Laser"));
}

// An absent section: first form, no copy, the default printer, "Auto select"; Continue asks
// for a copy and writes nothing.
TEST_F(PrinterChoiceTest, ContinueWithoutACopyIsRefused)
{
    // No settings file has been written at this point, so these are the values used when nothing
    // was saved.
    auto choice = loaded(601);
    EXPECT_EQ(choice.formType(), 1);
    EXPECT_EQ(choice.printer(), QStringLiteral("Laser"));
    EXPECT_EQ(choice.binText(), QStringLiteral("Auto select"));
    IniFile ini(iniPath());
    EXPECT_FALSE(choice.accept(ini, m_sink).has_value());
    ASSERT_EQ(m_sink.own().size(), 1u);
    EXPECT_EQ(m_sink.own()[0].title, QStringLiteral("Required Information Missing"));
    // The refusal comes before any writing, so the file is not even created.
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// Continue saves every key and hands the same choices back to the job.
TEST_F(PrinterChoiceTest, ContinueSavesAndReturnsTheChoices)
{
    // This key is not one of the choices. It must survive the saving, in its place ahead of the
    // new keys.
    writeIni("[T5 slips]\nLaserXpos=120\n");
    auto choice = loaded(601, {QStringLiteral("Laser"), QStringLiteral("Office")});
    choice.setFormType(2);
    choice.setCopy(C::Rcpt, true);
    choice.setCopy(C::Extra, true);
    // Set after the form type, because a change of form resets the bin and would replace the 2
    // chosen here.
    choice.setPrinter(QStringLiteral("Office"), 2);
    IniFile ini(iniPath());
    const auto saved = choice.accept(ini, m_sink);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->formType, 2);
    // For this job form 2 is the plain paper one.
    EXPECT_FALSE(saved->governmentForm);
    EXPECT_EQ(saved->printer, QStringLiteral("Office"));
    EXPECT_EQ(saved->paperTray, 2);
    EXPECT_TRUE(saved->rcpt && saved->extra);
    EXPECT_FALSE(saved->govt || saved->payer || saved->office);
    // Comparing the bytes fixes the order of the keys and shows that copies left unticked are
    // written as 0 and not left out.
    EXPECT_EQ(iniBytes(), QByteArray("[T5 slips]\nLaserXpos=120\nGovt=0\nRcpt=1\nPayer=0\n"
                                     "Office=0\nExtra=1\nFormType=2\nPrinter=Office\n"
                                     "PaperTray=2\n"));
    EXPECT_TRUE(m_sink.own().empty());
}

// A settings file that cannot be written is reported and the job gets no choices.
TEST_F(PrinterChoiceTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    auto choice = *PrinterChoice::forJob(601, Language::English);
    // A folder where the file should be: no one, not even root, writes it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Olvex.ini")));
    IniFile ini(iniPath());
    choice.load(ini, {QStringLiteral("Laser")}, QStringLiteral("Laser"));
    // With a copy ticked the choice is complete, so the refusal can only come from the failed
    // write.
    choice.setCopy(C::Govt, true);
    EXPECT_FALSE(choice.accept(ini, m_sink).has_value());
    ASSERT_EQ(m_sink.own().size(), 1u);
    EXPECT_EQ(m_sink.own()[0].title, QStringLiteral("Settings not saved"));
}

struct PrinterCase {
    const char* saved;
    QStringList installed;
    const char* offered;
    const char* missing;
    const char* current = nullptr; // the current printer; the first installed when null
};

// A saved printer that is gone is shown as missing and the default printer offered; with no
// printer installed none is offered. A PDF file, saved or current, is offered with or without
// printers.
TEST_F(PrinterChoiceTest, ASavedPrinterThatIsGoneIsMissing)
{
    const PrinterCase cases[] = {
        {"Office", {QStringLiteral("Laser"), QStringLiteral("Office")}, "Office", ""},
        {"Old", {QStringLiteral("Laser")}, "Laser", "Old"},
        {nullptr, {QStringLiteral("Laser")}, "Laser", ""},
        {"Old", {}, "", "Old"},
        {nullptr, {}, "", ""},
        {"/home/ann/T5.pdf", {}, "/home/ann/T5.pdf", ""},
        {"/home/ann/T5.pdf", {QStringLiteral("Laser")}, "/home/ann/T5.pdf", ""},
        {nullptr, {}, "/tmp/out.pdf", "", "/tmp/out.pdf"},
        {"Old", {}, "/tmp/out.pdf", "Old", "/tmp/out.pdf"},
        {"T5.pdf", {}, "", "T5.pdf"}, // a queue's name, not a file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "(none)");
        writeIni(c.saved ? QByteArray("[R3 slips]\nPrinter=") + c.saved + "\n" : QByteArray());
        const auto choice = loaded(602, c.installed, c.current);
        EXPECT_EQ(choice.printer(), QString::fromLatin1(c.offered));
        EXPECT_EQ(choice.missingPrinter(), QString::fromLatin1(c.missing));
        EXPECT_EQ(choice.noPrinter(), c.installed.isEmpty());
    }
}

} // namespace
} // namespace qb
