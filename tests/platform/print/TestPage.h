#pragma once

#include "platform/print/Page.h"

#include <QPoint>

namespace qb {
class MessageSink;
}

namespace qb::print::test {

// Where the test page's area is declared, before the alignment offsets.
inline constexpr QPoint kTestOrigin{250, 310};

// A page of one of each item, its area opened at kTestOrigin + offsets. Its texts are single
// words, each left-aligned at the top of its box, unless named "Right" (right-aligned).
Page testPage(QPoint offsets, MessageSink& sink);

} // namespace qb::print::test
