/*
 * Runs the T5 copy sets through a SlipChain that is built on the first call and reused afterwards.
 */
#include "printing/slips/T5SlipChain.h"

namespace qb {

bool T5SlipChain::run(const PrinterChoices& choices, IniFile& ini, const Steps& steps,
                      MessageSink& sink)
{
    static const std::vector<SlipSet> sets{{&PrinterChoices::rcpt, SlipCopy::Recipient, 0},
                                           {&PrinterChoices::govt, SlipCopy::Government, 1},
                                           {&PrinterChoices::payer, SlipCopy::Payer, 0},
                                           {&PrinterChoices::office, SlipCopy::Office, 0},
                                           {&PrinterChoices::extra, SlipCopy::Extra, 0}};
    // Both kinds of form get the same list, so a copy added or moved in sets changes both.
    static const SlipChain chain(
        {QString::fromLatin1(Section), QStringLiteral("PreviewFormsT5"), sets, sets});
    return chain.run(choices, ini, steps, sink);
}

} // namespace qb
