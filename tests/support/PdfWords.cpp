#include "support/PdfWords.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace qb::test {

std::multimap<QString, PdfWord> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression rx(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::multimap<QString, PdfWord> words;
    int page = 0;
    for (auto it = rx.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const auto mils = [&](int i) { return m.captured(i).toDouble() * 1000.0 / 72.0; };
        words.emplace(m.captured(5),
                      PdfWord{page, QRectF(QPointF(mils(1), mils(2)), QPointF(mils(3), mils(4)))});
    }
    return words;
}

} // namespace qb::test
