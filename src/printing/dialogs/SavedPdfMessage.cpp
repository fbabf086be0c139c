/*
 * Builds the closing message of a PDF job, one entry for each file with its page count.
 */
#include "printing/dialogs/SavedPdfMessage.h"

#include <QDir>
#include <QStringList>

namespace qb {

OwnMessage savedPdfMessage(const std::vector<std::pair<QString, std::size_t>>& files,
                           Language language)
{
    QStringList lines;
    for (const auto& [path, pages] : files)
        lines.push_back(
            (pages == 1 ? QStringLiteral("%1 (%2 page)") : QStringLiteral("%1 (%2 pages)"))
                .arg(QDir::toNativeSeparators(path))
                .arg(pages));
    auto message =
        ownMessage(language, u"Printed to a file", u"The pages were saved as PDF:|%1",
                   u"Imprimé dans un fichier", u"Les pages ont été enregistrées en PDF :|%1",
                   MessageIcon::Information);
    // The bar that follows the heading also parts the files: two of them end the text as
    // "PDF:|a.pdf (1 page)|b.pdf (3 pages)".
    message.text = message.text.arg(lines.join(u'|'));
    return message;
}

} // namespace qb
