/*
 * Holds a fixed table of messages in English and French and turns an id, a language and a set of
 * values into a finished title and text. The raw literals are converted once, on first use, into a
 * table sorted by id, which find() searches by halves. format() takes the wording for the
 * language, breaks the text into lines at each "|" and has substituteTokens() put the caller's
 * values in place of the tokens. An id without an entry still gives a displayable message. Nothing
 * is remembered between calls except the table.
 */
#include "platform/MessageCatalogue.h"

#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <iterator>

namespace qb {

namespace {

// The literal form of a message: plain pointers, so that kMessages can be constexpr and no QString
// is made before all() first runs. The rows are filled by position and the four texts share one
// type, so a title swapped with a text, or English with French, would still compile.
struct RawMessage {
    int id;
    MessageLevel level;
    const char16_t* englishTitle;
    const char16_t* englishText;
    const char16_t* frenchTitle;
    const char16_t* frenchText;
};

// Texts are kept exactly as users have always seen them, odd blanks and wording included: the
// French twins are not always translations of the English ones (4, 9, 35, 39, 40 say less), and
// the first of the two blanks in 6's French is a no-break space. There has never been a message 32.
constexpr RawMessage kMessages[] = {
    {1, MessageLevel::Notify, u"Record Retrieval Error",
     u"Error: (%ErrorText) attempting to access a record from the %File file.  Returning to "
     u"previous window.",
     u"Erreur d'extraction de fichier",
     u"Erreur: (%ErrorText) en essayant d'accéder à un enregistrement du fichier %File.  Renvoi à "
     u"la fenêtre précédente."},
    {2, MessageLevel::Notify, u"Access Denied",
     u"Could not get write access to %File so trying read-only.", u"Accès refusé",
     u"N'a pu obtenir le droit d'écriture au fichier %File alors essayant lecture-seulement."},
    {3, MessageLevel::Question, u"Record Added",
     u"This record has been added to the file. Do you want to add another record?",
     u"Ajout d'enregistrement",
     u"Cet enregistrement a été ajouté au fichier. Voulez-vous ajouter un autre enregistrement?"},
    {4, MessageLevel::Notify, u"Record Insert Error",
     u"An error was experienced during the creation of a record.|File: %File|Error: %ErrorText.",
     u"Erreur d'insertion d'enregistrement",
     u"Une erreur est survenue pendant la création d'un enregistrement. Erreur: %ErrorText."},
    {5, MessageLevel::Notify, u"Add New Record?",
     u"Record match not found, do you wish to add a new one?", u"Ajouter nouvel enregistrement?",
     u"Enregistrement équivalent non trouvé, souhaitez-vous en rajouter un nouveau?"},
    {6, MessageLevel::Notify, u"File Access Error",
     u"File %File could not be closed.  Error: %ErrorText.", u"Erreur d'accès de fichier",
     u"Le fichier %File n'a pu être fermé.\u00A0 Erreur: %ErrorText."},
    {7, MessageLevel::Notify, u"Record Was Not Updated",
     u"This record was changed by another station.", u"Enregistrement non actualisé",
     u"Cet enregistrement a été modifié par un autre poste."},
    {8, MessageLevel::Notify, u"Record Was Not Updated",
     u"This record was changed by another station. Those changes will now be displayed. Use the "
     u"Ditto Button or Ctrl+H to recall your changes.",
     u"Enregistrement non actualisé",
     u"Cet enregistrement a été modifié par un autre poste. Ces modifications-là seront maintenant "
     u"affichées. Utilisez la touche Idem ou Ctrl+' pour rappeler vos modifications."},
    {9, MessageLevel::Notify, u"Record Retrieval Error",
     u"This record was changed or deleted by another station.|Error: (%ErrorText) attempting to "
     u"access a record from the %File file.",
     u"Erreur de récuperation d'enregistrement",
     u"Cet enregistrement a été modifié ou supprimé par un autre poste |Erreur: (%ErrorText) en "
     u"essayant d'accéder à l'enregistrement du fichier %File"},
    {10, MessageLevel::Question, u"Changes will be lost!", u"Are you sure you want to cancel?",
     u"Modifications seront perdues!", u"Etes-vous sûr de vouloir annuler?"},
    {11, MessageLevel::Question, u"Confirm Delete",
     u"Are you sure you want to delete the highlighted record?", u"Confirmer suppression",
     u"Etes-vous sûr de vouloir supprimer l'enregistrement mis en évidence?"},
    {12, MessageLevel::Fatal, u"File Creation Error", u"Error: (%ErrorText) creating %File.",
     u"Erreur de création de fichier", u"Erreur: (%ErrorText) créant %File."},
    {13, MessageLevel::Notify, u"Record was not deleted",
     u"An error (%ErrorText) was experienced when deleting a record from the %File file.",
     u"Enregistrement non supprimé",
     u"Une erreur (%ErrorText) est survenue en supprimant un enregistrement du fichier %File."},
    {14, MessageLevel::Notify, u"Invalid Request", u"This form cannot be used to delete a record",
     u"Demande invalide", u"Ce formulaire ne peut être utilisé pour supprimer un enregistrement."},
    {15, MessageLevel::Notify, u"Duplicate Key Error",
     u"Adding this record creates a duplicate entry for the key: %Message", u"Erreur clé en double",
     u"L'ajout de cet enregistrement crée une entrée en double pour la clé: %Message"},
    {16, MessageLevel::Notify, u"Field contents error",
     u"The value of %Field must be found in the %Message file.", u"Erreur de contenu de champ",
     u"La valeur de %Field doit se trouver dans le fichier %Message."},
    {17, MessageLevel::Notify, u"Value Error",
     u"The value of %Field must be in the list : %Message.", u"Valeur erronée",
     u"La valeur de %Field doit être dans la liste : %Message."},
    {18, MessageLevel::Notify, u"Range Error", u"The value of %Field must be in range %Message.",
     u"Erreur de plage", u"La valeur de %Field doit se situer entre %Message."},
    {19, MessageLevel::Notify, u"Range Error", u"The value of %Field must be lower than %Message.",
     u"Erreur de plage", u"La valeur de %Field doit être inférieur à %Message."},
    {20, MessageLevel::Notify, u"Range Error", u"The value of %Field must be higher than %Message.",
     u"Erreur de plage", u"La valeur de %Field doit être supérieur à %Message."},
    {21, MessageLevel::Notify, u"File Load Error", u"%File File Load Error.  Error: %ErrorText.",
     u"Erreur de chargement de fichier",
     u"%File Erreur de chargement de fichier.  Erreur: %ErrorText."},
    {22, MessageLevel::Fatal, u"WMF Parser Error", u"Get next record from file %File failed.",
     u"Erreur d’analyseur WMF", u"Rappeler le prochain enregistrement du fichier %File a échoué."},
    {23, MessageLevel::Notify, u"Invalid Request", u"This form cannot be used to insert a record",
     u"Demande invalide", u"Ce formulaire ne peut être utilisé pour insérer un enregistrement."},
    {24, MessageLevel::Notify, u"Transaction cancelled",
     u"Error: (%ErrorText) attempting to frame the transaction on %File.", u"Opération annulée",
     u"Erreur: (%ErrorText) en essayant d'encadrer l'opération dans le fichier %File."},
    {25, MessageLevel::Notify, u"No Records", u"There are no records available to process.",
     u"Aucun enregistrement", u"Il n'y a aucun enregistrement à traiter."},
    {26, MessageLevel::Fatal, u"File Access Error",
     u"File %File could not be opened.  Error: %ErrorText.", u"Erreur d'accès de fichier",
     u"Le fichier (%File) n'a pu être ouvert.  Erreur: %ErrorText."},
    {27, MessageLevel::Notify, u"Procedure not defined",
     u"The Procedure %Message has not been defined.", u"Procédure non définie",
     u"La procédure %Message n'a pas été définie."},
    {28, MessageLevel::Notify, u"Record was not updated",
     u"An error (%ErrorText) was experienced when making changes to the %File file.",
     u"Enregistrement non actualisé",
     u"Une erreur (%ErrorText) est survenue en apportant des modifications au fichier %File."},
    {29, MessageLevel::Fatal, u"Key was not built", u"Error: (%ErrorText) repairing key for %File.",
     u"La clé n'a pas été créée", u"Erreur: (%ErrorText) refaisant la clé pour %File."},
    {30, MessageLevel::Notify, u"Invalid Key", u"%File key file is invalid. Key must be rebuilt.",
     u"Clé invalide", u"%File clé de fichier invalide. La clé doit être recréée."},
    {31, MessageLevel::Notify, u"Record not read",
     u"A record held by another station was encountered reading from the %File file.",
     u"Enregistrement non lu",
     u"Un enregistrement tenu par un autre poste a été aperçu en lisant du fichier %File."},
    {33, MessageLevel::Notify, u"Referential Integrity Delete Error",
     u"This record is referenced from the file %File. This record cannot be deleted while these "
     u"references exist.",
     u"Erreur de suppression d'intégrité référentielle",
     u"Cet enregistrement est invoqué du fichier %File. Cet enregistrement ne peut être supprimé "
     u"tant que ces références existent."},
    {34, MessageLevel::Notify, u"Referential Integrity Update Error",
     u"This record is referenced from the file %File. Linking field(s) have been restricted from "
     u"change and have been reset to original values.",
     u"Erreur d'actualisation d'intégrité référentielle",
     u"Cet enregistrement est invoqué du fichier %File. Le(s) champ(s) lié(s) a(ont) été empêché "
     u"de changer et a(ont) été remis aux valeurs initiales."},
    {35, MessageLevel::Question, u"Auto Increment Error",
     u"Attempts to automatically number this record have failed.|File: %File|Key: %Key|Error: "
     u"%ErrorText.|Try Again?",
     u"Erreur d'auto-incrémentation",
     u"Les essais de numérotage automatique ont échoué pour cet enregistrement.  Erreur: "
     u"%ErrorText. Essayer de nouveau?"},
    {36, MessageLevel::Question, u"Record Delete Error",
     u"An error was experienced deleting this record. Do you want to try to delete it again?",
     u"Erreur de suppression d'enregistrement",
     u"Une erreur est survenue en supprimant cet enregistrement. Voulez-vous essayer de le "
     u"supprimer de nouveau?"},
    {37, MessageLevel::Question, u"Record Update Error",
     u"An error was experienced changing this record. Do you want to try to save again?",
     u"Erreur d'actualisation d'enregistrement",
     u"Une erreur est survenue en modifiant cet enregistrement. Voulez-vous essayer de sauvegarder "
     u"de nouveau?"},
    {38, MessageLevel::Question, u"Save Record", u"Do you want to save the changes to this record?",
     u"Sauvegarder l'enregistrement",
     u"Voulez-vous sauvegarder les modifications apportées à cet enregistrement?"},
    {39, MessageLevel::Question, u"Beginning of File Error",
     u"The beginning of the file %File was encountered. Do you want to start again from the end of "
     u"the file?",
     u"Erreur de début de fichier",
     u"Le début du fichier a été atteint. Voulez-vous recommencer à partir de la fin du fichier?"},
    {40, MessageLevel::Question, u"End of File Error",
     u"The end of the file %File was encountered. Do you want to start again from the beginning?",
     u"Erreur de fin de fichier",
     u"La fin du fichier a été atteint. Voulez-vous recommencer au début?"},
    {41, MessageLevel::Notify, u"Invalid Request", u"This form cannot be used to update a record",
     u"Demande invalide", u"Ce formulaire ne peut être utilisé pour actualiser un enregistrement."},
    {42, MessageLevel::ProgramError, u"File Usage Error",
     u"Attempt to use file (%File) before it was opened", u"Erreur d'utilisation de fichier",
     u"Essai d'utiliser le fichier (%File) avant qu'il ne soit ouvert"},
    {43, MessageLevel::Notify, u"View Open Error",
     u"Error: (%ErrorText) attempting to open the current VIEW. Filter and Range Limits ignored.",
     u"Erreur d'ouverture de visualisation",
     u"Erreur: (%ErrorText) en essayant d'ouvrir la VISUALISATION actuelle. Le filtre et les "
     u"limites des plages ne sont pas tenus en compte."},
    {44, MessageLevel::Notify, u"Unsupported QBE Column",
     u"The saved QBE column, %Field is not supported. It will be dropped from the query.",
     u"Colonne QBE non admise",
     u"La colonne QBE sauvegardée, %Field n'est pas admise. Elle sera omise de la requête."},
    {45, MessageLevel::Notify, u"SMTP Error", u"The following SMTP Error occurred: %Message ",
     u"Erreur SMTP", u"L'erreur SMTP suivante est survenue: %Message "},
    {46, MessageLevel::Notify, u"NNTP Error", u"%Message ", u"Erreur NNTP", u"%Message "},
    {47, MessageLevel::Notify, u"Winsock Error", u"%Message ", u"Erreur Winsock", u"%Message "},
    {48, MessageLevel::Fatal, u"WMF Parser Error", u"Adding record to queue failed. Parsing %File.",
     u"Erreur d'analyseur WMF",
     u"Ajout d'enregistrement à la file d'attente a échoué. Analysant le fichier %File."},
    {49, MessageLevel::Fatal, u"WMF Parser Error", u"The File %File is not a valid WMF file.",
     u"Erreur d'analyseur WMF", u"Le fichier %File n'est pas un fichier WMF valide."},
    {50, MessageLevel::Fatal, u"WMF Parser Error", u"Invalid %Field control found. Parsing %File.",
     u"Erreur d'analyseur WMF", u"Contrôle %Field invalide trouvé. Analysant le fichier %File."},
    {51, MessageLevel::Fatal, u"WMF Parser Error", u"Cannot find %Field id. Parsing %File.",
     u"Erreur d'analyseur WMF", u" %Field introuvable id. Analysant le fichier %File."},
    {52, MessageLevel::Notify, u"Report Writer Error",
     u"Poorly Formed Comment String \"%Message\" at Position %Field.",
     u"Erreur d'écriture de rapport",
     u"Chaîne de commentaire mal formée \"%Message\" à la position %Field."},
    {53, MessageLevel::Notify, u"Report Writer Error", u"Unknown Property %Message.",
     u"Erreur d'écriture de rapport", u"Propriété inconnue %Message."},
};

// The length is found by looking for the terminating null, and the characters are copied, so the
// QString owns its text.
QString fromRaw(const char16_t* s)
{
    return QStringView(s).toString();
}

// Pairs a token as spelled in the texts, percent sign included, with the MessageArgs member that
// supplies its value. The member pointer lets substituteTokens() treat all tokens alike, without a
// branch for each.
struct Token {
    QStringView name;
    QString MessageArgs::*value;
};

// Longest names first, so a token never matches as the prefix of a longer one.
const std::array<Token, 6> kTokens = [] {
    // The array size has to match the number of rows. A spare element would have an empty name,
    // which any text starts with, and a null member pointer, so a "%" that begins no real token
    // would be taken for it.
    std::array<Token, 6> t{{
        {u"%File", &MessageArgs::file},
        {u"%Field", &MessageArgs::field},
        {u"%Message", &MessageArgs::message},
        {u"%ErrorText", &MessageArgs::errorText},
        {u"%Key", &MessageArgs::key},
        {u"%Procedure", &MessageArgs::procedure},
    }};
    // The result is %ErrorText and %Procedure (10 characters each), %Message (8), %Field (6),
    // %File (5), %Key (4). None of these begins another, but a longer name built on one of them,
    // such as a token starting with %File, would depend on this order. The stable sort keeps names
    // of equal length as listed.
    std::stable_sort(t.begin(), t.end(),
                     [](const Token& a, const Token& b) { return a.name.size() > b.name.size(); });
    return t;
}();

} // namespace

// The table is a local static: it is built by the first call, other threads wait for it meanwhile,
// and it is const afterwards. References to it, and the pointers find() gives out, therefore stay
// valid until the program's static objects are destroyed.
const std::vector<MessageDef>& MessageCatalogue::all()
{
    static const std::vector<MessageDef> table = [] {
        std::vector<MessageDef> v;
        v.reserve(std::size(kMessages));
        for (const RawMessage& r : kMessages) {
            // The braces follow the member order of MessageDef: id, level, then the English and
            // the French pair, each as title and text.
            v.push_back({r.id,
                         r.level,
                         {fromRaw(r.englishTitle), fromRaw(r.englishText)},
                         {fromRaw(r.frenchTitle), fromRaw(r.frenchText)}});
        }
        // find() depends on this order. Sorting here means a row may be added anywhere in
        // kMessages, but its id must be new: of two equal ids find() would return just one, and
        // std::sort does not settle which.
        std::sort(v.begin(), v.end(),
                  [](const MessageDef& a, const MessageDef& b) { return a.id < b.id; });
        return v;
    }();
    return table;
}

// The pointer refers to an entry of the shared table, so the caller must not delete it. It is null
// for an id that has no row.
const MessageDef* MessageCatalogue::find(int id)
{
    const auto& table = all();
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const MessageDef& d, int key) { return d.id < key; });
    // lower_bound gives the first entry whose id is not below the one sought, which need not be
    // equal to it. For 32 it stops at 33, so the ids differ and the result is null; for 54 it
    // gives end(), which must be ruled out before the entry is read.
    return it != table.end() && it->id == id ? &*it : nullptr;
}

