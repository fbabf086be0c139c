#pragma once

#include <span>

namespace qb {

// A menu of the frame: its object name, the menu it hangs from (nullptr: the menu bar) and texts.
struct MenuDef {
    const char* name;
    const char* parent;
    const char16_t* english;
    const char16_t* french; // nullptr: the same in both languages
    const char* helpTopic = nullptr;
};

enum class FrameAction {
    None, // a procedure from the launcher
    Language,
    PrintSetup,
    Exit,
    Cut,
    Copy,
    Paste,
    Tile,
    Cascade,
    Arrange,
    HelpIndex,
    HelpSearch,
    HelpContents,
    PriorYearImport, // a procedure whose text is built from the tax year
};

// One item of a menu, as the frame's window definition has it.
struct MenuItemDef {
    const char* menu;
    const char* name;        // object name, e.g. "FILEFRENCH"
    const char16_t* english; // the window definition's text
    const char16_t* french;  // nullptr: kept in both languages
    const char16_t* retext;  // the English re-texting's text where it differs, else nullptr
    const char* procedure;   // started from the launcher, nullptr for frame actions
    int mode;                // handed to the procedure
    FrameAction action = FrameAction::None;
    const char* helpTopic = nullptr;
};

std::span<const MenuDef> frameMenus();
std::span<const MenuItemDef> frameMenuItems();

} // namespace qb
