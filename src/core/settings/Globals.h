#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

#include <cstdint>

namespace qb {

struct FileNames;

// The process-wide values of the program, one copy, read and written on the GUI thread. Jobs
// take a copy of what they need when they start.
struct Globals {
    QString ProgramPath; // the working directory
    QString ConfigPath;  // the folder of the settings files
    QString IniFile = QStringLiteral("Olvex.ini");
    QString DataPath; // absolute, ending with one separator
    QString FileParent;
    QString FileChild;
    qb::Language Language = qb::Language::English;
    QString LookupFile = QStringLiteral("English.TPS");
    QString HelpFile = QStringLiteral("QBHelp08.chm");
    static inline const QString CurrentTaxYear = QStringLiteral("2009");
    std::int32_t User = 0;
    std::int32_t SelectedPayer = 0;
    QString SelectedPayerName;
    std::int32_t LookupFlags = 22;
    std::uint8_t PREVIEWFORMS = 1;
    std::uint8_t PREVIEWREPORTS = 1;
    std::uint8_t GREENBARONRPT = 1;
    QString DEFAULTPROV = QStringLiteral("BC");
    std::int32_t DEFAULTPROVPDL = 183;
    QString DEFAULTCOUNTRY = QStringLiteral("CAN");
    std::int32_t DEFAULTCOUNTRYPDL = 4;

    // The settings file "Olvex.ini" and the paths file "Olvex09Paths.ini".
    QString iniPath() const;
    QString pathsIniPath() const;
    // The full path of the supplied lookup file of the current language.
    QString lookupPath() const;
    // The files of the data and working directories and the lookup file in force.
    FileNames fileNames() const;
    // The data-directory text of status zone 2 in the language in force.
    QString dataDirText() const;
    // The selected payer's text of status zone 2: "Payer = " and its name ("Payer =" alone
    // when no payer is selected).
    QString selectedPayerText() const;
    // Puts a data directory (normalised) in force with its payer and recipient files.
    void setDataPath(const QString& dataPath);
};

extern Globals G;

} // namespace qb
