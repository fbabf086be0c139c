#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"
#include "printing/dialogs/AlignmentLoop.h"
#include "printing/summaries/FormFields.h"
#include "printing/summaries/T5SummaryValue.h"

#include <QString>

#include <optional>

namespace qb {

class MessageSink;

// One T5 Summary on a page: on the preprinted government form (moved by the alignment offsets)
// or on plain paper over our drawing of the form.
class T5SummaryForm {
public:
    enum class Kind { Government, PlainPaper };

    static const QString Drawing; // the form's drawing, with the boxes
    static constexpr QPoint DrawingAt{400, 290};

    explicit T5SummaryForm(Kind kind, AlignmentOffsets offsets = {})
        : m_kind(kind), m_offsets(offsets)
    {
    }

    // The line of the first number that does not fit its box, for the user; empty when all fit.
    QString misfit(const T5SummaryValue& v, Language language) const;
    // The page of one summary; nullopt when a number did not fit (reported): call misfit()
    // first to tell the user which line.
    std::optional<print::Page> page(const T5SummaryValue& v, MessageSink& sink,
                                    Language language) const;

private:
    // Every number of the form, each with its picture.
    std::vector<FormAmount> numbers(const T5SummaryValue& v) const;

    Kind m_kind;
    AlignmentOffsets m_offsets;
};

} // namespace qb
