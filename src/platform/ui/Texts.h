#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

#include <span>

class QObject;

namespace qb {

// One text of a window in both languages, for the control with that object name. An empty
// object name is the window's caption.
struct WindowText {
    const char* objectName;
    const char16_t* english;
    const char16_t* french; // nullptr: the English text in both languages
    const char16_t* tipEnglish = nullptr;
    const char16_t* tipFrench = nullptr;

    QString text(Language l) const;
    QString tip(Language l) const;
};

// Applies the texts to the window's children (buttons, labels, group boxes, actions, menus, and
// the pages of tab widgets, whose text is their tab's caption) and its caption.
void applyTexts(QObject* window, std::span<const WindowText> texts, Language language);

// A text in the language: the French when there is one and it is asked for.
inline QString pick(Language l, const char16_t* english, const char16_t* french)
{
    return QString::fromUtf16(l == Language::French && french ? french : english);
}

} // namespace qb
