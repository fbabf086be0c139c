/*
 * Turns the printer choices into an ordered list of report runs and hands them one by one to the
 * caller's report step. Government forms first go through the alignment loop, and the offsets
 * accepted there go into each later run; plain paper keeps the default offsets. The list is
 * complete before its first run starts.
 */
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
        // A form type other than 1 or 2 prints nothing and answers false.
        return false;
    }
    // The job's own preview choice: another job running meanwhile does not change it.
    bool preview = !government &&
                   ini.readInt(QStringLiteral("Global"), QStringLiteral("PreviewFormsT5"), 1) != 0;
    std::vector<T5SlipCall> sets;
    if (choices.rcpt)
        sets.push_back({government ? T5SlipForm::Gov2up : T5SlipForm::Plain2up, 0, offsets, false});
    const T5SlipForm threeUp = government ? T5SlipForm::Gov3up : T5SlipForm::Plain3up;
    for (const auto& [chosen, copy] :
         {std::pair{choices.govt, 1}, {choices.payer, 0}, {choices.office, 0}, {choices.extra, 0}})
        if (chosen)
            sets.push_back({threeUp, copy, offsets, false});
    for (T5SlipCall& call : sets) {
        call.preview = preview;
        preview = false;
        if (steps.report(call) != T5SlipEnd::Printed)
            return false;
    }
    // Also reached when no copy was chosen: the list is then empty and nothing ran.
    return true;
}

} // namespace qb
