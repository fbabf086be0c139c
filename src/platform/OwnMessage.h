#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

namespace qb {

enum class Answer { Ok, Yes, No, Cancel };

enum class MessageIcon { Information, Exclamation, Question, Stop };
enum class MessageButtons { Ok, YesNo, OkCancel, YesNoCancel };

// One of the program's own messages, in the language it is shown in.
struct OwnMessage {
    QString title;
    QString text; // "|" breaks the line
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    Answer defaultButton = Answer::Ok;
    bool questionBeep = false; // the system's question sound instead of the exclamation
    // The text's lines are broken with '\n' already and "|" is text (catalogue messages, whose
    // substituted values may hold "|").
    bool brokenLines = false;

    // The text as the box shows it.
    QString lines() const;
};

// A message of its English and French twins, in the language asked for.
OwnMessage ownMessage(Language language, const char16_t* titleEnglish, const char16_t* textEnglish,
                      const char16_t* titleFrench, const char16_t* textFrench,
                      MessageIcon icon = MessageIcon::Information,
                      MessageButtons buttons = MessageButtons::Ok);

// The text of a message as the box shows it: "|" as line breaks.
QString messageLines(const QString& text);

// A catalogue message as a box shows it: its icon and buttons follow its level.
OwnMessage catalogueMessage(int id, Language language, const MessageArgs& args);

} // namespace qb
