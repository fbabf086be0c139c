/*
 * Gives fuzz targets a small record type with its layout, and the helpers that feed and judge a
 * run. A target opens its bytes with openInput, reads records through the layout, turns them into
 * comparable values with valuesOf and hands its expectations to check, which aborts the process
 * when one fails.
 */
#pragma once

// The record the reader fuzz targets read: every kind of field, in 24 bytes.
#include "platform/flat/FlatRecord.h"

#include <QBuffer>

#include <cstdlib>

namespace qb::fuzz {

struct Record {
    QString TYPE;
    QString NAME;
    std::int64_t COUNT = 0;
    Money AMOUNT;
    std::int64_t ENTERPRISE = 0;

    static const Layout<Record>& layout(bool packed)
    {
        static const auto make = [](bool withPacked) {
            Layout<Record> d("Record", QStringLiteral("FZ"));
            d.text("TYPE", &Record::TYPE, 3)
                .at(0)
                .text("NAME", &Record::NAME, 8)
                .at(3, Overflow::Cut)
                .number("COUNT", &Record::COUNT, 4)
                .at(11)
                .money("AMOUNT", &Record::AMOUNT, 6)
                .at(15);
            d.number("ENTERPRISE", &Record::ENTERPRISE, 3);
            // The packed form keeps the three digits in two bytes, 21 and 22, so a one-byte filler
            // at 23 brings both forms to 24 bytes.
            if (withPacked)
                d.packedAt(21).filler("FILLER", 23, 1);
            else
                d.at(21);
            return d;
        };
        static const Layout<Record> withPacked = make(true), withoutPacked = make(false);
        return packed ? withPacked : withoutPacked;
    }
};

inline std::vector<FieldValue> valuesOf(const Layout<Record>& l, const Record& r)
{
    std::vector<FieldValue> v;
    for (int i = 0; i < l.fieldCount(); ++i)
        v.push_back(l.get(r, i));
    return v;
}

// The fuzzer's bytes as a file: the first byte picks the encoding, the rest is the content.
inline FlatEncoding openInput(const std::uint8_t* data, size_t size, QBuffer& buffer)
{
    // Needs a size of at least 1, as size - 1 would wrap at 0. The data is set before the open
    // because QBuffer ignores setData while it is open.
    buffer.setData(
        QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    buffer.open(QIODevice::ReadOnly);
    return data[0] & 1 ? FlatEncoding::Latin1 : FlatEncoding::Windows1252;
}

inline void check(bool condition)
{
    // Unlike assert, this still stops the run when NDEBUG is defined.
    if (!condition)
        std::abort();
}

} // namespace qb::fuzz
