// Build tool: turns the lookup CSV source into the supplied English.TPS and French.TPS.
#include "core/lookup/LookupFiles.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as one argument, so 3 means a source and a directory. Wrong usage
    // exits with 2, a failed build with 1.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: qb09-mklookup LOOKUP.csv OUTPUT-DIRECTORY\n");
        return 2;
    }
    QDir().mkpath(args[2]);
    for (const auto language : {qb::Language::English, qb::Language::French}) {
        const QString out = QDir(args[2]).filePath(qb::lookupFileName(language));
        const QString error = qb::buildLookupFile(args[1], language, out);
        // The first failure stops the run, so if French fails the English file has already been
        // built.
        if (!error.isEmpty()) {
            std::fprintf(stderr, "qb09-mklookup: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
