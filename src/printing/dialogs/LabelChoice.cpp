/*
 * Keeps a label job's choices between the settings file and the dialog. The load method fills them
 * from section "Labels", the dialog changes them through choices() and setPrinter, and accept
 * checks them, writes them back and returns them. Payer and recipient jobs keep their ticks under
 * separate keys, while skip, sheet, printer and tray are shared, so a change made in one job shows
 * up in the other.
 */
#include "printing/dialogs/LabelChoice.h"

#include "core/settings/Settings.h"
#include "platform/MessageSink.h"
#include "platform/settings/IniFile.h"
#include "printing/dialogs/OfferedPrinter.h"
#include "printing/dialogs/PaperBinText.h"
#include "printing/dialogs/RequiredCopyMessage.h"

#include <algorithm>

namespace qb {
namespace {

const QString kSection = QStringLiteral("Labels");

QString text(Language l, const char16_t* english, const char16_t* french)
{
    return QString::fromUtf16(l == Language::French ? french : english);
}

} // namespace

std::optional<LabelChoice> LabelChoice::forJob(int job, Language language)
{
    if (job != 110 && job != 605)
        return std::nullopt;
    return LabelChoice(job, language);
}

QString LabelChoice::caption() const
{
    return payers() ? text(m_language, u"Mailing Labels - Payer", u"Étiquettes d'Adresse - Payeur")
                    : text(m_language, u"Mailing Labels - Recipient",
                           u"Étiquettes d'Adresse - Bénéficiaire");
}

QStringList LabelChoice::formTypes()
{
    return {QStringLiteral("5161 - 4 x 1 in"), QStringLiteral("5160 - 2 5/8 x 1 in")};
}

void LabelChoice::load(const IniFile& ini, const QStringList& installed,
                       const QString& defaultPrinter)
{
    // Exactly 1 ticks a box; any other number leaves it clear.
    const auto flag = [&](const char* key) {
        return ini.readInt(kSection, QString::fromLatin1(key), 0) == 1;
    };
    // Brings a hand-edited number into range: 12000 becomes 9999 and -3 becomes 0.
    const auto count = [&](const char* key) {
        return std::clamp(ini.readInt(kSection, QString::fromLatin1(key), 0), 0, MaxCount);
    };
    LabelChoices c;
    c.r3 = flag(payers() ? "PayerR3" : "RcptR3");
    c.t5 = flag(payers() ? "PayerT5" : "RcptT5");
    c.all = flag(payers() ? "PayerAll" : "RcptAll");
    c.extra = payers() ? count("PayerQty") : 0;
    c.skip = count("SkipQty");
    c.formType = ini.readInt(kSection, QStringLiteral("FormType"), 1);
    // With two sheets in the list, 1 and 2 stand, while 0 or 3 falls back to 1.
    if (c.formType < 1 || c.formType > formTypes().size())
        c.formType = 1;
    const auto offered = OfferedPrinter::of(
        ini.read(kSection, QStringLiteral("Printer"), defaultPrinter), installed, defaultPrinter);
    c.printer = offered.printer;
    m_missing = offered.missing;
    m_installed = installed;
    c.paperTray = ini.readInt(kSection, QStringLiteral("PaperTray"), 265);
    m_choices = c;
}

void LabelChoice::setPrinter(const QString& printer, int bin)
{
    m_choices.printer = printer;
    m_choices.paperTray = bin;
    // The printer just picked replaces the one that was gone, so there is nothing left to note.
    m_missing.clear();
}

QString LabelChoice::binText() const
{
    return paperBinText(m_choices.paperTray, true, m_language);
}

QString LabelChoice::paperText() const
{
    return text(m_language, u"Labels", u"Étiquettes d'adresse");
}

std::optional<LabelChoices> LabelChoice::accept(IniFile& ini, MessageSink& sink) const
{
    LabelChoices c = m_choices;
    // Done on the copy: extras left in m_choices can neither pass the check below for a recipient
    // job nor be returned.
    if (!payers())
        c.extra = 0;
    // Extras alone are enough for payers: no box ticked and 3 extras goes on. A skip count alone
    // is not.
    if (!c.r3 && !c.t5 && !c.all && c.extra == 0) {
        sink.show(requiredCopyMessage(m_language));
        return std::nullopt;
    }
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    std::vector<IniFile::Entry> e;
    // Only the keys of this job's own mode are handed over, so a recipient run does not put its
    // ticks in the payer keys.
    if (payers()) {
        e = {{kSection, QStringLiteral("PayerR3"), flag(c.r3)},
             {kSection, QStringLiteral("PayerT5"), flag(c.t5)},
             {kSection, QStringLiteral("PayerAll"), flag(c.all)},
             {kSection, QStringLiteral("PayerQty"), QString::number(c.extra)}};
    } else {
        e = {{kSection, QStringLiteral("RcptR3"), flag(c.r3)},
             {kSection, QStringLiteral("RcptT5"), flag(c.t5)},
             {kSection, QStringLiteral("RcptAll"), flag(c.all)}};
    }
    e.push_back({kSection, QStringLiteral("SkipQty"), QString::number(c.skip)});
    e.push_back({kSection, QStringLiteral("FormType"), QString::number(c.formType)});
    e.push_back({kSection, QStringLiteral("Printer"), c.printer});
    e.push_back({kSection, QStringLiteral("PaperTray"), QString::number(c.paperTray)});
    // Without a successful write no choices are returned, so the job never goes on with choices
    // that were not saved.
    if (!ini.write(e)) {
        reportSettingsNotSaved(ini, sink);
        return std::nullopt;
    }
    return c;
}

} // namespace qb
