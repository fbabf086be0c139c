#pragma once

namespace qb {

// The Quebec agency's enquiry lines, named in the messages about its numbers.
inline constexpr char16_t QuebecEnquiriesLocal[] = u"418 659-6299";
inline constexpr char16_t QuebecEnquiriesTollFree[] = u"1 800 267-6299";
// The program's certification number with the Quebec agency, shown with the RL-3 counters and
// sent in the RL-3 file.
inline constexpr char16_t QuebecCertificationNumber[] = u"RQ-09-03-117";

} // namespace qb
