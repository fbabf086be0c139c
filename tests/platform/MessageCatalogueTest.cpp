/*
 * Checks the table of messages and how an entry becomes text. Entries are walked with all() and
 * looked up with find(); format() picks the language, fills the tokens from a MessageArgs and
 * turns the breaks of its pattern into new lines, or gives a generic notice for an id the table
 * lacks. substituteTokens is also tested alone, since its single pass keeps a value from being
 * read as a pattern. The cases share one set of sample values.
 */
#include "platform/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace qb {
namespace {

// Distinct values per token, so a token filled from the wrong argument shows.
MessageArgs sampleArgs()
{
    MessageArgs a;
    a.file = QStringLiteral("PAYER.TPS");
    a.field = QStringLiteral("Box 14");
    a.message = QStringLiteral("SIN 046 454 286");
    a.errorText = QStringLiteral("Access Denied");
    a.key = QStringLiteral("PAY:KeyBN");
    a.procedure = QStringLiteral("UpdatePayer");
    return a;
}

const char* name(Language l)
{
    return l == Language::French ? "French" : "English";
}

TEST(MessageCatalogue, HoldsIdsOneToFiftyThreeWithoutThirtyTwoInBothLanguages)
{
    // Starting at 0 with a strict comparison also rules out duplicate ids and ids below 1.
    int previous = 0;
    for (const MessageDef& d : MessageCatalogue::all()) {
        EXPECT_LT(previous, d.id) << "table not ordered by id";
        previous = d.id;
    }
    for (int id = 1; id <= 53; ++id) {
        SCOPED_TRACE(id);
        const MessageDef* d = MessageCatalogue::find(id);
        // The gap must be a true absence, so that a lookup of 32 is handled as an unknown id.
        if (id == 32) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        // ASSERT and not EXPECT, because the lines below read through the pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->id, id);
        for (Language l : {Language::English, Language::French}) {
            SCOPED_TRACE(name(l));
            EXPECT_FALSE(d->in(l).title.trimmed().isEmpty());
            EXPECT_FALSE(d->in(l).text.trimmed().isEmpty());
        }
        // Equal titles would suggest that one language was filled in from the other.
        EXPECT_NE(d->english.title, d->french.title);
    }
    // The neighbours just outside the range, 0 and 54, are not found either.
    EXPECT_EQ(MessageCatalogue::find(0), nullptr);
    EXPECT_EQ(MessageCatalogue::find(54), nullptr);
}

TEST(MessageCatalogue, KeepsEachMessagesLevelInBothLanguages)
{
    struct Case {
        int id;
        MessageLevel level;
    };
    const Case cases[] = {
        {1, MessageLevel::Notify},    {3, MessageLevel::Question},
        {5, MessageLevel::Notify},    {12, MessageLevel::Fatal},
        {22, MessageLevel::Fatal},    {26, MessageLevel::Fatal},
        {29, MessageLevel::Fatal},    {35, MessageLevel::Question},
        {40, MessageLevel::Question}, {42, MessageLevel::ProgramError},
        {51, MessageLevel::Fatal},    {53, MessageLevel::Notify},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(MessageCatalogue::find(c.id), nullptr);
        EXPECT_EQ(MessageCatalogue::find(c.id)->level, c.level);
        // The level must come through formatting unchanged, in both languages and even with no
        // arguments given.
        EXPECT_EQ(MessageCatalogue::format(c.id, Language::English, {}).level, c.level);
        EXPECT_EQ(MessageCatalogue::format(c.id, Language::French, {}).level, c.level);
    }
}

TEST(MessageCatalogue, FormatsTitleAndTextInTheChosenLanguage)
{
    struct Case {
        int id;
        Language language;
        std::string title;
        std::string text;
    };
    // The texts are compared character by character, so their uneven spacing counts: two blanks
    // before "Error" in message 26, a no-break space in the French message 6, a leading blank in
    // the French message 51 and a trailing one in message 45. The languages need not use the same
    // tokens: message 4 names the file in English but not in French.
    const Case cases[] = {
        {26, Language::English, "File Access Error",
         "File PAYER.TPS could not be opened.  Error: Access Denied."},
        {26, Language::French, "Erreur d'accès de fichier",
         "Le fichier (PAYER.TPS) n'a pu être ouvert.  Erreur: Access Denied."},
        {15, Language::English, "Duplicate Key Error",
         "Adding this record creates a duplicate entry for the key: SIN 046 454 286"},
        {15, Language::French, "Erreur clé en double",
         "L'ajout de cet enregistrement crée une entrée en double pour la clé: SIN 046 454 286"},
        {4, Language::English, "Record Insert Error",
         "An error was experienced during the creation of a record.\nFile: PAYER.TPS\n"
         "Error: Access Denied."},
        {4, Language::French, "Erreur d'insertion d'enregistrement",
         "Une erreur est survenue pendant la création d'un enregistrement. Erreur: Access Denied."},
        {35, Language::English, "Auto Increment Error",
         "Attempts to automatically number this record have failed.\nFile: PAYER.TPS\n"
         "Key: PAY:KeyBN\nError: Access Denied.\nTry Again?"},
        {9, Language::French, "Erreur de récuperation d'enregistrement",
         "Cet enregistrement a été modifié ou supprimé par un autre poste \nErreur: (Access "
         "Denied) "
         "en essayant d'accéder à l'enregistrement du fichier PAYER.TPS"},
        {6, Language::French, "Erreur d'accès de fichier",
         "Le fichier PAYER.TPS n'a pu être fermé.\u00A0 Erreur: Access Denied."},
        {22, Language::French, "Erreur d\u2019analyseur WMF",
         "Rappeler le prochain enregistrement du fichier PAYER.TPS a échoué."},
        {45, Language::English, "SMTP Error",
         "The following SMTP Error occurred: SIN 046 454 286 "},
        {51, Language::French, "Erreur d'analyseur WMF",
         " Box 14 introuvable id. Analysant le fichier PAYER.TPS."},
        {52, Language::English, "Report Writer Error",
         "Poorly Formed Comment String \"SIN 046 454 286\" at Position Box 14."},
        {52, Language::French, "Erreur d'écriture de rapport",
         "Chaîne de commentaire mal formée \"SIN 046 454 286\" à la position Box 14."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << ' ' << name(c.language));
        // All arguments are given each time, though a message uses only some; the others leave no
        // trace in the text.
        const Message m = MessageCatalogue::format(c.id, c.language, sampleArgs());
        EXPECT_EQ(m.id, c.id);
        EXPECT_EQ(m.title.toStdString(), c.title);
        EXPECT_EQ(m.text.toStdString(), c.text);
    }
}

TEST(MessageCatalogue, SubstitutesTokensInOnePass)
{
    MessageArgs args = sampleArgs();
    // This file name looks like two tokens with a break between them. A second pass over the
    // result would turn it into "Access Denied" and the key name.
    args.file = QStringLiteral("%ErrorText|%Key");
    struct Case {
        const char* text;
        const char* expected;
    };
    // Names are matched with their case, so "%file" stays as written, as do unknown names and a
    // lone percent sign. In "%%Message%" the first sign is kept, "%Message" is replaced and the
    // last sign is kept. Tokens may follow each other without a blank between them.
    const Case cases[] = {
        {"%File: %ErrorText", "%ErrorText|%Key: Access Denied"},
        {"%Key%Field%Procedure", "PAY:KeyBNBox 14UpdatePayer"},
        {"%Unknown %file 100% %", "%Unknown %file 100% %"},
        {"%%Message%", "%SIN 046 454 286%"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(substituteTokens(QString::fromUtf8(c.text), args).toStdString(), c.expected);
    }

    // A "|" that comes from a value is text, not a line break.
    const Message m = MessageCatalogue::format(4, Language::English, args);
    // The breaks of the message's own pattern still become new lines, while the "|" inside the
    // file name stays.
    EXPECT_EQ(m.text.toStdString(), "An error was experienced during the creation of a record.\n"
                                    "File: %ErrorText|%Key\nError: Access Denied.");
}

TEST(MessageCatalogue, UnknownIdGivesTheGenericMessage)
{
    struct Case {
        int id;
        Language language;
        std::string title;
        std::string text;
    };
    // 32 lies in the gap, 540 beyond the end and -1 below the start; all take the same path, and
    // the number asked for appears in the text.
    const Case cases[] = {
        {32, Language::English, "Unknown Error", "An unknown error occurred (message number 32)."},
        {32, Language::French, "Erreur inconnue",
         "Une erreur inconnue est survenue (message numéro 32)."},
        {540, Language::English, "Unknown Error",
         "An unknown error occurred (message number 540)."},
        {-1, Language::French, "Erreur inconnue",
         "Une erreur inconnue est survenue (message numéro -1)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << ' ' << name(c.language));
        const Message m = MessageCatalogue::format(c.id, c.language, sampleArgs());
        // The id asked for is kept, not replaced by that of some general entry, so a caller can
        // still tell which message was missing.
        EXPECT_EQ(m.id, c.id);
        EXPECT_EQ(m.level, MessageLevel::Notify);
        EXPECT_EQ(m.title.toStdString(), c.title);
        EXPECT_EQ(m.text.toStdString(), c.text);
    }
}

} // namespace
} // namespace qb
