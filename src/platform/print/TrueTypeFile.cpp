/*
 * Assembles a font file in memory: header, table directory, then the tables' data. The directory
 * is written before the data, so offsets are computed from the sizes alone. The whole-file
 * checksum comes last because it covers everything else.
 */
#include "platform/print/TrueTypeFile.h"

#include <QRawFont>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace qb::print {
namespace {

// Sorted by tag, as a table directory lists them.
constexpr std::array<const char*, 13> kTables{"OS/2", "cmap", "cvt ", "fpgm", "glyf",
                                              "head", "hhea", "hmtx", "loca", "maxp",
                                              "name", "post", "prep"};
// Any of these missing ends in nullopt; the other tables are simply left out.
constexpr std::array<const char*, 6> kRequired{"glyf", "head", "hhea", "hmtx", "loca", "maxp"};

// Font files are big-endian, whatever the machine.
void put16(QByteArray& out, std::uint16_t v)
{
    out.append(char(v >> 8));
    out.append(char(v & 0xff));
}

void put32(QByteArray& out, std::uint32_t v)
{
    put16(out, std::uint16_t(v >> 16));
    put16(out, std::uint16_t(v & 0xffff));
}

// Sums big-endian 32-bit words, wrapping on overflow. A short tail counts as zero-filled: bytes 00
// 00 00 01 02 give 1 + 0x02000000.
std::uint32_t checksum(const QByteArray& data)
{
    std::uint32_t sum = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    for (qsizetype i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (qsizetype j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < data.size() ? bytes[i + j] : 0u);
        sum += word;
    }
    return sum;
}

} // namespace

std::optional<QByteArray> trueTypeFile(const QRawFont& font)
{
    std::vector<std::pair<const char*, QByteArray>> tables;
    for (const char* tag : kTables) {
        QByteArray table = font.fontTable(tag);
        if (!table.isEmpty())
            tables.emplace_back(tag, std::move(table));
    }
    for (const char* tag : kRequired)
        if (std::none_of(tables.begin(), tables.end(),
                         [tag](const auto& t) { return qstrcmp(t.first, tag) == 0; }))
            return std::nullopt;
    const auto head = std::find_if(tables.begin(), tables.end(),
                                   [](const auto& t) { return qstrcmp(t.first, "head") == 0; });
    // Keeps the four bytes replaced at offset 8, here and at the end, inside the table.
    if (head->second.size() < 54)
        return std::nullopt;
    // The file's checksum is set last, over a file whose adjustment is zero.
    head->second.replace(8, 4, QByteArray(4, '\0'));

    const auto count = std::uint16_t(tables.size());
    std::uint16_t power = 1;
    std::uint16_t log2 = 0;
    // The largest power of two within the count, for the directory's search fields: 13 tables give
    // 8 and 3, written as 128, 3 and 80.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    put32(file, 0x00010000);
    put16(file, count);
    put16(file, std::uint16_t(power * 16));
    put16(file, log2);
    put16(file, std::uint16_t(count * 16 - power * 16));
    std::uint32_t offset = 12 + 16 * std::uint32_t(count);
    qsizetype headOffset = 0;
    for (const auto& [tag, data] : tables) {
        file.append(tag, 4);
        put32(file, checksum(data));
        put32(file, offset);
        put32(file, std::uint32_t(data.size()));
        if (qstrcmp(tag, "head") == 0)
            headOffset = offset;
        // Offsets advance by the padded size, 54 to 56, while the directory keeps the true one.
        // This must match the padding appended below.
        offset += (std::uint32_t(data.size()) + 3) & ~3u;
    }
    for (const auto& [tag, data] : tables) {
        file += data;
        file.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    // Unsigned wrap-around is intended: with this word in place the whole file sums to the
    // constant. The directory's checksum for head stays the one taken with zeros there.
    const std::uint32_t adjustment = 0xB1B0AFBAu - checksum(file);
    QByteArray bytes;
    put32(bytes, adjustment);
    file.replace(headOffset + 8, 4, bytes);
    return file;
}

} // namespace qb::print
