#pragma once

namespace qb::print {

// What the user did in the preview. The printed answers come only after the pages went to
// the printer.
enum class PreviewAnswer { PrintedAll, PrintedCurrentPage, NotPrinted, Failed };

} // namespace qb::print
