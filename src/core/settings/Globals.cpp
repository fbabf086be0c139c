/*
 * Defines the one set of process-wide values and derives paths, file names and status texts from
 * them on each call, so the results follow the current fields.
 */
#include "core/settings/Globals.h"

#include "core/data/FileNames.h"
#include "core/lookup/LookupFiles.h"
#include "platform/Text.h"
#include "platform/UiContext.h"

#include <QDir>

namespace qb {

Globals G;

namespace {

// Windows and messages take the language and help file in force from here.
const bool kUiContext = [] {
    // The callbacks read G when they are called, so a later change of language or help file takes
    // effect without registering again.
    uiContext().language = [] { return G.Language; };
    uiContext().helpFile = [] { return G.HelpFile; };
    return true;
}();

} // namespace

QString Globals::iniPath() const
{
    return QDir(ConfigPath).filePath(IniFile);
}

QString Globals::pathsIniPath() const
{
    return QDir(ConfigPath).filePath(QStringLiteral("Olvex09Paths.ini"));
}

QString Globals::lookupPath() const
{
    return suppliedFile(LookupFile);
}

FileNames Globals::fileNames() const
{
    return FileNames::of(ProgramPath, DataPath, lookupPath());
}

QString Globals::dataDirText() const
{
    // The member Language hides the enum of the same name here, hence the qb:: qualifier.
    const QString prefix = Language == qb::Language::French ? QStringLiteral("Répertoire = ")
                                                            : QStringLiteral("Data Dir = ");
    // Drops the closing separator that DataPath ends with: /home/qb/data/ shows as /home/qb/data.
    return prefix + DataPath.left(DataPath.size() - 1);
}

QString Globals::selectedPayerText() const
{
    const QString prefix =
        Language == qb::Language::French ? QStringLiteral("Payeur = ") : QStringLiteral("Payer = ");
    return rightTrimmed(prefix + SelectedPayerName);
}

void Globals::setDataPath(const QString& dataPath)
{
    // Change the directory through here, since both file paths are derived from it and must stay
    // in step.
    DataPath = dataPath;
    FileParent = FileNames::payerFile(dataPath);
    FileChild = FileNames::recipientFile(dataPath);
}

} // namespace qb
