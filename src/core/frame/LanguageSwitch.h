#pragma once

#include "core/settings/Globals.h"

namespace qb {

class MainFrame;

// File > Français / English: flips the language, writes it to the settings, re-texts the frame
// (the English re-texting's wording on the way back) and its status bar. Windows already open
// keep their texts; messages take the new language when they are next shown.
void switchLanguage(Globals& g, MainFrame& frame);

// Brings the process into a language: lookup file, help file and the toolkit's own texts.
void applyLanguage(Globals& g, Language language);

} // namespace qb
