// The six outside firms' import layouts on any bytes: reading a record and mapping it into a
// recipient never crashes and never trips a sanitizer.
#include "FuzzRecord.h"
#include "records/imports/BrannockImport.h"
#include "records/imports/MorvaneImport.h"
#include "records/imports/QuintrelImport.h"
#include "records/imports/TallowayCorpImport.h"
#include "records/imports/TallowayPersonImport.h"
#include "records/imports/ZedraImport.h"

#include <QBuffer>

#include <memory>

using namespace qb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Two bytes go on choices: the first picks the format, the second is the encoding byte
    // openInput needs. An input of exactly two bytes is an empty file.
    if (size < 2)
        return 0;
    static const BrannockImport brannock;
    static const MorvaneImport morvane;
    static const QuintrelImport quintrel;
    static const TallowayCorpImport tallowayCorp;
    static const TallowayPersonImport tallowayPerson;
    static const ZedraImport zedra;
    const ImportFormat* formats[] = {&brannock, &morvane,        &quintrel,
                                     &zedra,    &tallowayPerson, &tallowayCorp};
    // With six formats a byte of 8 gives index 2, quintrel; reordering the array changes which
    // format a saved input exercises.
    const ImportFormat& format = *formats[data[0] % std::size(formats)];
    QBuffer buffer;
    // The returned encoding is dropped, since reader() takes none.
    fuzz::openInput(data + 1, size - 1, buffer);
    const std::unique_ptr<FlatReader> in = format.reader();
    if (!in->open(buffer))
        return 0;
    Payer payer;
    while (in->next()) {
        if (format.isBlank(*in))
            continue;
        // Fresh for each record, so nothing carries over from the one before; only payer lives
        // through the whole input.
        Recipient r;
        ImportFixups fixups;
        QStringList notes;
        QString why;
        format.map(*in, payer, r, fixups, notes, why);
    }
    return 0;
}
