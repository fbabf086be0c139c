#pragma once

#include "core/data/Lookup.h"
#include "core/data/Payer.h"
#include "core/data/Recipient.h"
#include "platform/store/FileManager.h"

#include <QStringList>

namespace qb {

// Five name-and-address lines of a payer's slip address (the country's description from the
// lookup file when the province is "ZZ").
QStringList payerAddressLines(const Payer& p, FileManager<Lookup>* lookup);
QStringList recipientAddressLines(const Recipient& r);

} // namespace qb
