/*
 * Runs pdftotext on a PDF and turns its bounding-box output into words with a page and a box.
 * pdfWordList does the parsing and pdfWords keys its result by text. inside and textIn search a
 * list the caller already holds, so one run can serve many checks.
 */
#include "support/PdfWords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace qb::test {

std::vector<PdfText> pdfWordList(const QString& pdf)
{
    QProcess p;
    // The final "-" sends the output to stdout, which is read below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression rx(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfText> words;
    // Each page tag raises this before its words are met, so the first page is 0.
    int page = -1;
    for (auto it = rx.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        // Points to thousandths of an inch: 36 points become 36 * 1000 / 72 = 500.
        const auto mils = [&](int i) { return m.captured(i).toDouble() * 1000.0 / 72.0; };
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        words.push_back({page, text, QRectF(QPointF(mils(1), mils(2)), QPointF(mils(3), mils(4)))});
    }
    return words;
}

std::multimap<QString, PdfWord> pdfWords(const QString& pdf)
{
    std::multimap<QString, PdfWord> words;
    for (const PdfText& w : pdfWordList(pdf))
        words.emplace(w.text, PdfWord{w.page + 1, w.box});
    return words;
}

bool inside(const std::vector<PdfText>& words, int page, const QString& text, QRectF box)
{
    // One point is about 13.9 thousandths, rounded up to 14 on each side.
    const QRectF room = box.adjusted(-14, -14, 14, 14);
    // Each word is sought on its own, so order and repeats do not count, and an empty text gives
    // true.
    for (const QString& w : text.split(u' ', Qt::SkipEmptyParts)) {
        bool found = false;
        for (const PdfText& p : words)
            found = found || (p.page == page && p.text == w && room.contains(p.box));
        if (!found)
            return false;
    }
    return true;
}

QString textIn(const std::vector<PdfText>& words, int page, QRectF box)
{
    QStringList out;
    const QRectF room = box.adjusted(-14, -14, 14, 14);
    for (const PdfText& p : words)
        if (p.page == page && room.contains(p.box))
            out << p.text;
    return out.join(u' ');
}

} // namespace qb::test
