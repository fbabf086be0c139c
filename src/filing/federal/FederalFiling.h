#pragma once

#include "core/data/FileNames.h"
#include "filing/FilingFile.h"
#include "platform/MessageCatalogue.h"
#include "platform/job/Job.h"
#include "platform/job/JobOutcome.h"

#include <QLockFile>

#include <cstdint>
#include <optional>

namespace qb {

// What the federal filing job takes when it starts: the files, the operator whose tagging run
// chose the payers, the language and the XML file chosen in its file-name dialog.
struct FederalFilingSnapshot {
    FileNames names;
    std::int32_t user = 0;
    Language language = Language::English;
    FilingFile xml;
};

// The worker part of RevCanInternetFiling: the intermediate and work files, then the XML file,
// under a lock beside the work files so that one federal run goes at a time, in this or another
// copy of the program. Ends with a message naming the XML file, or says why it has none.
JobOutcome federalFiling(Job& job, const FederalFilingSnapshot& s);

// The lock file beside the federal work files.
QString federalFilingLockFile(const QString& workDir);

// Takes `lock` (on federalFilingLockFile) at once; when it cannot, the message that says why:
// another run holds it, or no lock file can be made in the working folder (read-only, a full
// disk, or the system's reason).
std::optional<OwnMessage> takeFederalFilingLock(QLockFile& lock, Language language);

} // namespace qb