// For message 4 in English, with file "A" and error text "B", the result is three lines: "An error
// was experienced during the creation of a record.", "File: A" and "Error: B." Values that the
// chosen wording does not mention are ignored, and a value left empty simply leaves its place
// blank, as in "Error: () creating A." for message 12.
Message MessageCatalogue::format(int id, Language language, const MessageArgs& args)
{
    const MessageDef* def = find(id);
    // An unknown id is answered with a Notify message that quotes the number, so the caller has no
    // null case to handle. The args are not used here, which means any error text passed in them
    // is not shown.
    if (!def) {
        const QString n = QString::number(id);
        // Languages other than French get the English wording below.
        if (language == Language::French) {
            return {id, MessageLevel::Notify, QStringLiteral("Erreur inconnue"),
                    QStringLiteral("Une erreur inconnue est survenue (message numéro %1).").arg(n)};
        }
        return {id, MessageLevel::Notify, QStringLiteral("Unknown Error"),
                QStringLiteral("An unknown error occurred (message number %1).").arg(n)};
    }
    // The number of lines can depend on the language: the English text of message 35 has four bars
    // and makes five lines, while its French text has none and stays on one.
    const MessageText& t = def->in(language);
    // Split first so that a "|" coming from a value is left alone.
    QStringList lines = t.text.split(u'|');
    // Each line is replaced in place. A text without a bar gives a list of one, so it needs no
    // special case.
    for (QString& line : lines) {
        line = substituteTokens(line, args);
    }
    // The title takes tokens as the text does, but it is not split, so a "|" in a title would be
    // shown as it is. The id and level are passed on unchanged for the caller to act on.
    return {id, def->level, substituteTokens(t.title, args), lines.join(u'\n')};
}

