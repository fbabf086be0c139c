#pragma once

#include "core/settings/Globals.h"
#include "platform/MessageSink.h"

namespace qb {

struct StartUpResult {
    // The data directory read from the settings does not exist or cannot be written; it is in
    // force all the same, but was not written back to the settings files.
    bool dataPathUnusable = false;
    int operators = 0;
    // The operator file opened; when it did not, the failure has been reported.
    bool operatorFileOpened = false;
};

// The start-up routine: data directory from the two settings files, the transmitter file carried
// into the working directory, the "Global" defaults, the language, and the current operator.
// `g.ProgramPath` and `g.ConfigPath` must be set. Store errors go to `sink`.
StartUpResult runStartUp(Globals& g, MessageSink& sink);

// The message shown after start-up when the data directory is not usable.
void reportUnusableDataPath(const Globals& g, MessageSink& sink);

} // namespace qb
