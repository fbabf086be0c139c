#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

#include <functional>

namespace qb {

class IniFile;

// What the window classes need to know of the running program, set once at start-up: the
// language in force, the help file in force, and where window geometry is kept.
struct UiContext {
    std::function<Language()> language = [] { return Language::English; };
    std::function<QString()> helpFile = [] { return QStringLiteral("QBHelp08.chm"); };
    std::function<QString()> geometryFile; // empty: geometry is not kept
};

UiContext& uiContext();

} // namespace qb
