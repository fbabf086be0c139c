/*
 * Drives a report over its slips: next supplies a slip, each prints it, and finish supplies the
 * pages once the walk ends. Cancel and a failed slip return before finish is called, so their
 * result has no pages.
 */
#include "printing/slips/T5SlipRun.h"

#include "platform/MessageSink.h"
#include "platform/OwnMessage.h"

namespace qb {
namespace {

QString slipName(const T5Slip& slip)
{
    return QStringLiteral("%1 - %2").arg(slip.payerName.trimmed(), slip.name.trimmed());
}

void tellFailed(const T5SlipRun& run, const T5Slip& slip)
{
    if (!run.sink)
        return;
    auto m = ownMessage(run.language, u"T5 Slips",
                        u"The slip of %1 did not print whole.|No slip of this set is printed.",
                        u"Feuillets T5",
                        u"Le feuillet de %1 ne s'est pas imprimé en entier.|Aucun feuillet de "
                        u"cette série n'est imprimé.",
                        MessageIcon::Exclamation);
    m.text = m.text.arg(slipName(slip));
    run.sink->show(m);
}

} // namespace

T5SlipPages walkT5Slips(T5SlipRun& run, const std::function<T5SlipStep(const T5Slip&)>& each,
                        const std::function<std::vector<print::Page>()>& finish)
{
    T5SlipPages out;
    std::int64_t done = 0;
    while (auto slip = run.next()) {
        if (run.cancelled()) {
            out.result = T5SlipPages::Cancelled;
            return out;
        }
        const T5SlipStep step = each(*slip);
        if (step == T5SlipStep::Failed) {
            tellFailed(run, *slip);
            out.result = T5SlipPages::Failed;
            return out;
        }
        if (step == T5SlipStep::LeftOut)
            out.leftOut.push_back(slipName(*slip));
        // A left-out slip counts as progress too, so done keeps pace with the count.
        run.progress(++done, run.count);
        // A page sink that is no longer ok stops the walk; unless Cancel came as well, finish
        // still runs and the result becomes Failed below.
        if (step == T5SlipStep::Last || (run.out && !run.out->ok()))
            break;
    }
    // Catches a Cancel made during the last slip, which the test in the loop would not see.
    if (run.cancelled()) {
        out.result = T5SlipPages::Cancelled;
        return out;
    }
    out.pages = finish();
    if (run.out && !run.out->ok())
        out.result = T5SlipPages::Failed;
    return out;
}

} // namespace qb
