// The line reader on any bytes: it never crashes; a line it reads is the same by layout and by
// values, and written back and read again gives the same values.
#include "FuzzRecord.h"
#include "platform/flat/LineReader.h"

#include <QBuffer>

using namespace qb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QBuffer buffer;
    const FlatEncoding encoding = fuzz::openInput(data, size, buffer);
    const Layout<fuzz::Record>& layout = fuzz::Record::layout(false);
    const FlatRecord places(layout.info());
    FlatCodec codec(encoding);
    LineReader reader(encoding);
    reader.open(buffer);
    qint64 lines = 0;
    while (reader.next()) {
        fuzz::check(reader.number() == ++lines);
        fuzz::Record r;
        std::vector<FieldValue> values = fuzz::valuesOf(layout, fuzz::Record{});
        const bool typed = reader.read(layout, r);
        const bool untyped = reader.read(layout.info(), values);
        fuzz::check(typed == untyped || untyped);
        if (!typed) {
            fuzz::check(reader.error().number == lines);
            continue;
        }
        const auto read = fuzz::valuesOf(layout, r);
        fuzz::check(read == values);
        FlatValues view;
        QByteArray bytes;
        FlatError error;
        fuzz::check(places.view(read, view, error) && places.encode(view, codec, bytes, error));
        std::vector<FieldValue> again = fuzz::valuesOf(layout, fuzz::Record{});
        fuzz::check(places.decode(bytes, codec, again, error));
        fuzz::check(again == read);
    }
    return 0;
}
