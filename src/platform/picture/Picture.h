#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace qb {

// How a number is entered, shown and printed, from a picture string of the windows and reports.
//
//   n14.2    a number 14 characters wide, "," between thousands, 2 places:   "      1,234.56"
//   n-18.2   the same; the "-" asks for the sign in front, where every number has it
//   N03      zero-filled to 3 characters, no separators:                      "007"
//   n4B      a trailing B gives blanks for zero
//   @n14.2B  a leading @ changes nothing
//   P(###) ###-####PB
//            a pattern: each # takes the next digit, < is a digit shown as a blank while it and
//            every digit before it are 0, any other character stands as written
//
// The width counts every character: separators, point and sign. The output never depends on the
// interface language. Letters are read without regard to case ("N17.2" and "n17.2" name the same
// picture, so "N7" is seven characters with separators like "n7"), except that a pattern closes
// at its opening letter in the same case: "pPage <<<#p" holds the word "Page".
class Picture {
public:
    // nullopt for a string that is not a picture of this kind.
    static std::optional<Picture> parse(QStringView spec);

    // The value as exactly width() characters, in units of 10^-decimals() (cents for two
    // places). nullopt when it does not fit: a value is never cut.
    std::optional<QString> format(std::int64_t units) const;
    // Entered text to units: with or without separators and the pattern's own characters,
    // blanks around, a sign before a number; blank text is 0. nullopt for text that is not a
    // number, has more places than the picture or does not fit it.
    std::optional<std::int64_t> read(QStringView text) const;

    bool isPattern() const { return !m_pattern.isEmpty(); }
    int width() const { return m_width; }
    int decimals() const { return m_decimals; }
    bool blankWhenZero() const { return m_blankWhenZero; }

private:
    Picture() = default;
    static std::optional<Picture> parseNumber(QStringView spec);
    static std::optional<Picture> parsePattern(QStringView spec);
    std::optional<QString> formatNumber(std::int64_t units) const;
    std::optional<QString> formatPattern(std::int64_t units) const;
    std::optional<std::int64_t> readPattern(QStringView text) const;

    QString m_pattern; // between the pattern's letters; empty for a number
    int m_width = 0;
    int m_decimals = 0;
    int m_digits = 0; // digit places of a pattern
    bool m_zeroFilled = false;
    bool m_blankWhenZero = false;
};

} // namespace qb
