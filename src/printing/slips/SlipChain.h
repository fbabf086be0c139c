#pragma once

#include "printing/dialogs/AlignmentLoop.h"
#include "printing/dialogs/PrinterChoices.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace qb {

class IniFile;
class MessageSink;

// The slip forms a job can run.
enum class SlipForm { Gov2up, Gov3up, Plain2up, Plain3up };

// The copy a report run prints: the alignment's test slips or one of the chosen copies.
enum class SlipCopy { Test, Recipient, Government, Payer, Office, Extra };

// One report run of a slip job. `flag` is the test flag of the 2-up government form and the
// flag its set gives the 3-up forms (the T5 government copy's 1).
struct SlipCall {
    SlipForm form = SlipForm::Gov2up;
    int flag = 0;
    AlignmentOffsets offsets;
    bool preview = false;
    SlipCopy copy = SlipCopy::Test;
    bool operator==(const SlipCall&) const = default;
};

// How a report run ended: printed, cancelled from its progress window, its preview left
// without printing, or its pages did not reach the printer.
enum class SlipEnd { Printed, Cancelled, NotPrinted, Failed };

// One copy set of a job: printed when its choice is made, the recipient copy on the 2-up form,
// every other copy on the 3-up form.
struct SlipSet {
    bool PrinterChoices::*chosen = nullptr;
    SlipCopy copy = SlipCopy::Recipient;
    int flag = 0;
};

// The copy sets of a slip job in their order, after the printer choice: the alignment with its
// test slips on government forms, then one report run per chosen copy. A run that did not
// print stops the sets after it. Only the first set of a plain-paper job is previewed, and only
// when the settings ask for the preview.
class SlipChain {
public:
    struct Job {
        QString section;                 // of the settings, with the alignment offsets
        QString previewKey;              // in section "Global"
        std::vector<SlipSet> government; // the sets on government forms, in order
        std::vector<SlipSet> plain;      // on plain paper
    };
    struct Steps {
        std::function<QString()> askAlignment; // a reply of the alignment dialog
        std::function<SlipEnd(const SlipCall&)> report;
        // Run once before the recipient copy, when it is chosen; false stops the chain.
        std::function<bool()> beforeRecipient = {};
    };

    explicit SlipChain(Job job) : m_job(std::move(job)) {}

    // True when every chosen set printed.
    bool run(const PrinterChoices& choices, IniFile& ini, const Steps& steps,
             MessageSink& sink) const;

private:
    Job m_job;
};

} // namespace qb
