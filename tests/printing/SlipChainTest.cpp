/*
 * Runs whole slip jobs through SlipChain, with callbacks in place of the alignment dialog, the
 * report runs and the step before the recipient copy. The run callback and the step callback
 * append to one event list, so each case checks the order of the work as well as its content. The
 * chain holds one list of sets for government forms and one for plain paper; form type 1 or 2 in
 * the choices decides which is used. After each run the ini file is opened again to see which
 * offset was saved.
 */
#include "printing/slips/SlipChain.h"
#include "platform/settings/IniFile.h"
#include "support/RecordingSink.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace qb {
namespace {

using C = SlipCopy;

// A job whose government forms hold no government copy, the RL-3 job's sets.
SlipChain rl3()
{
    using P = PrinterChoices;
    // Each entry ties a printer choice to the copy it prints and the flag handed to the run, and
    // the order of entries is the print order. The first list serves form type 1, the second form
    // type 2.
    return SlipChain({QStringLiteral("R3 slips"),
                      QStringLiteral("PreviewFormsT5"),
                      {{&P::rcpt, C::Recipient, 0},
                       {&P::payer, C::Payer, 0},
                       {&P::office, C::Office, 0},
                       {&P::extra, C::Extra, 0}},
                      {{&P::rcpt, C::Recipient, 0},
                       {&P::govt, C::Government, 1},
                       {&P::payer, C::Payer, 0},
                       {&P::office, C::Office, 0},
                       {&P::extra, C::Extra, 0}}});
}

std::string named(const SlipCall& c)
{
    // Indexed by the enum values, so both tables must keep the order of SlipForm and SlipCopy. A
    // 2-up government recipient copy with flag 0 at x 40 becomes "Gov2up Recipient 0 40"; the y
    // offset is left out.
    static const char* const forms[] = {"Gov2up", "Gov3up", "Plain2up", "Plain3up"};
    static const char* const copies[] = {"Test",  "Recipient", "Government",
                                         "Payer", "Office",    "Extra"};
    return std::string(forms[int(c.form)]) + ' ' + copies[int(c.copy)] + ' ' +
           std::to_string(c.flag) + ' ' + std::to_string(c.offsets.x) +
           (c.preview ? " preview" : "");
}

TEST(SlipChain, RunsTheJobsSetsAndTheStepBeforeTheRecipientCopy)
{
    const struct Case {
        const char* name;
        int formType;
        bool rcpt;
        // Also false in the cases without a recipient copy: a step run there by mistake would show
        // in the events and stop the job.
        bool stepPasses;
        std::vector<SlipEnd> ends; // of the report runs in turn; Printed after the list
        std::vector<std::string> events;
        bool all;
    } cases[] = {
        {"government forms: the step after the test slip, no government copy",
         1,
         true,
         true,
         {},
         {"Gov2up Test 1 40", "step", "Gov2up Recipient 0 40", "Gov3up Payer 0 40",
          "Gov3up Office 0 40", "Gov3up Extra 0 40"},
         true},
        {"government forms, the step fails: nothing printed after it",
         1,
         true,
         false,
         {},
         {"Gov2up Test 1 40", "step"},
         false},
        {"government forms without the recipient copy: no step",
         1,
         false,
         false,
         {},
         {"Gov2up Test 1 40", "Gov3up Payer 0 40", "Gov3up Office 0 40", "Gov3up Extra 0 40"},
         true},
        {"plain paper: the step before the previewed recipient copy, once",
         2,
         true,
         true,
         {SlipEnd::Printed, SlipEnd::Cancelled},
         {"step", "Plain2up Recipient 0 0 preview", "Plain3up Government 1 0"},
         false},
        {"plain paper, the step fails: nothing printed", 2, true, false, {}, {"step"}, false},
        {"plain paper without the recipient copy: no step, the government copy previewed",
         2,
         false,
         false,
         {},
         {"Plain3up Government 1 0 preview", "Plain3up Payer 0 0", "Plain3up Office 0 0",
          "Plain3up Extra 0 0"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Nothing is written here before the run, so the offsets start at 0 and the plain paper
        // cases expect a preview with the setting absent.
        IniFile ini(dir.filePath(QStringLiteral("Olvex.ini")));
        PrinterChoices choices;
        choices.formType = c.formType;
        choices.rcpt = c.rcpt;
        // The government copy is chosen in every case, so its absence on government forms comes
        // from the set list.
        choices.govt = choices.payer = choices.office = choices.extra = true;
        // A test slip moved 40 to the right, then print.
        std::deque<QString> replies{QStringLiteral("030403000"), QStringLiteral("130003000")};
        std::deque<SlipEnd> ends(c.ends.begin(), c.ends.end());
        std::vector<std::string> events;
        SlipChain::Steps steps{[&replies] {
                                   QString r = replies.empty() ? QStringLiteral("Cancel   ")
                                                               : replies.front();
                                   if (!replies.empty())
                                       replies.pop_front();
                                   return r;
                               },
                               [&](const SlipCall& call) {
                                   events.push_back(named(call));
                                   // Test slips take no entry from `ends`, which keeps that list
                                   // in step with the sets: for Printed, Cancelled the recipient
                                   // copy prints and the government copy ends the job.
                                   if (call.copy == C::Test || ends.empty())
                                       return SlipEnd::Printed;
                                   const SlipEnd e = ends.front();
                                   ends.pop_front();
                                   return e;
                               },
                               [&] {
                                   events.push_back("step");
                                   return c.stepPasses;
                               }};
        test::RecordingSink sink;
        EXPECT_EQ(rl3().run(choices, ini, steps, sink), c.all);
        EXPECT_EQ(events, c.events);
        // The offsets are the job's own.
        const IniFile after(ini.path());
        // The 40 is expected even where the step fails, so a job stopped there still keeps its
        // alignment.
        EXPECT_EQ(after.readInt(QStringLiteral("R3 slips"), QStringLiteral("LaserXpos"), 0),
                  c.formType == 1 ? 40 : 0);
    }
}

} // namespace
} // namespace qb
