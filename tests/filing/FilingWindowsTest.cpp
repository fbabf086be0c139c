// The transmitter window and the federal filing job, from the frame's menu with the real
// procedure registry, as a user drives them.
#include "app/ProcedureRegistry.h"
#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "core/tagging/TagPayers.h"
#include "filing/federal/RevCanFileName.h"
#include "filing/federal/RevCanInternetFiling.h"
#include "filing/quebec/RevQueFileName.h"
#include "filing/transmitter/UpdateTransmitter.h"
#include "platform/help/HelpViewer.h"
#include "platform/settings/IniFile.h"
#include "support/DataFixture.h"
#include "support/JobWait.h"
#include "support/MessageRecorder.h"
#include "support/RealFrame.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Works the transmitter window and both file name dialogs through a real main frame, typing and
// clicking as a user would, and then reads the tables, settings and files to see what was stored.
// Windows are opened by triggering the frame's menu items and found again as its children; the
// Quebec dialog is created directly. A filing run goes from the file name dialog to the payer
// tagging window and then to a background job that the test waits for. Closed windows are deleted
// later, so tests run the pending deletions before they look again.
class FilingWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals must point at the temporary folders before the frame opens, since everything
        // started from the frame finds its files through them.
        test::resetGlobals(work, &config);
        frame = test::openRealFrame(registry, sink);
    }
    void TearDown() override { test::closeRealFrame(frame); }
    template <class W> W* child() const { return test::frameWindow<W>(*frame); }
    // Selects the old text first so that the typing replaces it, and ends with Tab so that the
    // field loses focus and whatever the form does on leaving it has happened before the next
    // step. An ASSERT here ends only this helper, not the test.
    static void type(QWidget& form, const char* name, const char* text)
    {
        auto* e = form.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        focusControl(e);
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(text));
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static void click(QWidget& form, const char* name)
    {
        auto* b = form.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Opens a data dictionary of its own for each call, so the result is what is stored in the
    // file and not what a window or another open table holds in its buffer. The records come in
    // AUTOINC order.
    std::vector<Transmitter> transmitters()
    {
        DataDictionary d(G.fileNames(), sink);
        EXPECT_TRUE(d.transmitter.open());
        std::vector<Transmitter> all;
        d.transmitter.set(Transmitter::KeyAutoInc);
        while (d.transmitter.next())
            all.push_back(d.transmitter.rec());
        return all;
    }
    // Gives null when the menu item opened no such window, so callers check the result before
    // using it.
    UpdateTransmitter* openTransmitter()
    {
        frame->item("DISKFILETRANSMITTER")->trigger();
        return child<UpdateTransmitter>();
    }

    // The frame is declared last and so is destroyed first, while the registry, the sink and the
    // folders it works with still exist.
    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
    Launcher registry;
    std::unique_ptr<MainFrame> frame;
};

