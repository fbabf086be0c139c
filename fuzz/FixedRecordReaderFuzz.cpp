// The fixed-record reader on any bytes: it never crashes; a record it reads is the same by
// layout and by values, and written back and read again gives the same values.
#include "FuzzRecord.h"
#include "platform/flat/FixedRecordReader.h"

#include <QBuffer>

using namespace qb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QBuffer buffer;
    const FlatEncoding encoding = fuzz::openInput(data, size, buffer);
    const Layout<fuzz::Record>& layout = fuzz::Record::layout(true);
    const FlatRecord places(layout.info());
    FlatCodec codec(encoding);
    FixedRecordReader reader(places.length(), encoding);
    if (!reader.open(buffer))
        return 0;
    while (reader.next()) {
        fuzz::Record r;
        std::vector<FieldValue> values = fuzz::valuesOf(layout, fuzz::Record{});
        const bool typed = reader.read(layout, r);
        const bool untyped = reader.read(layout.info(), values);
        fuzz::check(typed == untyped || untyped); // the layout may refuse what the file holds
        if (!typed)
            continue;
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
