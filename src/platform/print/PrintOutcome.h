#pragma once

namespace qb::print {

// What became of pages sent out: a failure is never counted as printed.
enum class PrintOutcome { Printed, NotPrinted, Failed };

} // namespace qb::print
