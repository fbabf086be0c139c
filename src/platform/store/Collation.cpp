/*
 * Compares text keys in two levels, first without case or accents and then with accents, and
 * supplies that comparison to SQLite. Prefix matching uses the first level alone. The ASCII
 * shortcuts must give the same order as the full comparison, because SQLite keeps its indexes
 * sorted by it.
 */
#include "platform/store/Collation.h"

#include <sqlite3.h>

namespace qb {

namespace {

QStringView trimTrailingBlanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.first(n);
}

bool isAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

// Case folded, accents kept: the second level.
QString secondLevel(QStringView s)
{
    // Composing first makes an accent held as a separate mark equal to the single accented letter.
    return s.toString().normalized(QString::NormalizationForm_C).toCaseFolded();
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

QString firstLevel(QStringView text)
{
    // Form KD splits an accented letter into its base and marks, so "É" loses its mark, becomes
    // "E" and is then folded to "e". It also expands compatibility characters such as the "fi"
    // ligature.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
            cat == QChar::Mark_Enclosing)
            continue;
        out += c;
    }
    return out.toCaseFolded();
}

int compareKeyText(QStringView a, QStringView b)
{
    a = trimTrailingBlanks(a);
    b = trimTrailingBlanks(b);
    if (isAscii(a) && isAscii(b)) {
        // Fast path: for plain ASCII both levels are the lower-cased text.
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t ca = asciiLower(a[i].unicode());
            const char16_t cb = asciiLower(b[i].unicode());
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    // "Émile" and "Emile" are both "emile" here, so the second level decides; "Emile" and "Emilie"
    // already differ.
    const int first = sign(QStringView(firstLevel(a)).compare(firstLevel(b)));
    if (first != 0)
        return first;
    return sign(QStringView(secondLevel(a)).compare(secondLevel(b)));
}

bool startsWithFirstLevel(QStringView text, QStringView prefix)
{
    // The prefix loses its trailing blanks, so a blank typed after a word does not stop the match.
    return firstLevel(text).startsWith(firstLevel(trimTrailingBlanks(prefix)));
}

namespace {

int keyCollation(void*, int lenA, const void* a, int lenB, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    while (lenA > 0 && pa[lenA - 1] == ' ')
        --lenA;
    while (lenB > 0 && pb[lenB - 1] == ' ')
        --lenB;
    // Fast path over plain ASCII bytes; the first non-ASCII byte sends both to the full compare.
    const int n = std::min(lenA, lenB);
    bool ascii = true;
    for (int i = 0; i < n; ++i) {
        if ((pa[i] | pb[i]) & 0x80) {
            ascii = false;
            break;
        }
        const int ca = (pa[i] >= 'A' && pa[i] <= 'Z') ? pa[i] + 32 : pa[i];
        const int cb = (pb[i] >= 'A' && pb[i] <= 'Z') ? pb[i] + 32 : pb[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The tail of the longer key must be ASCII too: "e" and "e" followed by a combining acute
    // accent agree over the common length, but the mark counts at the second level, which needs
    // the full compare.
    if (ascii) {
        const auto rest = [](const unsigned char* p, int from, int len) {
            for (int i = from; i < len; ++i)
                if (p[i] & 0x80)
                    return false;
            return true;
        };
        if (rest(pa, n, lenA) && rest(pb, n, lenB))
            return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
    }
    // SQLite gives a collation lengths, not zero-terminated text, so the trimmed lengths are
    // passed on.
    return compareKeyText(QString::fromUtf8(reinterpret_cast<const char*>(pa), lenA),
                          QString::fromUtf8(reinterpret_cast<const char*>(pb), lenB));
}

} // namespace

bool registerCollations(sqlite3* db)
{
    return sqlite3_create_collation_v2(db, kKeyCollation, SQLITE_UTF8, nullptr, keyCollation,
                                       nullptr) == SQLITE_OK;
}

} // namespace qb
