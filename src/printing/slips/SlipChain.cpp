#include "printing/slips/SlipChain.h"

#include "platform/settings/IniFile.h"

namespace qb {

bool SlipChain::run(const PrinterChoices& choices, IniFile& ini, const Steps& steps,
                    MessageSink& sink) const
{
    const bool government = choices.formType == 1;
    AlignmentOffsets offsets;
    if (government) {
        AlignmentLoop loop(m_job.section);
        // Test slips that did not reach the printer (said to the user) end the job as a Cancel
        // of the alignment would: nothing more is printed and the offsets stay as they were.
        bool testFailed = false;
        const auto ask = [&] {
            return testFailed ? QStringLiteral("Cancel   ") : steps.askAlignment();
        };
        const auto accepted = loop.run(
            ini, ask,
            [&](AlignmentOffsets at) {
                testFailed = steps.report({SlipForm::Gov2up, 1, at, false}) == SlipEnd::Failed;
            },
            sink);
        if (!accepted)
            return false;
        offsets = *accepted;
    } else if (choices.formType != 2) {
        return false;
    }
    // The job's own preview choice: another job running meanwhile does not change it.
    bool preview = !government && ini.readInt(QStringLiteral("Global"), m_job.previewKey, 1) != 0;
    for (const SlipSet& set : government ? m_job.government : m_job.plain) {
        if (!(choices.*set.chosen))
            continue;
        const bool recipient = set.copy == SlipCopy::Recipient;
        if (recipient && steps.beforeRecipient && !steps.beforeRecipient())
            return false;
        const SlipForm form = government ? (recipient ? SlipForm::Gov2up : SlipForm::Gov3up)
                                         : (recipient ? SlipForm::Plain2up : SlipForm::Plain3up);
        if (steps.report({form, set.flag, offsets, preview, set.copy}) != SlipEnd::Printed)
            return false;
        preview = false;
    }
    return true;
}

} // namespace qb
