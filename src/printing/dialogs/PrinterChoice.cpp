/*
 * Applies the rules of the printer dialog for slip and summary jobs. The load method reads the
 * job's own section; then, as after each accepted change of form, refresh brings copies, enabled
 * flags and bin into line with the form. Edits come in through setFormType, setCopy and
 * setPrinter. At the end accept requires at least one copy, writes all values in one call and
 * returns the same values for printing.
 */
#include "printing/dialogs/PrinterChoice.h"

#include "core/settings/Settings.h"
#include "platform/MessageSink.h"
#include "platform/settings/IniFile.h"
#include "printing/dialogs/OfferedPrinter.h"
#include "printing/dialogs/PaperBinText.h"
#include "printing/dialogs/RequiredCopyMessage.h"

#include <algorithm>

namespace qb {
namespace {

// Same order as enum Copy, because load and accept use one index for both. Reordering only one of
// them would save a copy's tick under another copy's key.
constexpr const char* kCopyKeys[] = {"Govt", "Rcpt", "Payer", "Office", "Extra"};

QString text(Language l, const char16_t* english, const char16_t* french)
{
    return QString::fromUtf16(l == Language::French ? french : english);
}

} // namespace

std::optional<PrinterChoice> PrinterChoice::forJob(int job, Language language)
{
    if (job != 601 && job != 602 && job != 106 && job != 108)
        return std::nullopt;
    return PrinterChoice(job, language);
}

QString PrinterChoice::section() const
{
    switch (m_job) {
    case 601:
        return QStringLiteral("T5 slips");
    case 602:
        return QStringLiteral("R3 slips");
    case 106:
        return QStringLiteral("T5 summary");
    // Only 108 gets here, since forJob turns away all but the four jobs.
    default:
        return QStringLiteral("R3 summary");
    }
}

QString PrinterChoice::caption() const
{
    switch (m_job) {
    case 601:
        return text(m_language, u"Printing T5 Slips", u"Impression feuillets T5");
    case 602:
        return text(m_language, u"Printing RL3 Slips", u"Impression feuillets RL3");
    case 106:
        return text(m_language, u"Printing T5 Summary Forms",
                    u"Impression formulaires T5 Sommaire");
    default:
        return text(m_language, u"Printing R3 Summary Forms",
                    u"Impression formulaires R3 Sommaire");
    }
}

QStringList PrinterChoice::formTypes() const
{
    const QString government = text(m_language, u"Laser-Government", u"Gouvernement-Laser");
    const QString plain = text(m_language, u"Laser-Plain Paper", u"Papier ordinaire-Laser");
    // The single entry makes form type 1 mean plain paper for job 108, but the government form for
    // the others. Code that tests for form type 1 must therefore look at the job too, as paperText
    // and accept do.
    if (m_job == 108)
        return {plain};
    return {government, plain};
}

void PrinterChoice::load(const IniFile& ini, const QStringList& installed,
                         const QString& defaultPrinter)
{
    const QString s = section();
    for (int c = 0; c < CopyCount; ++c)
        m_copies[c] = ini.readInt(s, QString::fromLatin1(kCopyKeys[c]), 0) == 1;
    m_formType = ini.readInt(s, QStringLiteral("FormType"), 1);
    // The limit depends on the job: a saved 2 stands for 601, but becomes 1 for 108, whose list
    // has one entry.
    if (m_formType < 1 || m_formType > formTypes().size())
        m_formType = 1;
    m_installed = installed;
    const auto offered = OfferedPrinter::of(ini.read(s, QStringLiteral("Printer"), defaultPrinter),
                                            installed, defaultPrinter);
    m_printer = offered.printer;
    m_missing = offered.missing;
    m_bin = ini.readInt(s, QStringLiteral("PaperTray"), 265);
    // Opening keeps the saved bin: the form type is the one seen before.
    m_seenFormType = m_formType;
    // Comes after the copies and form type are read, so a tick saved for a copy the form cannot
    // take is dropped here.
    refresh();
}

void PrinterChoice::setFormType(int formType)
{
    // A number outside the list changes nothing, and the bin is kept as well.
    if (formType < 1 || formType > formTypes().size())
        return;
    m_formType = formType;
    refresh();
}

void PrinterChoice::refresh()
{
    // Everything is enabled first, so copies shut off by the previous form open again. Their ticks
    // do not come back: for job 602, going from form 1 to 2 enables Govt but leaves it unticked.
    m_enabled.fill(true);
    const auto clear = [this](Copy c) {
        m_copies[c] = false;
        m_enabled[c] = false;
    };
    if (m_job == 602 && m_formType == 1)
        clear(Govt);
    if (m_job == 106 || m_job == 108)
        clear(Rcpt);
    // Only a real change resets the bin. With form 1 and bin 4, choosing form 2 gives 265;
    // choosing 2 again keeps whatever bin was set since.
    if (m_formType != m_seenFormType)
        m_bin = 265;
    m_seenFormType = m_formType;
}

void PrinterChoice::setCopy(Copy c, bool on)
{
    // Ignoring disabled copies keeps them false, so accept can save and return m_copies without
    // looking at m_enabled.
    if (m_enabled[c])
        m_copies[c] = on;
}

void PrinterChoice::setPrinter(const QString& printer, int bin)
{
    m_printer = printer;
    m_missing.clear();
    m_bin = bin;
}

QString PrinterChoice::binText() const
{
    return paperBinText(m_bin, false, m_language);
}

QString PrinterChoice::paperText() const
{
    const bool government = m_job != 108 && m_formType == 1;
    if (!government)
        return text(m_language, u"Letter - White", u"Blanc-Format lettre");
    if (m_job == 601)
        return text(m_language, u"Legal - Government", u"Gouvernement - légal");
    return text(m_language, u"Letter - Government", u"Gouvernement - lettre");
}

std::optional<PrinterChoices> PrinterChoice::accept(IniFile& ini, MessageSink& sink) const
{
    if (std::none_of(m_copies.begin(), m_copies.end(), [](bool b) { return b; })) {
        sink.show(requiredCopyMessage(m_language));
        return std::nullopt;
    }
    const QString s = section();
    std::vector<IniFile::Entry> entries;
    for (int c = 0; c < CopyCount; ++c)
        entries.push_back({s, QString::fromLatin1(kCopyKeys[c]), m_copies[c] ? "1" : "0"});
    entries.push_back({s, QStringLiteral("FormType"), QString::number(m_formType)});
    entries.push_back({s, QStringLiteral("Printer"), m_printer});
    entries.push_back({s, QStringLiteral("PaperTray"), QString::number(m_bin)});
    // A failed write returns no choices, so printing does not start from values that the settings
    // lack.
    if (!ini.write(entries)) {
        reportSettingsNotSaved(ini, sink);
        return std::nullopt;
    }
    PrinterChoices out;
    out.formType = m_formType;
    out.governmentForm = m_job != 108 && m_formType == 1;
    out.printer = m_printer;
    out.paperTray = m_bin;
    out.govt = m_copies[Govt];
    out.rcpt = m_copies[Rcpt];
    out.payer = m_copies[Payer];
    out.office = m_copies[Office];
    out.extra = m_copies[Extra];
    return out;
}

} // namespace qb
