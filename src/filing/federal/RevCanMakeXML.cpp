#include "filing/federal/RevCanMakeXML.h"

#include "filing/federal/FederalFileName.h"
#include "filing/federal/FilingMessages.h"
#include "filing/federal/RevCanMakeFile.h"
#include "filing/federal/T5Xml.h"
#include "platform/flat/FixedRecordReader.h"

#include <QFileInfo>

namespace qb {

RevCanMakeXML::RevCanMakeXML(QString workDir, FilingFile xml, Language language, MessageSink& sink)
    : m_workDir(std::move(workDir)), m_xml(std::move(xml)), m_language(language), m_sink(sink)
{
}

JobOutcome RevCanMakeXML::fail(const QString& file, const QString& why)
{
    const OwnMessage m = FilingMessages::fileNotWritten(m_language, file, why);
    m_sink.show(m);
    return JobOutcome::failed(m.lines());
}

JobOutcome RevCanMakeXML::run(const Cancelled& cancelled, const Progress& progress)
{
    const QString dataFile = RevCanMakeFile::dataFile(m_workDir);
    FixedRecordReader in(RctDataT5::Length, FlatEncoding::Windows1252);
    if (!in.open(dataFile))
        return fail(dataFile, in.error().text());
    XmlLineWriter out(FlatEncoding::Windows1252);
    if (!out.open(m_xml.path))
        return fail(m_xml.path, out.error().text());
    const std::int64_t total = QFileInfo(dataFile).size() / RctDataT5::Length;
    const QString reference = FederalFileName::submissionReference(m_xml.shortName);
    RctDataT5 head;
    RctSlipsT5 slip;
    RctSumsT5 sums;
    bool returnOpen = false;
    std::int64_t done = 0;
    while (in.next()) {
        if ((done & 1023) == 0) {
            if (cancelled())
                return JobOutcome::cancelled(); // the writer discards what it wrote
            progress(done, total);
        }
        ++done;
        const QByteArrayView type = in.bytes().first(3);
        bool ok = true;
        if (type == "905") {
            ok = in.read(RctDataT5::layout(), head) && T5Xml::header(out, head, reference);
            returnOpen = true;
        } else if (type == "180") {
            ok = in.read(RctSlipsT5::layout(), slip) && T5Xml::slip(out, slip, returnOpen);
            returnOpen = false;
        } else if (type == "381") {
            ok = in.read(RctSumsT5::layout(), sums) && T5Xml::summary(out, sums);
            returnOpen = true;
        }
        if (!ok) {
            if (in.error().isError())
                return fail(dataFile, in.error().text());
            return fail(m_xml.path,
                        QStringLiteral("record %1: %2").arg(in.number()).arg(out.errorText()));
        }
    }
    if (in.failed())
        return fail(dataFile, in.error().text());
    if (!T5Xml::end(out) || !out.commit())
        return fail(m_xml.path, out.error().text());
    progress(done, total);
    return JobOutcome::completed();
}

} // namespace qb
