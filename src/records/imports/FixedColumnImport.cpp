/*
 * Supplies the line reader and a blank test on its raw bytes.
 */
#include "records/imports/FixedColumnImport.h"

#include "platform/flat/LineReader.h"

namespace qb {

std::unique_ptr<FlatReader> FixedColumnImport::reader() const
{
    return std::make_unique<LineReader>(FlatEncoding::Windows1252);
}

// An empty line is blank too. The cast relies on the reader coming from reader() above.
bool FixedColumnImport::isBlank(FlatReader& in) const
{
    for (char c : static_cast<LineReader&>(in).bytes())
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

} // namespace qb
