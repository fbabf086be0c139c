// A payer and two recipients entered from the frame's menu with the real procedure registry, by
// the keys a user presses, then read back from the files.
#include "app/ProcedureRegistry.h"
#include "core/data/DataDictionary.h"
#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/help/HelpViewer.h"
#include "records/payers/BrowsePayers.h"
#include "records/recipients/BrowseRecipients.h"
#include "records/recipients/UpdateRecipient.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RealFrame.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// `text` must be an amount that Money::parse accepts, because the result is dereferenced without a
// check.
Money money(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Drives the real frame by key events and keeps its files in two temporary directories of its own.
// `sink` and `boxes` record the messages, so a test can prove that none came up. `frame` is
// declared last and is therefore destroyed before the registry and the sink it was opened with.
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are reset before the frame opens, since the test later finds the files
        // through the same `G.fileNames()`.
        test::resetGlobals(work, &config);
        frame = test::openRealFrame(registry, sink);
    }
    void TearDown() override { test::closeRealFrame(frame); }
    template <class W> W* window() const { return test::frameWindow<W>(*frame); }
    // Types into the focused entry, which must be `name`, then Tab.
    static void typeAndTab(const char* name, const char* text)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << name;
        // The check makes the call order part of the test: an entry that Tab reaches too early or
        // too late fails here under its expected name.
        ASSERT_EQ(w->objectName(), QString::fromLatin1(name));
        QTest::keyClicks(w, QString::fromUtf8(text));
        // Tab leaves the entry and moves the focus to the one the next call expects.
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Brings a named entry of a tabbed form to the front, types and accepts it.
    static void typeInto(QWidget& form, const char* name, const char* text)
    {
        auto* e = form.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        focusControl(e);
        // Selected text is replaced by the first key, so a value the form put there does not mix
        // with the typed one.
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(text));
        // Accepted by leaving it: Enter would press OK.
        QTest::keyClick(e, Qt::Key_Tab);
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
    Launcher registry;
    std::unique_ptr<MainFrame> frame;
};

