#pragma once

#include "platform/MessageCatalogue.h"
#include "printing/dialogs/LabelChoices.h"

#include <QStringList>

#include <optional>

namespace qb {

class IniFile;
class MessageSink;

// The rules of the label jobs' dialog (110 payer labels, 605 recipient labels): what it reads
// from section "Labels", what each mode may choose, and what Continue saves.
class LabelChoice {
public:
    static constexpr int MaxCount = 9999; // four-digit fields

    static std::optional<LabelChoice> forJob(int job, Language language);

    int job() const { return m_job; }
    Language language() const { return m_language; }
    bool payers() const { return m_job == 110; }
    QString caption() const;
    static QStringList formTypes();

    // A saved sheet outside the list is the first; a saved printer that is gone is missing.
    void load(const IniFile& ini, const QStringList& installed, const QString& defaultPrinter);

    LabelChoices& choices() { return m_choices; }
    const LabelChoices& choices() const { return m_choices; }
    void setPrinter(const QString& printer, int bin);
    QString missingPrinter() const { return m_missing; }
    bool noPrinter() const { return m_installed.isEmpty(); }
    QString binText() const;
    QString paperText() const;

    // Continue: nullopt with a message when nothing is to be printed or the settings cannot be
    // written; else the choices, saved.
    std::optional<LabelChoices> accept(IniFile& ini, MessageSink& sink) const;

private:
    LabelChoice(int job, Language language) : m_job(job), m_language(language) {}

    int m_job;
    Language m_language;
    LabelChoices m_choices;
    QString m_missing;
    QStringList m_installed;
};

} // namespace qb
