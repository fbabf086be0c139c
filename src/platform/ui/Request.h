#pragma once

namespace qb {

// What a caller asks of a form or browse, and its answer.
enum class Request { None = 0, Insert = 1, Change = 2, Delete = 3, Select = 4, View = 6 };
enum class Response { None = 0, Completed = 1, Cancelled = 2 };

} // namespace qb
