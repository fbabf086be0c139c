/*
 * Runs the T5 slip job with scripted alignment replies and scripted results of the report runs,
 * and compares the exact list of calls it makes. Each case writes the saved offsets and the
 * preview setting to a fresh ini file, lets T5SlipChain::run work through the chosen copies, then
 * reads the offsets back. Results for test slips and for the sets come from separate queues, so a
 * case can fail either one. The cases cover government forms with alignment, plain paper with
 * preview, and a form type that prints nothing.
 */
#include "printing/slips/T5SlipChain.h"
#include "platform/settings/IniFile.h"
#include "support/RecordingSink.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace qb {

// Names a call in a failure.
inline void PrintTo(const SlipCall& c, std::ostream* os)
{
    *os << "{form " << int(c.form) << " flag " << c.flag << " at " << c.offsets.x << ','
        << c.offsets.y << " copy " << int(c.copy) << (c.preview ? " preview}" : "}");
}

namespace {

using F = SlipForm;
using E = SlipEnd;
using C = SlipCopy;

// An alignment reply: print (`mode` 1) or a test slip (0) after moving by dx, dy.
QString move(int mode, int dx, int dy)
{
    // One digit for the mode, then each distance plus 3000 as four digits with leading zeros, so
    // negative moves need no sign. move(1, 100, -20) gives "131002980". Distances must lie between
    // -3000 and 6999 to keep the nine characters.
    return QStringLiteral("%1%2%3")
        .arg(mode)
        .arg(dx + 3000, 4, 10, QLatin1Char('0'))
        .arg(dy + 3000, 4, 10, QLatin1Char('0'));
}

struct Copies {
    // The cases fill these by position, so changing the order would silently change which copies
    // they choose.
    bool rcpt, govt, payer, office, extra;
};

TEST(T5SlipChain, RunsTheChosenCopiesInOrderUntilOneDoesNotPrint)
{
    // Padded with spaces to nine characters, the same length as a reply made by move().
    const QString cancel = QStringLiteral("Cancel   ");
    // Moves add to the saved offsets and to each other: from {0, 0}, a test moved by 100, 0 runs
    // at {100, 0}, and printing after a further 0, 50 puts the sets at {100, 50}. The sums are
    // held within limits: {990, -190} moved by 100, -20 would be {1090, -210} and becomes {1000,
    // -198}. On plain paper the calls expect zero offsets, and just the first chosen set is
    // previewed, whichever copy that is.
    const struct Case {
        const char* name;
        int formType;
        Copies copies;
        AlignmentOffsets saved;
        int previewSetting;
        std::vector<QString> replies;
        // A case lists results here only if one of them ends the job early, because the expected
        // return value below is worked out from this list being empty.
        std::vector<E> ends; // of the report runs in turn; Printed after the list
        std::vector<SlipCall> calls;
        // On government forms a value also means that the alignment was completed. It is set even
        // where the recipient copies are then cancelled: the offsets are kept although the job did
        // not finish.
        std::optional<AlignmentOffsets> savedAfter; // nullopt: the offsets were not written
        // Last and with a default, so that the cases without a failing test slip can leave it out.
        std::vector<E> testEnds = {}; // of the test slips in turn; Printed after the list
    } cases[] = {
        {"government, test then print",
         1,
         {true, true, true, false, false},
         {0, 0},
         1,
         {move(0, 100, 0), move(1, 0, 50)},
         {},
         {{F::Gov2up, 1, {100, 0}, false, C::Test},
          {F::Gov2up, 0, {100, 50}, false, C::Recipient},
          {F::Gov3up, 1, {100, 50}, false, C::Government},
          {F::Gov3up, 0, {100, 50}, false, C::Payer}},
         AlignmentOffsets{100, 50}},
        {"government, 3-up copies only: the test still uses the 2-up form",
         1,
         {false, true, false, false, true},
         {20, -10},
         1,
         {move(0, 0, 0), move(1, 0, 0)},
         {},
         {{F::Gov2up, 1, {20, -10}, false, C::Test},
          {F::Gov3up, 1, {20, -10}, false, C::Government},
          {F::Gov3up, 0, {20, -10}, false, C::Extra}},
         AlignmentOffsets{20, -10}},
        {"government, moves stop at the limits",
         1,
         {false, false, true, false, false},
         {990, -190},
         1,
         {move(1, 100, -20)},
         {},
         {{F::Gov3up, 0, {1000, -198}, false, C::Payer}},
         AlignmentOffsets{1000, -198}},
        {"government, alignment cancelled after a test",
         1,
         {true, true, false, false, false},
         {5, 5},
         1,
         {move(0, 10, 10), cancel},
         {},
         {{F::Gov2up, 1, {15, 15}, false, C::Test}},
         std::nullopt},
        {"government, test slips that did not print end the job, offsets unsaved",
         1,
         {true, true, true, false, false},
         {5, 5},
         1,
         {move(0, 10, 10), move(1, 0, 0)},
         {},
         {{F::Gov2up, 1, {15, 15}, false, C::Test}},
         std::nullopt,
         {E::Failed}},
        {"government, recipient copies cancelled: no 3-up copies",
         1,
         {true, true, true, true, true},
         {0, 0},
         1,
         {move(1, 0, 0)},
         {E::Cancelled},
         {{F::Gov2up, 0, {0, 0}, false, C::Recipient}},
         AlignmentOffsets{0, 0}},
        {"plain paper, the first set is previewed",
         2,
         {true, true, true, false, false},
         {0, 0},
         1,
         {},
         {},
         {{F::Plain2up, 0, {}, true, C::Recipient},
          {F::Plain3up, 1, {}, false, C::Government},
          {F::Plain3up, 0, {}, false, C::Payer}},
         std::nullopt},
        {"plain paper without the recipient copy: the government copy is previewed",
         2,
         {false, true, false, true, false},
         {0, 0},
         1,
         {},
         {},
         {{F::Plain3up, 1, {}, true, C::Government}, {F::Plain3up, 0, {}, false, C::Office}},
         std::nullopt},
        {"plain paper, preview turned off",
         2,
         {true, false, false, false, true},
         {0, 0},
         0,
         {},
         {},
         {{F::Plain2up, 0, {}, false, C::Recipient}, {F::Plain3up, 0, {}, false, C::Extra}},
         std::nullopt},
        {"plain paper, preview left without printing",
         2,
         {true, true, true, true, true},
         {0, 0},
         1,
         {},
         {E::NotPrinted},
         {{F::Plain2up, 0, {}, true, C::Recipient}},
         std::nullopt},
        {"plain paper, a set that failed to print stops the next",
         2,
         {true, true, true, false, false},
         {0, 0},
         1,
         {},
         {E::Printed, E::Failed},
         {{F::Plain2up, 0, {}, true, C::Recipient}, {F::Plain3up, 1, {}, false, C::Government}},
         std::nullopt},
        {"another form type prints nothing",
         3,
         {true, true, true, true, true},
         {0, 0},
         1,
         {},
         {},
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        IniFile ini(dir.filePath(QStringLiteral("Olvex.ini")));
        const QString section = QString::fromLatin1(T5SlipChain::Section);
        // Written before the run because the chain reads its starting offsets and the preview
        // setting from this file. An ASSERT, as a case without these values would test something
        // else.
        ASSERT_TRUE(ini.write({{section, QStringLiteral("LaserXpos"), QString::number(c.saved.x)},
                               {section, QStringLiteral("LaserYpos"), QString::number(c.saved.y)},
                               {QStringLiteral("Global"), QStringLiteral("PreviewFormsT5"),
                                QString::number(c.previewSetting)}}));
        PrinterChoices choices;
        choices.formType = c.formType;
        choices.rcpt = c.copies.rcpt;
        choices.govt = c.copies.govt;
        choices.payer = c.copies.payer;
        choices.office = c.copies.office;
        choices.extra = c.copies.extra;
        std::deque<QString> replies(c.replies.begin(), c.replies.end());
        std::deque<E> ends(c.ends.begin(), c.ends.end());
        std::deque<E> testEnds(c.testEnds.begin(), c.testEnds.end());
        std::vector<SlipCall> calls;
        T5SlipChain::Steps steps{[&replies] {
                                     // Running out of replies counts as a cancel, so a chain that
                                     // asks more often than the case foresees ends instead of
                                     // looping.
                                     if (replies.empty())
                                         return QStringLiteral("Cancel   ");
                                     QString r = replies.front();
                                     replies.pop_front();
                                     return r;
                                 },
                                 [&](const SlipCall& call) {
                                     // Recorded before the result is chosen, so a run that fails
                                     // or is cancelled is still in the list, as the last call.
                                     calls.push_back(call);
                                     // Test slips come before the sets and end as they may.
                                     if (call.form == F::Gov2up && call.flag == 1) {
                                         // Form and flag together mark a test slip: the recipient
                                         // copy uses the 2-up form with flag 0, and the government
                                         // copy has flag 1 but the 3-up form.
                                         if (testEnds.empty())
                                             return E::Printed;
                                         const E e = testEnds.front();
                                         testEnds.pop_front();
                                         return e;
                                     }
                                     if (ends.empty())
                                         return E::Printed;
                                     // Taken in order by the sets alone. With Printed, Failed the
                                     // previewed recipient copy prints, the government copy fails,
                                     // and the payer copy is never called.
                                     const E e = ends.front();
                                     ends.pop_front();
                                     return e;
                                 }};
        test::RecordingSink sink;
        const bool all = T5SlipChain::run(choices, ini, steps, sink);
        EXPECT_EQ(calls, c.calls);
        // A second IniFile on the same path checks what reached the file, not what the first
        // object may hold in memory.
        const IniFile after(ini.path());
        const AlignmentOffsets savedNow{after.readInt(section, QStringLiteral("LaserXpos"), 0),
                                        after.readInt(section, QStringLiteral("LaserYpos"), 0)};
        // Where nothing should have been written, the file must still hold the offsets the case
        // started with: after a test at {15, 15} and a cancel, that is {5, 5}.
        EXPECT_EQ(savedNow, c.savedAfter.value_or(c.saved));
        // Every set printed when no run ended early and government forms were aligned.
        EXPECT_EQ(all, (c.formType == 2 || (c.formType == 1 && c.savedAfter)) && c.ends.empty());
    }
}

} // namespace
} // namespace qb
