// The comma-separated reader on any bytes: it never crashes; a line it reads is the same by
// layout and by values, and its values joined into a line and read again are the same.
#include "FuzzRecord.h"
#include "platform/flat/CsvLine.h"
#include "platform/flat/CsvReader.h"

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
    CsvReader reader(encoding);
    reader.open(buffer);
    while (reader.next()) {
        fuzz::Record r;
        std::vector<FieldValue> values = fuzz::valuesOf(layout, fuzz::Record{});
        const bool typed = reader.read(layout, r);
        const bool untyped = reader.read(layout.info(), values);
        fuzz::check(typed == untyped || untyped);
        if (!typed)
            continue;
        const auto read = fuzz::valuesOf(layout, r);
        fuzz::check(read == values);
        FlatValues view;
        QStringList texts;
        FlatError error;
        fuzz::check(places.view(read, view, error) && places.toTexts(view, texts, error));
        const auto split = parseCsvLine(joinCsvLine(texts, {true, true, false, false, false}));
        fuzz::check(split.has_value());
        std::vector<FieldValue> again = fuzz::valuesOf(layout, fuzz::Record{});
        fuzz::check(places.fromTexts(*split, again, error));
        fuzz::check(again == read);
    }
    return 0;
}
