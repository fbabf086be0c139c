#include "printing/summaries/FormBoxes.h"

#include <QFile>
#include <QMutex>
#include <QXmlStreamReader>

#include <map>

namespace qb {

const FormBoxes& FormBoxes::of(const QString& path)
{
    // Read on the job's thread and the GUI thread alike.
    static QMutex mutex;
    static std::map<QString, FormBoxes> read;
    const QMutexLocker lock(&mutex);
    auto [it, added] = read.try_emplace(path);
    if (!added)
        return it->second;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return it->second;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"rect")
            continue;
        const auto a = xml.attributes();
        const QString id = a.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            continue;
        it->second.m_boxes.insert(id, QRect(a.value(QStringLiteral("x")).toInt(),
                                            a.value(QStringLiteral("y")).toInt(),
                                            a.value(QStringLiteral("width")).toInt(),
                                            a.value(QStringLiteral("height")).toInt()));
    }
    return it->second;
}

} // namespace qb
