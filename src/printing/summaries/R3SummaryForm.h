#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"
#include "printing/summaries/FormFields.h"
#include "printing/summaries/R3SummaryValue.h"

#include <QString>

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

    QString misfit(const R3SummaryValue& v) const;
    print::Page page(const R3SummaryValue& v, MessageSink& sink, Language language) const;

private:
    static std::vector<FormAmount> amounts(const R3SummaryValue& v);
};

} // namespace qb
