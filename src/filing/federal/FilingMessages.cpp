/*
 * Builds the messages of a federal filing run in the language passed in, showing none itself.
 * ownMessage receives both wordings with | between lines, and any %1, %2 or %3 is filled in
 * afterwards. The English and French texts of a message therefore need the same placeholders with
 * the same meanings. Refusals and failures carry the exclamation icon; the cancelled and written
 * messages leave the icon to ownMessage's default.
 */
#include "filing/federal/FilingMessages.h"

#include <QDir>

namespace qb {

OwnMessage FilingMessages::transmitterMissing(Language language)
{
    return ownMessage(
        language, u"Transmitter Required",
        u"No transmitter has been entered.|Enter it with File > Transmitter before making the "
        u"filing file.",
        u"Transmetteur obligatoire",
        u"Aucun transmetteur n'a été enregistré.|Entrez-le avec Fichier > Transmetteur avant de "
        u"créer le fichier de remise.",
        MessageIcon::Exclamation);
}

OwnMessage FilingMessages::transmitterNumberMissing(Language language)
{
    return ownMessage(
        language, u"Transmitter Number Mandatory",
        u"You require a federal transmitter number - format MM######|None has been entered with "
        u"your transmitter data.||This procedure cannot be run until it is entered.",
        u"Numéro de transmetteur obligatoire",
        u"Vous devez avoir un numéro de transmetteur fédéral de|format MM######.  Aucun numéro "
        u"n'a été enregistré|avec vos données de transmetteur.||Cette procédure ne peut être "
        u"exécutée tant qu'il|n'est pas enregistré.",
        MessageIcon::Exclamation);
}

// federalFiling gives this when the lock file is held by another run, which may belong to a
// different copy of the program; hence the wording.
OwnMessage FilingMessages::runInProgress(Language language)
{
    return ownMessage(
        language, u"Filing File in Progress",
        u"A federal filing file is being made already, in this or another copy of the "
        u"program.|Wait until it has finished.",
        u"Fichier de remise en cours",
        u"Un fichier de remise fédéral est déjà en cours de création, dans cette copie du "
        u"programme ou une autre.|Attendez qu'il soit terminé.",
        MessageIcon::Exclamation);
}

// The text has two slots: %1 is the folder and %2 the explanation chosen by fault. systemText
// matters only for Other; the remaining faults have fixed explanations and ignore it.
OwnMessage FilingMessages::lockNotMade(Language language, const QString& folder, FolderFault fault,
                                       const QString& systemText)
{
    OwnMessage m = ownMessage(
        language, u"Filing File Not Started",
        u"The lock file that keeps a second federal filing run out cannot be made in the working "
        u"folder:|%1||%2",
        u"Fichier de remise non commencé",
        u"Le fichier de verrou qui empêche une seconde remise fédérale simultanée ne peut pas "
        u"être créé dans le dossier de travail :|%1||%2",
        MessageIcon::Exclamation);
    // Picks a bare piece of text for the second slot, where a whole OwnMessage would not fit.
    const auto twin = [language](const char16_t* english, const char16_t* french) {
        return QString::fromUtf16(language == Language::French ? french : english);
    };
    QString why;
    switch (fault) {
    case FolderFault::ReadOnly:
        why = twin(u"The folder is read-only: no file can be made in it.|Make it writable, then "
                   u"try again.",
                   u"Le dossier est en lecture seule : aucun fichier ne peut y être créé.|"
                   u"Rendez-le accessible en écriture, puis recommencez.");
        break;
    case FolderFault::DiskFull:
        why = twin(u"The disk is full.|Free some room on it, then try again.",
                   u"Le disque est plein.|Libérez de l'espace sur ce disque, puis recommencez.");
        break;
    case FolderFault::Other:
        // takeFederalFilingLock passes an empty text when errno stayed 0, and the message then
        // says that no reason was given instead of ending in a bare "Cause:".
        why = systemText.isEmpty()
                  ? twin(u"The system gave no reason.", u"Le système n'a pas donné de raison.")
                  : twin(u"Cause: %1", u"Cause : %1").arg(systemText);
        break;
    }
    // Both values go in with one arg call, which replaces them in a single pass. With two chained
    // calls, a folder named "a%2b" would have its own %2 replaced by the explanation.
    m.text = m.text.arg(QDir::toNativeSeparators(folder), why);
    return m;
}

// Names the payer and recipient whose data stopped the file, with why as the explanation between
// blank lines.
OwnMessage FilingMessages::valueRefused(Language language, const QString& payer,
                                        const QString& recipient, const QString& why)
{
    OwnMessage m = ownMessage(
        language, u"Filing File Not Made",
        u"Payer: %1|Recipient: %2||%3||Correct it and make the file again.",
        u"Fichier de remise non créé",
        u"Payeur : %1|Bénéficiaire : %2||%3||Corrigez-le et créez le fichier de nouveau.",
        MessageIcon::Exclamation);
    // An empty recipient appears as "Recipient: -", so the line is not left without a value. The
    // three texts are filled in one pass, so a percent sign followed by a digit in a name stays as
    // typed.
    m.text = m.text.arg(payer, recipient.isEmpty() ? QStringLiteral("-") : recipient, why);
    return m;
}

// The path is shown with the platform's separators: on Windows, C:/data/a.xml reads C:\data\a.xml.
// why is inserted as given, so the caller must supply it in the right language.
OwnMessage FilingMessages::fileNotWritten(Language language, const QString& file,
                                          const QString& why)
{
    OwnMessage m = ownMessage(language, u"Filing File Not Made", u"%1 could not be written:|%2",
                              u"Fichier de remise non créé", u"%1 n'a pas pu être écrit :|%2",
                              MessageIcon::Exclamation);
    m.text = m.text.arg(QDir::toNativeSeparators(file), why);
    return m;
}

// federalFiling shows this for a cancellation in either step. The wording promises that an earlier
// file of the same name is unchanged, so it holds only while the XML step leaves that file alone
// until it completes.
OwnMessage FilingMessages::cancelled(Language language)
{
    return ownMessage(language, u"Filing File Cancelled",
                      u"The filing file was cancelled: no XML file was written, and a previous "
                      u"file of that name is as it was.",
                      u"Fichier de remise annulé",
                      u"Le fichier de remise a été annulé : aucun fichier XML n'a été écrit, et "
                      u"un fichier précédent du même nom est resté tel quel.");
}

// Takes the full path, not the short name, so that the operator can find the file to send.
OwnMessage FilingMessages::written(Language language, const QString& path)
{
    OwnMessage m = ownMessage(
        language, u"Filing File Made", u"The XML file for the federal Internet filing is:|%1",
        u"Fichier de remise créé", u"Le fichier XML de la remise fédérale par Internet est :|%1");
    m.text = m.text.arg(QDir::toNativeSeparators(path));
    return m;
}

} // namespace qb
