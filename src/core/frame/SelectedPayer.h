#pragma once

#include <QString>

#include <cstdint>

namespace qb {

// Makes a payer the selected one (0: none) and shows it in status zone 2 of the frame.
void selectPayer(std::int32_t id, const QString& name);

} // namespace qb
