#pragma once

#include "core/frame/Launcher.h"
#include "platform/MessageSink.h"

namespace qb {

// Every procedure the program can start, by name, opened as a child of the frame in force
// (MainFrame::instance()). The program and the frame tests use this one table.
void fillProcedureRegistry(Launcher& launcher, MessageSink& sink);

} // namespace qb
