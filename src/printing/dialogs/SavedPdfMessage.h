#pragma once

#include "platform/OwnMessage.h"

#include <QString>

#include <utility>
#include <vector>

namespace qb {

// The last word of a job that printed into PDF files: each file and its pages, in the order
// they were written.
OwnMessage savedPdfMessage(const std::vector<std::pair<QString, std::size_t>>& files,
                           Language language);

} // namespace qb
