#pragma once

#include "platform/MessageCatalogue.h"
#include "printing/dialogs/PrinterChoices.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qb {

class IniFile;
class MessageSink;

// The rules of the printer dialog of the slip and summary jobs (601, 602, 106, 108): what it
// reads from the job's section, which copies each form allows, the paper to load, the bin, and
// what Continue saves. The window only shows it.
class PrinterChoice {
public:
    enum Copy { Govt, Rcpt, Payer, Office, Extra };
    static constexpr int CopyCount = 5;

    // nullopt for a job that has no such dialog.
    static std::optional<PrinterChoice> forJob(int job, Language language);

    int job() const { return m_job; }
    Language language() const { return m_language; }
    QString section() const;
    QString caption() const;
    QStringList formTypes() const;
    bool formTypeEnabled() const { return m_job != 108; }

    // Reads the section. A saved form type outside the list becomes the first entry; a saved
    // printer that is not installed is kept as missing and `defaultPrinter` offered.
    void load(const IniFile& ini, const QStringList& installed, const QString& defaultPrinter);

    int formType() const { return m_formType; }
    // The operator's choice of form: copies the form cannot take are cleared and disabled; a
    // different form than before sets the bin to "Auto select".
    void setFormType(int formType);
    bool copy(Copy c) const { return m_copies[c]; }
    bool copyEnabled(Copy c) const { return m_enabled[c]; }
    void setCopy(Copy c, bool on);

    QString printer() const { return m_printer; }
    QString missingPrinter() const { return m_missing; }
    bool noPrinter() const { return m_installed.isEmpty(); }
    int bin() const { return m_bin; }
    // A printer chosen in the printer's set-up dialog.
    void setPrinter(const QString& printer, int bin);
    QString binText() const;
    QString paperText() const;

    // Continue: nullopt with a message when no copy is chosen or the settings cannot be
    // written; else the choices, saved.
    std::optional<PrinterChoices> accept(IniFile& ini, MessageSink& sink) const;

private:
    PrinterChoice(int job, Language language) : m_job(job), m_language(language) {}
    void refresh();

    int m_job;
    Language m_language;
    int m_formType = 1;
    int m_seenFormType = 1;
    std::array<bool, CopyCount> m_copies{};
    std::array<bool, CopyCount> m_enabled{true, true, true, true, true};
    QString m_printer;
    QString m_missing;
    QStringList m_installed;
    int m_bin = 265;
};

} // namespace qb
