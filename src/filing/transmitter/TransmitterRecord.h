#pragma once

#include "core/data/Transmitter.h"
#include "platform/store/FileManager.h"

#include <optional>

namespace qb {

// The one transmitter record: the first in id order, whatever its id, so that every reader finds
// the record the transmitter window saved. The file must be open.
std::optional<Transmitter> readTransmitter(FileManager<Transmitter>& file);

} // namespace qb