TEST_F(EndToEnd, APayerAndTwoRecipientsTypedInAreStoredWithTheirAmountsAndCounters)
{
    frame->item("BROWSEPAYERS")->trigger();
    QApplication::processEvents();
    // The key goes to whatever holds the focus, so the events before it must have run for the
    // browse to be open and focused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QApplication::processEvents();
    // Listed in the order Tab visits the entries. An empty text types nothing and just passes the
    // entry; "qc" is typed in lower case and expected back as "QC".
    const std::pair<const char*, const char*> payer[] = {
        {"PYR_USER_ID", "NORTH"}, {"PYR_SLIPNAME_01", "North Trust"},
        {"PYR_SLIPNAME_02", ""},  {"PYR_SLIPADDR_01", "9 King St"},
        {"PYR_SLIPADDR_02", ""},  {"PYR_SLIPCITY", "Montreal"},
        {"L_SLIPPROV", "qc"},     {"PYR_SLIPPCODE", "H3B 1A1"},
    };
    for (const auto& [name, text] : payer)
        typeAndTab(name, text);
    QWidget* ok = frame->window()->findChild<UpdateForm*>()->findChild<QWidget*>("OK");
    ASSERT_NE(ok, nullptr);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_NE(G.SelectedPayer, 0);
    // Kept in a local because the record is read by this number at the end, after further windows
    // have opened and closed.
    const std::int32_t payerId = G.SelectedPayer;
    frame->mdiArea()->closeAllSubWindows();
    // processEvents() alone does not carry out a deleteLater() posted at this level; the deferred
    // deletes have to be sent by name.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frame->item("BROWSERECIPIENTS")->trigger();
    QApplication::processEvents();
    BrowseRecipients* browse = window<BrowseRecipients>();
    ASSERT_NE(browse, nullptr);
    // A null name or an empty second amount is skipped below. The amounts are typed in different
    // styles, "80.00", "200" and "1,000", and the last is expected back as 1000.00.
    struct Typed {
        const char* type; // the radio button of the recipient type
        const char* surname;
        const char* given;
        const char* name; // a corporation's name line
        const char* actual10;
        const char* actual24;
    } typed[] = {
        {"EMP_RCPTTYPE_1", "Gagnon", "Luc", nullptr, "80.00", "200"},
        {"EMP_RCPTTYPE_3", nullptr, nullptr, "Pine Holdings Inc.", "1,000", ""},
    };
    for (const Typed& t : typed) {
        QTest::keyClick(browse->list(), Qt::Key_Insert);
        QApplication::processEvents();
        QPointer<UpdateRecipient> f = window<UpdateRecipient>();
        ASSERT_TRUE(f);
        // Space on the radio button chooses the type. For the first recipient the name line is
        // built from surname and given name, "Gagnon, Luc"; for the corporation it is typed
        // directly.
        QTest::keyClick(f->findChild<QWidget*>(QString::fromLatin1(t.type)), Qt::Key_Space);
        if (t.surname) {
            typeInto(*f, "EMP_SURNAME_1", t.surname);
            typeInto(*f, "EMP_GIVEN_1", t.given);
        }
        if (t.name)
            typeInto(*f, "EMP_NAME_01", t.name);
        typeInto(*f, "EMP_DVDACTUAL_10", t.actual10);
        if (*t.actual24)
            typeInto(*f, "EMP_DVDACTUAL_24", t.actual24);
        QWidget* formOk = f->findChild<QWidget*>(QStringLiteral("OK"));
        formOk->setFocus();
        QTest::keyClick(formOk, Qt::Key_Space);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pointer clears itself when the form is deleted, so a save that was refused and left
        // the form open shows here.
        EXPECT_FALSE(f) << t.type;
    }
    EXPECT_TRUE(sink.shown().empty());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.titles().join(u',').toStdString();

    // A second dictionary opens the files itself, so the values compared come from storage and not
    // from a window's buffers.
    DataDictionary d(G.fileNames(), sink);
    ASSERT_TRUE(d.payer.open());
    const auto p = d.payer.get(payerId);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->SLIPNAME_01, QStringLiteral("North Trust"));
    EXPECT_EQ(p->SLIPCITY, QStringLiteral("Montreal"));
    EXPECT_EQ(p->SLIPPROV, QStringLiteral("QC"));
    // No country was typed; the code was filled in on the way to the file.
    EXPECT_EQ(p->SLIPCOUNTRY_CODE, QStringLiteral("CAN"));
    // Both saved recipients count as on file and as T5 slips, neither as an R3 slip.
    EXPECT_EQ(p->NUMBERONFILE, 2);
    EXPECT_EQ(p->NUMBERSLIPST5, 2);
    EXPECT_EQ(p->NUMBERSLIPSR3, 0);
    // Keyed by name: two records under one name would collapse into one entry and fail the size
    // check below.
    std::map<QString, Recipient> stored;
    d.recipient.clearRecord();
    // The key field must be filled before set() positions on it. The loop itself compares no
    // payer, which suffices because the one payer entered owns all the recipients.
    d.recipient.rec().PAYERAUTOINC = payerId;
    d.recipient.set(Recipient::KeyPayer, 1);
    while (d.recipient.next())
        stored[d.recipient.rec().NAME_01] = d.recipient.rec();
    ASSERT_EQ(stored.size(), 2u);
    const Recipient& luc = stored.at(QStringLiteral("Gagnon, Luc"));
    EXPECT_EQ(luc.DVDACTUAL_10, money("80.00"));
    // Not typed but calculated: 80.00 × 1.25 = 100.00 here, and 200.00 × 1.45 = 290.00 two lines
    // below.
    EXPECT_EQ(luc.DVDTAXABLE_11, money("100.00"));
    EXPECT_EQ(luc.FEDDVDTAXCR_12, money("13.33"));
    EXPECT_EQ(luc.DVDTAXABLE_25, money("290.00"));
    EXPECT_EQ(luc.PRINT_T5, 1);
    const Recipient& pine = stored.at(QStringLiteral("Pine Holdings Inc."));
    EXPECT_EQ(pine.RCPTTYPE, QStringLiteral("3"));
    EXPECT_EQ(pine.DVDACTUAL_10, money("1000.00"));
    // For the corporation the taxable amount stays zero although an actual amount of 1000.00 is
    // stored.
    EXPECT_EQ(pine.DVDTAXABLE_11, Money());
    EXPECT_EQ(pine.PAYERAUTOINC, payerId);
}

} // namespace
} // namespace qb
