#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <vector>

namespace qb::test {

// The words of a PDF with their boxes, as pdftotext -bbox gives them, in thousandths of an inch
// from the top left corner of their page.
struct PdfWord {
    int page;
    QString text;
    QRectF box;
};

inline std::vector<PdfWord> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<PdfWord> words;
    int page = -1;
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const double k = 1000.0 / 72.0;
        const QPointF from(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k);
        const QPointF to(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k);
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        words.push_back({page, text, QRectF(from, to)});
    }
    return words;
}

// True when every word of `text` stands on `page` inside `box` (a point of tolerance).
inline bool inside(const std::vector<PdfWord>& words, int page, const QString& text, QRectF box)
{
    const QRectF room = box.adjusted(-14, -14, 14, 14);
    for (const QString& w : text.split(u' ', Qt::SkipEmptyParts)) {
        bool found = false;
        for (const PdfWord& p : words)
            found = found || (p.page == page && p.text == w && room.contains(p.box));
        if (!found)
            return false;
    }
    return true;
}

// The words on `page` that stand inside `box`, joined by blanks.
inline QString textIn(const std::vector<PdfWord>& words, int page, QRectF box)
{
    QStringList out;
    const QRectF room = box.adjusted(-14, -14, 14, 14);
    for (const PdfWord& p : words)
        if (p.page == page && room.contains(p.box))
            out << p.text;
    return out.join(u' ');
}

} // namespace qb::test
