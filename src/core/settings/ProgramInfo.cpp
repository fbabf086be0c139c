/*
 * Fills a ProgramInfo from an ini file, with built-in text behind each setting. Two constant
 * tables tie a section and key to the member they fill, one for single texts and one for English
 * and French pairs. loadProgramInfo walks both and sends each lookup through setting(), which also
 * makes the fallback. A new setting therefore needs a member and a table row, but no new loading
 * code. Nothing is kept between calls: each one reads through its own IniFile and returns a fresh
 * value.
 */
#include "core/settings/ProgramInfo.h"

#include "core/lookup/LookupFiles.h"
#include "platform/settings/IniFile.h"

namespace qb {

namespace {

// The built-in values are those of the supplied Program.ini.
struct Plain {
    // Plain character pointers let the table be constexpr; they become QStrings only when a
    // setting is read. They go through fromLatin1, so section and key names must stay within
    // Latin-1.
    const char* section;
    const char* key;
    // A pointer to member, not to an object: `info.*p.field` applies it to the ProgramInfo being
    // filled, so the "Fax" row writes info.fax.
    QString ProgramInfo::*field;
    const char16_t* value;
};

// The order of the rows has no effect as long as each names its own member. If two rows named the
// same one, the code would still compile and the later row would win.
constexpr Plain kPlain[] = {
    {"Maker", "Company", &ProgramInfo::company, u"Olvex Software Inc."},
    {"Maker", "Address", &ProgramInfo::address, u"Suite 410 - 1075 Seymour Street"},
    {"Maker", "City", &ProgramInfo::city, u"Vancouver, BC  V6B 3N4"},
    {"Maker", "Telephone", &ProgramInfo::telephone, u"(604) 555-0142"},
    {"Maker", "Fax", &ProgramInfo::fax, u"(604) 555-0143"},
    {"Maker", "Email", &ProgramInfo::email, u"support@olvex.example"},
    {"Maker", "Website", &ProgramInfo::website, u"https://www.olvex.example"},
};

// Keys "<key>.en" and "<key>.fr".
struct Pair {
    const char* section;
    const char* key;
    Bilingual ProgramInfo::*field;
    const char16_t* english;
    const char16_t* french;
};

// Adjacent literals are joined with nothing between them. A piece that ends between two words
// needs its own trailing space, while one cut inside an address, such as "genres-decla" and
// "rations-apercu", must have none.
constexpr Pair kPairs[] = {
    {"Notices", "Rights", &ProgramInfo::rightsNotice,
     u"© 1996-2010 Olvex Software Inc. All rights reserved.",
     u"© 1996-2010 Olvex Software Inc. Tous droits réservés."},
    {"Notices", "Legal", &ProgramInfo::legalNotice,
     u"This program is protected by copyright law and international treaties. Copying or "
     u"distributing it, or any part of it, without the written permission of Olvex Software "
     u"Inc. may result in civil and criminal penalties.||Copyright © 1996-2010 Olvex Software "
     u"Inc. All rights reserved.||Your licence lets you use the program on one or more "
     u"computers at one site, networks included. Using it at another site needs a licence of "
     u"its own.",
     u"Ce programme est protégé par les lois sur le droit d'auteur et par les traités "
     u"internationaux. Toute reproduction ou distribution du programme, ou d'une partie de "
     u"celui-ci, sans l'autorisation écrite d'Olvex Software Inc. peut entraîner des "
     u"poursuites civiles et pénales.||Droit d'auteur © 1996-2010 Olvex Software Inc. Tous "
     u"droits réservés.||Votre licence vous permet d'utiliser le programme sur un ou "
     u"plusieurs ordinateurs d'un même emplacement, réseaux compris. Son utilisation à un "
     u"autre emplacement exige une licence distincte."},
    {"GovtGuides", "FederalGuide", &ProgramInfo::federalGuide,
     u"www.canada.ca/en/revenue-agency/services/forms-publications/publications/t4015.html",
     u"www.canada.ca/fr/agence-revenu/services/formulaires-publications/publications/"
     u"t4015.html"},
    {"GovtGuides", "QuebecGuide", &ProgramInfo::quebecGuide,
     u"www.revenuquebec.ca/en/online-services/forms-and-publications/current-details/rl-3-g/",
     u"www.revenuquebec.ca/fr/services-en-ligne/formulaires-et-publications/details-courant/"
     u"rl-3-g/"},
    {"GovtGuides", "FederalFiling", &ProgramInfo::federalFiling,
     u"www.canada.ca/en/revenue-agency/services/e-services/"
     u"filing-information-returns-electronically-t4-t5-other-types-returns-overview.html",
     u"www.canada.ca/fr/agence-revenu/services/services-electroniques/"
     u"produire-declarations-renseignements-voie-electronique-t4-t5-autres-types-declarations-"
     u"apercu.html"},
    {"GovtGuides", "QuebecFiling", &ProgramInfo::quebecFiling,
     u"www.revenuquebec.ca/en/businesses/rl-slips-and-summaries/filing-rl-slips-and-summaries/",
     u"www.revenuquebec.ca/fr/entreprises/releves-et-sommaires/"
     u"production-des-releves-et-sommaires/"},
    {"InternetGateways", "Federal", &ProgramInfo::federalGateway,
     u"www.canada.ca/en/revenue-agency/services/e-services/"
     u"filing-information-returns-electronically-t4-t5-other-types-returns-overview/"
     u"filing-information-returns-electronically-t4-t5-other-types-returns-file.html",
     u"www.canada.ca/fr/agence-revenu/services/services-electroniques/"
     u"produire-declarations-renseignements-voie-electronique-t4-t5-autres-genres-decla"
     u"rations-apercu/"
     u"produire-declarations-renseignements-voie-electronique-t4-t5-autres-genres-decla"
     u"rations-produire.html"},
    {"InternetGateways", "Quebec", &ProgramInfo::quebecGateway,
     u"www.revenuquebec.ca/en/businesses/rl-slips-and-summaries/"
     u"sending-rl-slips-and-summaries/"
     u"sending-rl-slips-and-summaries-to-revenu-quebec-online/",
     u"www.revenuquebec.ca/fr/entreprises/releves-et-sommaires/"
     u"transmission-de-releves-et-de-sommaires/"
     u"transmission-a-revenu-quebec-par-internet/"},
};

// An empty value counts as a missing one, so the file can replace a text but cannot blank it:
// "Fax=" still gives the built-in number. `builtIn` must end in a null character, because
// fromUtf16 is given no length.
QString setting(const IniFile& ini, const char* section, const QString& key,
                const char16_t* builtIn)
{
    const QString v = ini.read(QString::fromLatin1(section), key);
    return v.isEmpty() ? QString::fromUtf16(builtIn) : v;
}

} // namespace

ProgramInfo loadProgramInfo(const QString& iniPath)
{
    const IniFile ini(iniPath);
    ProgramInfo info;
    for (const Plain& p : kPlain)
        info.*p.field = setting(ini, p.section, QString::fromLatin1(p.key), p.value);
    // Together the two tables cover every member of ProgramInfo, and each row has a built-in text,
    // so no member is left empty even when the file is absent.
    for (const Pair& p : kPairs) {
        // The row's key is only a stem: "Rights" is looked up as "Rights.en" and "Rights.fr". Each
        // language falls back by itself, so a file with only "Rights.en" gives its own English
        // text beside the built-in French one.
        const QString key = QString::fromLatin1(p.key);
        // The braces fill Bilingual in the order of its members, English first. Reordering them in
        // the struct would swap the languages with no compile error.
        info.*p.field = {setting(ini, p.section, key + QStringLiteral(".en"), p.english),
                         setting(ini, p.section, key + QStringLiteral(".fr"), p.french)};
    }
    return info;
}

QString programInfoPath()
{
    // The path is not checked here; if no file is there, loadProgramInfo returns the built-in
    // values.
    return suppliedFile(QStringLiteral("Program.ini"));
}

} // namespace qb
