/*
 * Words a failed print from the printer's settings and a cause. message() first settles the
 * destination: none at all, a PDF file or a named printer. For a PDF, fileCause() tries the file
 * itself and its answer goes before the general wording of printerCause(), which serves the other
 * cases.
 */
#include "platform/print/PrintFailure.h"

#include "platform/ui/Texts.h"

#include <QFile>
#include <QPrinter>

namespace qb::print {
namespace {

// Why a PDF file cannot be written, in Qt's words; the probe leaves no file behind.
QString fileCause(const QString& path)
{
    const bool existed = QFile::exists(path);
    QFile probe(path);
    // Append creates a missing file but leaves the content of an existing one untouched, which
    // plain WriteOnly would truncate.
    if (!probe.open(QIODevice::Append))
        return probe.errorString();
    probe.close();
    // Only a file the probe itself created is removed; one that was there before stays.
    if (!existed)
        QFile::remove(path);
    // An empty answer means the file opens for writing now, so message() falls back to the given
    // cause.
    return QString();
}

QString printerCause(PrintFailure::Cause cause, Language l)
{
    switch (cause) {
    case PrintFailure::Cause::NoPage:
        return pick(l, u"there is no page to print", u"il n'y a aucune page à imprimer");
    case PrintFailure::Cause::NotInstalled:
        return pick(l, u"it is not installed", u"elle n'est pas installée");
    case PrintFailure::Cause::Refused:
        return pick(l, u"the print system did not accept the job",
                    u"le système d'impression n'a pas accepté le travail");
    case PrintFailure::Cause::Error:
        break;
    }
    return pick(l, u"the print system reported an error while printing",
                u"le système d'impression a signalé une erreur pendant l'impression");
}

} // namespace

OwnMessage PrintFailure::message(const QPrinter& printer, Cause cause, Language language)
{
    OwnMessage m =
        ownMessage(language, u"Not printed", u"", u"Non imprimé", u"", MessageIcon::Exclamation);
    const QString path = printer.outputFileName();
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    // With no printer installed, Qt's printer is a PDF printer without a file.
    if (pdf ? path.isEmpty() : printer.printerName().isEmpty()) {
        m.text = pick(language,
                      u"The pages could not be printed: no printer is installed or chosen. "
                      u"Choose a printer or a PDF file with File > Print Setup.",
                      u"Les pages n'ont pas pu être imprimées : aucune imprimante n'est "
                      u"installée ni choisie. Choisissez une imprimante ou un fichier PDF avec "
                      u"Fichier > Configurer imprimante.");
    } else if (pdf) {
        // Without pages the file is not to blame, so it is not probed: NoPage with a read-only
        // path still says there is no page to print.
        QString why = cause == Cause::NoPage ? QString() : fileCause(path);
        if (why.isEmpty())
            why = printerCause(cause, language);
        // Both places are filled in one call, so a path that itself holds "%2" is not taken for
        // the place of the reason.
        m.text = pick(language, u"The pages could not be written to the PDF file %1: %2.",
                      u"Les pages n'ont pas pu être écrites dans le fichier PDF %1 : %2.")
                     .arg(path, why);
    } else {
        m.text = pick(language, u"The pages could not be sent to the printer %1: %2.",
                      u"Les pages n'ont pas pu être envoyées à l'imprimante %1 : %2.")
                     .arg(printer.printerName(), printerCause(cause, language));
    }
    return m;
}

} // namespace qb::print
