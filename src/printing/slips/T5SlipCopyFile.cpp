/*
 * Builds the file name of one copy set by putting the copy's name, in the given language, between
 * the base name and the suffix of the chosen file.
 */
#include "printing/slips/T5SlipCopyFile.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

QString T5SlipCopyFile::copyName(SlipCopy copy, Language language)
{
    const bool french = language == Language::French;
    switch (copy) {
    case SlipCopy::Test:
        return french ? QStringLiteral("Essai") : QStringLiteral("Test");
    case SlipCopy::Recipient:
        return french ? QStringLiteral("Bénéficiaire") : QStringLiteral("Recipient");
    case SlipCopy::Government:
        return french ? QStringLiteral("Gouvernement") : QStringLiteral("Government");
    case SlipCopy::Payer:
        return french ? QStringLiteral("Payeur") : QStringLiteral("Payer");
    case SlipCopy::Office:
        return french ? QStringLiteral("Bureau") : QStringLiteral("Office");
    case SlipCopy::Extra:
        return french ? QStringLiteral("Autre") : QStringLiteral("Extra");
    }
    return QString();
}

QString T5SlipCopyFile::path(const QString& chosen, SlipCopy copy, Language language)
{
    const QFileInfo file(chosen);
    const QString suffix = file.suffix();
    // Only the last suffix is split off: Slips.2009.pdf gives the base Slips.2009 and the suffix
    // pdf.
    const QString base = suffix.isEmpty() ? file.fileName() : file.completeBaseName();
    // Both values go into one arg call, so a %2 inside the chosen name is kept as it is.
    const QString name = QStringLiteral("%1 - %2").arg(base, copyName(copy, language)) +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return file.dir().filePath(name);
}

} // namespace qb
