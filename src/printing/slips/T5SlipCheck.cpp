/*
 * Looks through the print list before printing and turns what it finds into one question.
 * T5SlipCheck::of runs the reader to its end, fills the same T5SlipBand with each slip and gathers
 * three lists of names; question then builds a message from the lists that are not empty. The band
 * must be built for the same kind of form as the job prints on, since widths and fonts decide what
 * fits.
 */
#include "printing/slips/T5SlipCheck.h"

#include "printing/slips/T5SlipBand.h"
#include "printing/slips/T5SlipReader.h"

namespace qb {
namespace {

// At most this many names in a message box; the rest are counted.
constexpr int kListed = 10;

QString listed(const QStringList& names, Language language)
{
    // With 12 names this gives the first 10 and then a line saying that 2 more follow; with
    // exactly 10 no such line is added.
    QStringList lines = names.mid(0, kListed);
    if (names.size() > kListed)
        lines.push_back(language == Language::French
                            ? QStringLiteral("... et %1 autres").arg(names.size() - kListed)
                            : QStringLiteral("... and %1 more").arg(names.size() - kListed));
    return lines.join(u'|');
}

} // namespace

T5SlipCheck T5SlipCheck::of(T5SlipReader& reader, bool plainPaper, Language language)
{
    T5SlipCheck check;
    // The 2-up and 3-up forms of a kind share their boxes' widths and fonts.
    T5SlipBand band(plainPaper ? T5SlipLayout::plain(true) : T5SlipLayout::government(true),
                    plainPaper);
    while (const auto slip = reader.next()) {
        // Counts the slips that next() could make, so skipped rows are not in it, while incomplete
        // and unfit slips are.
        ++check.slips;
        if (!slip->view.otherComplete)
            check.incomplete.push_back(slip->name.trimmed());
        // fill replaces the values of the slip before, and misfits then speaks of this slip only,
        // so the two calls must stay together.
        band.fill(slip->view);
        // A slip already listed as incomplete can be listed here too.
        if (const QStringList boxes = band.misfits(language); !boxes.isEmpty())
            check.unfit.push_back(QStringLiteral("%1 - %2: %3")
                                      .arg(slip->payerName.trimmed(), slip->name.trimmed(),
                                           boxes.join(QStringLiteral(", "))));
    }
    // Read only after the loop, because the reader adds to this list while next() runs.
    check.skipped = reader.skipped();
    return check;
}

std::optional<OwnMessage> T5SlipCheck::question(Language language) const
{
    if (skipped.isEmpty() && incomplete.isEmpty() && unfit.isEmpty())
        return std::nullopt;
    const bool french = language == Language::French;
    QStringList parts;
    if (!skipped.isEmpty())
        parts.push_back((french ? QStringLiteral("Ces feuillets ne seront pas imprimés : leur "
                                                 "bénéficiaire ou leur payeur n'existe plus.|")
                                : QStringLiteral("These slips will not print: their recipient or "
                                                 "payer no longer exists.|")) +
                        listed(skipped, language));
    if (!incomplete.isEmpty())
        parts.push_back(
            (french ? QStringLiteral("Ces feuillets ne montreront pas tous leurs autres "
                                     "renseignements (plus de trois cases 14, 15, 16, 17, 19 "
                                     "au-dessus de zéro, ou un montant négatif) :|")
                    : QStringLiteral("These slips will not show all their other information "
                                     "(more than three of boxes 14, 15, 16, 17, 19 above zero, "
                                     "or an amount below zero):|")) +
            listed(incomplete, language));
    if (!unfit.isEmpty())
        parts.push_back((french
                             ? QStringLiteral("Ces feuillets ne seront pas imprimés : une valeur "
                                              "ne tient pas entière dans sa case :|")
                             : QStringLiteral("These slips will not print: a value does not fit "
                                              "whole in its box:|")) +
                        listed(unfit, language));
    OwnMessage m;
    m.title = french ? QStringLiteral("Feuillets T5") : QStringLiteral("T5 Slips");
    // Only unfit slips change the wording: with skipped rows alone the question is still whether
    // to print the slips anyway.
    const QString ask = unfit.isEmpty()
                            ? (french ? QStringLiteral("Imprimer les feuillets quand même?")
                                      : QStringLiteral("Print the slips anyway?"))
                            : (french ? QStringLiteral("Imprimer les autres feuillets?")
                                      : QStringLiteral("Print the other slips?"));
    m.text = parts.join(QStringLiteral("||")) + QStringLiteral("||") + ask;
    m.icon = MessageIcon::Question;
    m.buttons = MessageButtons::YesNo;
    m.defaultButton = Answer::No;
    m.questionBeep = true;
    return m;
}

} // namespace qb
