#pragma once

#include <QString>

#include <vector>

namespace qb {

enum class Language { English = 0, French = 1 };

// 1: Yes/No question the caller acts on; 2: program error; 3: shown, then the program ends;
// 5: shown, and the operation fails.
enum class MessageLevel { Question = 1, ProgramError = 2, Fatal = 3, Notify = 5 };

struct MessageText {
    QString title;
    QString text; // "|" breaks a line
};

struct MessageDef {
    int id;
    MessageLevel level;
    MessageText english;
    MessageText french;

    const MessageText& in(Language l) const { return l == Language::French ? french : english; }
};

// Values for the tokens %File, %Field, %Message, %ErrorText, %Key, %Procedure.
struct MessageArgs {
    QString file, field, message, errorText, key, procedure;
};

struct Message {
    int id;
    MessageLevel level;
    QString title;
    QString text; // lines joined with '\n'
};

// The error manager's messages. Both languages share ids and levels, so a language switch only
// changes which text is picked.
class MessageCatalogue {
public:
    static const std::vector<MessageDef>& all(); // ordered by id
    static const MessageDef* find(int id);       // nullptr when unknown
    // Title and text in the language with tokens substituted; "|" in the stored text becomes '\n'.
    // An unknown id gives a generic "unknown error" message with the same id.
    static Message format(int id, Language language, const MessageArgs& args);
};

// Replaces the tokens in one pass: a substituted value is never scanned again, and a "|" inside a
// value is not a line break. Unknown "%Word" sequences stay as they are.
QString substituteTokens(const QString& text, const MessageArgs& args);

} // namespace qb