TEST_F(FilingWindows, TheTransmitterIsAddedOnceThenChangedWithoutWritingBackTheLaserCounter)
{
    UpdateTransmitter* w = openTransmitter();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Adding the Transmitter"));
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("TRA_TECHSEX_M"))->isChecked());
    auto* fedData = w->findChild<QComboBox*>(QStringLiteral("FED_DATATYPE"));
    // The user cannot change this box, yet its value is still saved: Original is stored as 1,
    // which is checked after OK.
    EXPECT_FALSE(fedData->isEnabled());
    EXPECT_EQ(fedData->currentText(), QStringLiteral("Original"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("L_PROV"))->text(), G.DEFAULTPROV);
    // The field shows its number with thousands separators, so the commas are removed before
    // comparing.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("TRA_SERIAL_R3_LASER"))->text().remove(u','),
              QStringLiteral("60000001"));
    type(*w, "TRA_FEDMMNUMBER", "123456");
    click(*w, "OK");
    // No Internet serial counter: the Quebec message, and the RL-3 job warns on disk files.
    EXPECT_EQ(sink.ownTitles(), QStringList{QStringLiteral("Filing with Revenue Québec")});
    EXPECT_EQ(
        IniFile(G.iniPath()).read(QStringLiteral("R3 slips"), QStringLiteral("WarnOnDiskFile")),
        QStringLiteral("1"));
    // The window is only scheduled for deletion when it closes, and no event loop runs here.
    // Without this call the old window would still be a child of the frame and could be found in
    // place of the next one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto saved = transmitters();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].FEDMMNUMBER, 123456);
    EXPECT_EQ(saved[0].SERIAL_R3_LASER, UpdateTransmitter::LaserStart);
    EXPECT_EQ(saved[0].FEDDATATYPE, QStringLiteral("1"));

    // Each case: the counters as stored when the window opens, what the RL-3 job writes while it
    // is open, and what the file holds after OK.
    const struct {
        std::int32_t stored;
        std::int32_t meanwhile; // 0: nothing
        std::int32_t after;
    } cases[] = {
        {0, 0, UpdateTransmitter::LaserStart},
        {20000000, 0, 20000000},
        {0, 20000000, 20000000},
        {0, 5, UpdateTransmitter::LaserStart},
    };
    for (const auto& c : cases) {
        DataDictionary d(G.fileNames(), sink);
        ASSERT_TRUE(d.transmitter.open());
        // addToCounter adds a difference and cannot set a value, so the amount is the target less
        // what is stored now. In the first round that is 0 - 60000001, which brings the counter to
        // 0.
        ASSERT_TRUE(d.transmitter.addToCounter(saved[0].AUTOINC, &Transmitter::SERIAL_R3_LASER,
                                               c.stored - transmitters()[0].SERIAL_R3_LASER));
        // Brings the Internet serial counter to 1 in the same way, so that OK no longer gives the
        // Quebec message and the sink can be expected to stay empty.
        ASSERT_TRUE(d.transmitter.addToCounter(saved[0].AUTOINC, &Transmitter::SERIAL_R3_MFILE,
                                               1 - transmitters()[0].SERIAL_R3_MFILE));
        sink.clear();
        UpdateTransmitter* again = openTransmitter();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->windowTitle(), QStringLiteral("Changing the Transmitter"));
        EXPECT_EQ(again->findChild<QLineEdit*>(QStringLiteral("TRA_SERIAL_R3_LASER"))
                      ->text()
                      .remove(u','),
                  QString::number(c.stored < UpdateTransmitter::LaserFloor
                                      ? UpdateTransmitter::LaserStart
                                      : c.stored));
        if (c.meanwhile != 0) {
            // Plays the part of the RL-3 job while the window is open. The counter still holds
            // c.stored, so adding the difference brings it to c.meanwhile.
            ASSERT_TRUE(d.transmitter.addToCounter(saved[0].AUTOINC, &Transmitter::SERIAL_R3_LASER,
                                                   c.meanwhile - c.stored));
        }
        type(*again, "TRA_CITY", "Vancouver");
        click(*again, "OK");
        EXPECT_TRUE(sink.own().empty()) << sink.ownTitles().join(u',').toStdString();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        saved = transmitters();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].SERIAL_R3_LASER, c.after) << c.stored << " " << c.meanwhile;
        EXPECT_EQ(saved[0].CITY, QStringLiteral("Vancouver"));
    }
    // Now that the Internet counter is set, saving has also turned the warning back from 1 to 0.
    EXPECT_EQ(
        IniFile(G.iniPath()).read(QStringLiteral("R3 slips"), QStringLiteral("WarnOnDiskFile")),
        QStringLiteral("0"));
}

