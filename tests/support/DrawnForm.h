#pragma once

#include "platform/print/Page.h"

#include <QPoint>
#include <QString>

#include <vector>

namespace qb::test {

// True when the page holds every frame and caption of the drawing at `path`, moved by `at`,
// each as the item the drawing reads it as.
bool holdsDrawing(const print::Page& page, const QString& path, QPoint at = {});

// Those of `paths` whose drawings the page holds whole, at the sheet's corner.
std::vector<QString> drawingsOn(const print::Page& page, const std::vector<QString>& paths);

// The page's texts in the forms' data face, Liberation Mono: the values, not the captions.
std::vector<const print::TextItem*> dataTexts(const print::Page& page);

} // namespace qb::test
