#pragma once

#include "platform/MessageSink.h"

#include <QString>

namespace qb {

// A file a transfer reads must be there before anything opens it: opening a data file creates
// it when missing, which would write into the directory the transfer only reads. A missing file
// is reported as the store reports it (message 26 naming the file) and false returned.
bool sourceFileExists(const QString& label, const QString& path, const QString& procedure,
                      MessageSink& sink);

} // namespace qb
