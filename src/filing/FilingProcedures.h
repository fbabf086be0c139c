#pragma once

namespace qb::Procedure {

// The filing procedures that the frame does not start itself, for the error manager.
inline constexpr char RevCanFileName[] = "RevCanFileName";
inline constexpr char RevQueFileName[] = "RevQueFileName";
inline constexpr char RevCanMakeFile[] = "RevCanMakeFile";
inline constexpr char RevCanMakeXML[] = "RevCanMakeXML";

} // namespace qb::Procedure