// Works from left to right in a single pass and never rescans what it has inserted, so a file name
// that happens to contain "%Key" appears literally. Replacing the tokens one after another over
// the whole text would expand it. Matching is case-sensitive and does not look for the end of a
// word: "%Files" gives the file value followed by "s".
QString substituteTokens(const QString& text, const MessageArgs& args)
{
    QString out;
    // The template's length is only a first estimate; out grows when the values are longer than
    // their tokens.
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == u'%') {
            // A view of the remaining text, made without copying. It stays valid because text is
            // not changed while the loop runs.
            const QStringView rest = QStringView(text).mid(i);
            // The first match is taken, which is the longest one because of the order of kTokens.
            const auto hit = std::find_if(kTokens.begin(), kTokens.end(), [&](const Token& tok) {
                return rest.startsWith(tok.name);
            });
            if (hit != kTokens.end()) {
                out += args.*(hit->value);
                // Moves past the token's name, whatever the length of the value. In "Error:
                // %ErrorText." the token starts at 7 and is 10 long, so reading resumes at 17, the
                // full stop. The continue keeps the character there from being copied before it
                // has been tested as the start of another token.
                i += hit->name.size();
                continue;
            }
        }
        // Reached by ordinary characters and by a "%" that begins no known token, which is thus
        // kept as it stands, as in "50%". Each turn of the loop advances by at least one, so it
        // ends.
        out += text.at(i);
        ++i;
    }
    return out;
}

} // namespace qb
