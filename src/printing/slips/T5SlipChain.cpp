#include "printing/slips/T5SlipChain.h"

#include "core/settings/Globals.h"
#include "core/settings/Settings.h"
#include "platform/settings/IniFile.h"

#include <vector>

namespace qb {

bool T5SlipChain::run(const PrinterChoices& choices, IniFile& ini, const Steps& steps,
                      MessageSink& sink)
{
    const bool government = choices.formType == 1;
    AlignmentOffsets offsets;
    if (government) {
        AlignmentLoop loop(QString::fromLatin1(Section));
        const auto accepted = loop.run(
            ini, steps.askAlignment,
            [&steps](AlignmentOffsets at) {
                (void)steps.report({T5SlipForm::Gov2up, 1, at, false});
            },
            sink);
        if (!accepted)
            return false;
        offsets = *accepted;
    } else if (choices.formType != 2) {
        return false;
    }
    // The job's own preview choice: another job running meanwhile does not change it.
    bool preview = !government &&
                   ini.readInt(QStringLiteral("Global"), QStringLiteral("PreviewFormsT5"), 1) != 0;
    std::vector<T5SlipCall> sets;
    if (choices.rcpt)
        sets.push_back({government ? T5SlipForm::Gov2up : T5SlipForm::Plain2up, 0, offsets, false,
                        T5SlipCopy::Recipient});
    const T5SlipForm threeUp = government ? T5SlipForm::Gov3up : T5SlipForm::Plain3up;
    const struct {
        bool chosen;
        T5SlipCopy copy;
    } threeUpSets[] = {{choices.govt, T5SlipCopy::Government},
                       {choices.payer, T5SlipCopy::Payer},
                       {choices.office, T5SlipCopy::Office},
                       {choices.extra, T5SlipCopy::Extra}};
    for (const auto& set : threeUpSets)
        if (set.chosen)
            sets.push_back(
                {threeUp, set.copy == T5SlipCopy::Government ? 1 : 0, offsets, false, set.copy});
    for (T5SlipCall& call : sets) {
        call.preview = preview;
        preview = false;
        if (steps.report(call) != T5SlipEnd::Printed)
            return false;
    }
    return true;
}

} // namespace qb
