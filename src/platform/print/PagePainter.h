#pragma once

#include "platform/print/Page.h"

class QPainter;

namespace qb::print {

// Draws a page onto a painter whose origin is the sheet's top left corner, at the device's
// resolution: the one drawing of the PDF, the printer and the preview.
void paintPage(QPainter& painter, const Page& page);

} // namespace qb::print
