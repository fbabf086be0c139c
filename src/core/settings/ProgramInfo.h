#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

namespace qb {

// A text with its English and French versions.
struct Bilingual {
    QString english;
    QString french;

    const QString& in(Language l) const { return l == Language::French ? french : english; }
    bool operator==(const Bilingual&) const = default;
};

// The maker's data and the government addresses, kept in "Program.ini" so that a moved page
// can be mended without a new release.
struct ProgramInfo {
    QString company;
    QString address;
    QString city; // with province and postal code
    QString telephone;
    QString fax;
    QString email;
    QString website; // with its scheme
    Bilingual rightsNotice;
    Bilingual legalNotice; // "|" breaks a line

    // Help > Government Guides
    Bilingual federalGuide; // T4015, the T5 guide
    Bilingual quebecGuide;  // RL-3-G
    Bilingual federalFiling;
    Bilingual quebecFiling;
    // Internet > Filing Gateways
    Bilingual federalGateway;
    Bilingual quebecGateway;

    bool operator==(const ProgramInfo&) const = default;
};

// The settings of the file; a missing file, key or empty value takes the built-in value.
ProgramInfo loadProgramInfo(const QString& iniPath);
// The supplied "Program.ini".
QString programInfoPath();

} // namespace qb
