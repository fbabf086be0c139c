#pragma once

#include <QByteArray>

#include <optional>

class QRawFont;

namespace qb::print {

// The TrueType file of a font, put together again from the tables its engine holds: what a PDF
// embeds. None when a table a glyph outline needs is missing.
std::optional<QByteArray> trueTypeFile(const QRawFont& font);

} // namespace qb::print
