#include "printing/slips/T5SlipCopyFile.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

QString T5SlipCopyFile::copyName(T5SlipCopy copy, Language language)
{
    const bool french = language == Language::French;
    switch (copy) {
    case T5SlipCopy::Test:
        return french ? QStringLiteral("Essai") : QStringLiteral("Test");
    case T5SlipCopy::Recipient:
        return french ? QStringLiteral("Bénéficiaire") : QStringLiteral("Recipient");
    case T5SlipCopy::Government:
        return french ? QStringLiteral("Gouvernement") : QStringLiteral("Government");
    case T5SlipCopy::Payer:
        return french ? QStringLiteral("Payeur") : QStringLiteral("Payer");
    case T5SlipCopy::Office:
        return french ? QStringLiteral("Bureau") : QStringLiteral("Office");
    case T5SlipCopy::Extra:
        return french ? QStringLiteral("Autre") : QStringLiteral("Extra");
    }
    return QString();
}

QString T5SlipCopyFile::path(const QString& chosen, T5SlipCopy copy, Language language)
{
    const QFileInfo file(chosen);
    const QString suffix = file.suffix();
    const QString base = suffix.isEmpty() ? file.fileName() : file.completeBaseName();
    const QString name = QStringLiteral("%1 - %2").arg(base, copyName(copy, language)) +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return file.dir().filePath(name);
}

} // namespace qb