TEST_F(FilingWindows, TheFederalFilingFromTheMenuWritesAnXmlFileTheSchemaAccepts)
{
    std::int32_t payer = 0;
    {
        DataDictionary d(G.fileNames(), sink);
        ASSERT_TRUE(d.transmitter.open() && d.users.open() && d.payer.open() && d.recipient.open());
        d.transmitter.primeRecord();
        d.transmitter.rec().NAME01 = QStringLiteral("Smith & Sons <Ltd>");
        d.transmitter.rec().TECHNAME = QStringLiteral("Anne Tech");
        d.transmitter.rec().FEDMMNUMBER = 123456;
        ASSERT_TRUE(d.transmitter.insert());
        d.users.primeRecord();
        d.users.rec().USERNAME = QStringLiteral("MARIE");
        d.users.rec().CONTACTSURNAME = QStringLiteral("Lévesque");
        ASSERT_TRUE(d.users.insert());
        // The job runs for the operator in G.User, so this must be the number the insert has just
        // assigned.
        G.User = d.users.rec().AUTOINC;
        payer = test::addPayer(d, "Smith");
        ASSERT_TRUE(d.payer.fetch(Payer::KeyAutoInc));
        // The changes are made on a copy because update wants both the record as fetched, still in
        // the buffer, and the new one.
        Payer p = d.payer.rec();
        p.SLIPNAME_01 = QStringLiteral("Smith");
        p.SLIPADDR_01 = QStringLiteral("1 Main St");
        p.SLIPPCODE = QStringLiteral("V5K 1A1");
        ASSERT_TRUE(d.payer.update(d.payer.rec(), p));
        test::addRecipient(d, payer, "Côté, Émile", 1, 0);
        ASSERT_TRUE(d.recipient.fetch(Recipient::KeyAutoInc));
        Recipient r = d.recipient.rec();
        // The filing takes the surname from its own field and not from the combined name given
        // above, and a blank surname would stop the job.
        r.SURNAME_1 = QStringLiteral("Côté");
        r.CDNINTEREST = Money::fromCents(123450);
        ASSERT_TRUE(d.recipient.update(d.recipient.rec(), r));
    }
    // Set before the menu item is triggered, because the tagging window starts with the selected
    // payer tagged.
    G.SelectedPayer = payer;
    frame->item("DISKFILEREVCAN")->trigger();
    auto* names = frame->findChild<RevCanFileName*>();
    ASSERT_NE(names, nullptr);
    // OK before a number is drawn is refused.
    click(*names, "OK");
    ASSERT_TRUE(frame->findChild<RevCanFileName*>());
    // Replaces the random draw with a fixed number, so the file name can be known in advance.
    names->draw = [] { return 48213377; };
    click(*names, "BTNRANDOM");
    type(*names, "L_SUBMISSIONNUM", "7");
    EXPECT_EQ(names->shortName(), QStringLiteral("T5-2009-48213377-007.xml"));
    click(*names, "OK");
    auto* tagging = child<TagPayers>();
    ASSERT_NE(tagging, nullptr);
    EXPECT_TRUE(tagging->isTagged(payer)); // the selected payer starts tagged
    auto* procedure = frame->findChild<RevCanInternetFiling*>();
    ASSERT_NE(procedure, nullptr);
    // Tagging is the last step that needs the user; continuing from it creates the job, which is
    // why the job is checked only afterwards.
    ASSERT_TRUE(tagging->continueJob());
    ASSERT_TRUE(procedure->job());
    // The job runs in the background, so its outcome has to be awaited before the messages and the
    // XML file are looked at.
    const auto outcome = test::waitForPart(procedure->job()->runner());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, JobStatus::Completed) << outcome->message.toStdString();
    const QString xml = G.DataPath + QStringLiteral("T5-2009-48213377-007.xml");
    EXPECT_EQ(sink.ownTitles(), QStringList{QStringLiteral("Filing File Made")});
    ASSERT_TRUE(QFile::exists(xml));
    QProcess lint;
    lint.start(QStringLiteral("xmllint"),
               {QStringLiteral("--noout"), QStringLiteral("--schema"),
                QStringLiteral(QB_TEST_DATA_DIR "/cra-t619-2009/layout-topologie.xsd"), xml});
    ASSERT_TRUE(lint.waitForFinished(60000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST_F(FilingWindows, TheFileNameDialogsGoOnOnlyWithTheirNumbers)
{
    {
        DataDictionary d(G.fileNames(), sink);
        ASSERT_TRUE(d.transmitter.open());
        d.transmitter.primeRecord();
        d.transmitter.rec().FEDMMNUMBER = 123456;
        ASSERT_TRUE(d.transmitter.insert());
    }
    // Cancel after the name was complete: no tagging, no job.
    frame->item("DISKFILEREVCAN")->trigger();
    auto* names = frame->findChild<RevCanFileName*>();
    ASSERT_NE(names, nullptr);
    names->draw = [] { return 10000000; };
    click(*names, "BTNRANDOM");
    click(*names, "CANCEL");
    // findChild also returns objects that are only waiting to be deleted, so the deletions are
    // carried out before the test claims that nothing is left.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(child<TagPayers>(), nullptr);
    EXPECT_EQ(frame->findChild<RevCanInternetFiling*>(), nullptr);

    // The Quebec dialog needs the NP number, and builds its name from it.
    EXPECT_EQ(RevQueFileName::create(sink), nullptr);
    EXPECT_EQ(sink.ownTitles(), QStringList{QStringLiteral("Transmitter Number Mandatory")});
    {
        DataDictionary d(G.fileNames(), sink);
        ASSERT_TRUE(d.transmitter.open());
        // This is the first transmitter inserted in a new table, so its number is 1. The NP number
        // is still 0, and adding 123 therefore sets it to 123.
        ASSERT_TRUE(d.transmitter.addToCounter(1, &Transmitter::QUENPNUMBER, 123));
    }
    std::unique_ptr<RevQueFileName> quebec(RevQueFileName::create(sink));
    ASSERT_NE(quebec, nullptr);
    quebec->open();
    std::optional<FilingFile> chosen;
    // The dialog hands over its result through this callback. It stays empty after the refused
    // submission number 0 and is filled once 2 is accepted.
    quebec->onClosed = [&chosen](std::optional<FilingFile> f) { chosen = f; };
    type(*quebec, "L_SUBMISSIONNUM", "0");
    EXPECT_FALSE(quebec->accept());
    type(*quebec, "L_SUBMISSIONNUM", "2");
    EXPECT_TRUE(quebec->accept());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->shortName, QStringLiteral("09000123002.xml"));
    EXPECT_EQ(chosen->path, G.DataPath + QStringLiteral("09000123002.xml"));
    // Ownership is given up before the pending deletions run, or the pointer would delete the same
    // dialog a second time at the end of the test.
    quebec.release(); // it deletes itself once closed
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace qb
