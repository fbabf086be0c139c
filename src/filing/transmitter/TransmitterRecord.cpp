/*
 * Reads the first transmitter record by clearing the position and stepping once in key order.
 */
#include "filing/transmitter/TransmitterRecord.h"

namespace qb {

std::optional<Transmitter> readTransmitter(FileManager<Transmitter>& file)
{
    file.clearRecord();
    file.set(Transmitter::KeyAutoInc);
    if (!file.next())
        return std::nullopt;
    return file.rec();
}

} // namespace qb
