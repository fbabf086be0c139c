#pragma once

#include "printing/dialogs/AlignmentLoop.h"
#include "printing/dialogs/PrinterChoices.h"

#include <QString>

#include <functional>

namespace qb {

class IniFile;
class MessageSink;

// The T5 slip forms a job can run.
enum class T5SlipForm { Gov2up, Gov3up, Plain2up, Plain3up };

// The copy a report run prints: the alignment's test slips or one of the chosen copies.
enum class T5SlipCopy { Test, Recipient, Government, Payer, Office, Extra };

// One report run of a T5 slip job. `flag` is the test flag of the 2-up government form and
// the copy flag (1: government copy) of the 3-up forms.
struct T5SlipCall {
    T5SlipForm form = T5SlipForm::Gov2up;
    int flag = 0;
    AlignmentOffsets offsets;
    bool preview = false;
    T5SlipCopy copy = T5SlipCopy::Test;
    bool operator==(const T5SlipCall&) const = default;
};

// How a report run ended: printed, cancelled from its progress window, its preview left
// without printing, or its pages did not reach the printer.
enum class T5SlipEnd { Printed, Cancelled, NotPrinted, Failed };

// The copy sets of a T5 slip job in their order, after the printer choice: the alignment with
// its test slips on government forms, then one report run per chosen copy. A run that did not
// print stops the sets after it. Only the first set of a plain-paper job is previewed, and
// only when the settings ask for the preview.
class T5SlipChain {
public:
    struct Steps {
        std::function<QString()> askAlignment; // a reply of the alignment dialog
        std::function<T5SlipEnd(const T5SlipCall&)> report;
    };

    static constexpr char Section[] = "T5 slips";

    // True when every chosen set printed.
    static bool run(const PrinterChoices& choices, IniFile& ini, const Steps& steps,
                    MessageSink& sink);
};

} // namespace qb
