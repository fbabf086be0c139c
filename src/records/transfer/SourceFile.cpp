/*
 * Looks at the path through QFileInfo, without opening it, and sends a failure to the sink with
 * the full path in the platform's own separators.
 */
#include "records/transfer/SourceFile.h"

#include "platform/store/Dictionary.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

bool sourceFileExists(const QString& label, const QString& path, const QString& procedure,
                      MessageSink& sink)
{
    // Also false for a directory of that name, which is then reported as not found.
    if (QFileInfo(path).isFile())
        return true;
    MessageArgs args;
    args.file = label;
    args.errorText = QStringLiteral("File not found (%1)")
                         .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    args.procedure = procedure;
    sink.report(Msg::OpenError, args);
    return false;
}

} // namespace qb
