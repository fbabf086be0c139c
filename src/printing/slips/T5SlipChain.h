#pragma once

#include "printing/slips/SlipChain.h"

namespace qb {

// The copy chain of the T5 slip job: the recipient copy, then the government, payer, office
// and extra copies, on either kind of form.
class T5SlipChain {
public:
    using Steps = SlipChain::Steps;

    static constexpr char Section[] = "T5 slips";

    // True when every chosen set printed.
    static bool run(const PrinterChoices& choices, IniFile& ini, const Steps& steps,
                    MessageSink& sink);
};

} // namespace qb
