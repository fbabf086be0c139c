/*
 * Splits a line in one pass, a value each turn of the loop, and joins values back into a line. The
 * join does not look for commas or quotes itself: it relies on the caller's marks.
 */
#include "platform/flat/CsvLine.h"

namespace qb {

std::optional<QStringList> parseCsvLine(QStringView line)
{
    QStringList values;
    QString current;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        current.clear();
        // A quote opens a quoted value only as its first character; in ab"c it is plain text.
        if (i < n && line[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == u'"') {
                    // Two quotes together are one of the value: "a""b" gives a"b.
                    if (i + 1 < n && line[i + 1] == u'"') {
                        current += u'"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                current += line[i++];
            }
            if (!closed || (i < n && line[i] != u','))
                return std::nullopt;
        } else {
            while (i < n && line[i] != u',')
                current += line[i++];
        }
        values << current;
        // Tested after the value is added, so an empty line gives one empty value and "a," gives
        // two.
        if (i >= n)
            break;
        ++i; // the comma
    }
    return values;
}

QString joinCsvLine(const QStringList& values, const QList<bool>& quoted)
{
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            line += u',';
        // Values beyond the end of `quoted` are written bare.
        if (i < quoted.size() && quoted[i]) {
            line += u'"';
            QString v = values[i];
            line += v.replace(u'"', QStringLiteral("\"\""));
            line += u'"';
        } else {
            line += values[i];
        }
    }
    return line;
}

} // namespace qb
