// The number parser on any text: it never crashes; a number it reads lies in the format's range,
// reads the same from either width of character, and reads back from its own digits.
#include "platform/NumberText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace qb;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The value as the format writes it: digits only with an implied point, else with a point.
std::string textOf(std::int64_t value, const NumberFormat& format)
{
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? 0 - static_cast<std::uint64_t>(value) : value);
    if (!format.impliedPoint && format.decimals > 0) {
        if (digits.size() <= static_cast<size_t>(format.decimals))
            digits.insert(0, static_cast<size_t>(format.decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(format.decimals), ".");
    }
    return negative ? "-" + digits : digits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int digits = data[0] % 20;
    const int decimals = (data[0] / 20) % 4;
    NumberFormat format = NumberFormat::ofDigits(digits, decimals, data[1] & 1);
    if (data[1] & 2)
        format.minimum = 0;
    const QLatin1StringView text(reinterpret_cast<const char*>(data + 2),
                                 static_cast<qsizetype>(size - 2));
    const ParsedNumber latin1 = parseNumber(text, format);
    const QString wide = QString(text);
    const ParsedNumber utf16 = parseNumber(QStringView(wide), format);
    check(latin1.ok() == utf16.ok() && latin1.value == utf16.value && latin1.error == utf16.error);
    if (!latin1.ok()) {
        check(latin1.value == 0);
        return 0;
    }
    check(latin1.value >= format.minimum && latin1.value <= format.maximum);
    const std::string back = textOf(latin1.value, format);
    const ParsedNumber again =
        parseNumber(QLatin1StringView(back.data(), static_cast<qsizetype>(back.size())), format);
    check(again.ok() && again.value == latin1.value);
    return 0;
}
