#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"
#include "printing/summaries/FormFields.h"
#include "printing/summaries/R3SummaryValue.h"

#include <QString>

#include <optional>
#include <vector>

namespace qb {

class MessageSink;

// One RL-3 summary on plain paper over our drawing of the form in the payer's language.
class R3SummaryForm {
public:
    static const QString DrawingEnglish;
    static const QString DrawingFrench;
    static const QString Logo;
    static constexpr QPoint DrawingAt{300, 300};
    static constexpr QRect LogoBox{300, 445, 1200, 336};

    // The line of the first number that does not fit its box, for the user; empty when all fit.
    QString misfit(const R3SummaryValue& v, Language language) const;
    // nullopt when a number did not fit (reported): call misfit() first.
    std::optional<print::Page> page(const R3SummaryValue& v, MessageSink& sink,
                                    Language language) const;

private:
    // Every number of the form, each with its picture.
    static std::vector<FormAmount> numbers(const R3SummaryValue& v);
};

} // namespace qb
