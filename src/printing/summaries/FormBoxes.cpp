/*
 * Reads a form drawing once into named boxes, captions and the remaining line art, and keeps the
 * result for the life of the program. One lock covers both the lookup and the reading, so a second
 * thread waits until the drawing is complete.
 */
#include "printing/summaries/FormBoxes.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>

namespace qb {

namespace {

int number(const QXmlStreamAttributes& a, const char* name)
{
    // A missing or fractional value gives 0, so the drawings need whole numbers here.
    return a.value(QString::fromLatin1(name)).toInt();
}

} // namespace

const FormBoxes& FormBoxes::of(const QString& path)
{
    // Read on the job's thread and the GUI thread alike.
    static QMutex mutex;
    // Map entries do not move when others are added, so the references given out stay valid.
    static std::map<QString, FormBoxes> read;
    const QMutexLocker lock(&mutex);
    auto [it, added] = read.try_emplace(path);
    FormBoxes& f = it->second;
    // A drawing that could not be opened stays as an empty entry and is not tried again.
    if (!added)
        return f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return f;
    const QString svg = QString::fromUtf8(file.readAll());
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"rect") {
            const QString id = a.value(QStringLiteral("id")).toString();
            if (!id.isEmpty())
                f.m_boxes.insert(id, QRect(number(a, "x"), number(a, "y"), number(a, "width"),
                                           number(a, "height")));
        } else if (xml.name() == u"text") {
            Caption c;
            c.baseline = QPoint(number(a, "x"), number(a, "y"));
            c.size = number(a, "font-size");
            c.bold = a.value(QStringLiteral("font-weight")) == u"bold";
            c.centred = a.value(QStringLiteral("text-anchor")) == u"middle";
            c.text = xml.readElementText();
            f.m_captions.push_back(c);
        }
    }
    // The captions are cut out here because they are printed separately and would otherwise appear
    // twice.
    QString lines = svg;
    lines.remove(QRegularExpression(QStringLiteral("<text[^>]*>[^<]*</text>")));
    f.m_lines = lines.toUtf8();
    f.m_path = path;
    return f;
}

} // namespace qb
