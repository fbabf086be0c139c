#pragma once

#include "core/data/Payer.h"
#include "platform/store/FileManager.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qb {

// A printed paper summary marks its payer's filing method "1" as done ("2"). Only that one
// column is written, and only while it still holds "1": other changes to the payer made meanwhile
// stay, and methods "3" and "4" are left alone.
class PaperFilingMark {
public:
    // The federal or the Quebec method.
    explicit PaperFilingMark(QString Payer::*method) : m_method(method) {}

    // The payers marked; a failure is reported by the payer file.
    int mark(FileManager<Payer>& payers, const std::vector<std::int32_t>& ids) const;

private:
    QString Payer::*m_method;
};

} // namespace qb
