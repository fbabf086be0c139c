#include "filing/federal/RevCanMakeXML.h"

#include "filing/federal/FederalFileName.h"
#include "filing/federal/FilingMessages.h"
#include "filing/federal/RevCanMakeFile.h"
#include "filing/federal/T5Xml.h"
#include "platform/flat/FixedRecordReader.h"

#include <QBuffer>
#include <QFileInfo>

namespace qb {

namespace {

constexpr int kRecordsAPiece = 1024;

// Whether the next slip opens its payer's Return, after a record of `type`: the header and a
// summary leave it to open, a slip has opened it, other records change nothing.
bool returnOpensAfter(QByteArrayView type, bool before)
{
    if (type == "905" || type == "381")
        return true;
    return type == "180" ? false : before;
}

// Consecutive records of the intermediate file, turned into XML on a worker thread.
struct Piece {
    qint64 first = 1;        // the number of its first record in the file
    bool returnOpen = false; // what the records before it left: a slip opens the payer's Return
    QByteArray records;
};

struct PieceLines {
    QByteArray xml;
    bool readFailed = false; // a malformed record, else an element that cannot be written
    QString why;
};

// The XML of pieces, on one worker thread: the same elements that a single pass writes.
class PieceWriter {
public:
    explicit PieceWriter(QString reference) : m_reference(std::move(reference)) {}

    PieceLines write(Piece& piece)
    {
        PieceLines lines;
        QBuffer buffer(&piece.records);
        buffer.open(QIODevice::ReadOnly);
        FixedRecordReader in(RctDataT5::Length, FlatEncoding::Windows1252);
        if (!in.open(buffer)) {
            lines.readFailed = true;
            lines.why = in.error().text();
            return lines;
        }
        m_out.collect();
        bool returnOpen = piece.returnOpen;
        while (in.next()) {
            const QByteArrayView type = in.bytes().first(3);
            bool ok = true;
            if (type == "905")
                ok = in.read(RctDataT5::layout(), m_head) &&
                     T5Xml::header(m_out, m_head, m_reference);
            else if (type == "180")
                ok =
                    in.read(RctSlipsT5::layout(), m_slip) && T5Xml::slip(m_out, m_slip, returnOpen);
            else if (type == "381")
                ok = in.read(RctSumsT5::layout(), m_sums) && T5Xml::summary(m_out, m_sums);
            returnOpen = returnOpensAfter(type, returnOpen);
            if (!ok) {
                const qint64 number = piece.first + in.number() - 1;
                lines.readFailed = in.error().isError();
                if (lines.readFailed) {
                    FlatError e = in.error();
                    e.number = number;
                    lines.why = e.text();
                } else {
                    lines.why = QStringLiteral("record %1: %2").arg(number).arg(m_out.errorText());
                }
                return lines;
            }
        }
        lines.xml = m_out.takeBytes();
        return lines;
    }

private:
    QString m_reference;
    XmlLineWriter m_out{FlatEncoding::Windows1252};
    RctDataT5 m_head;
    RctSlipsT5 m_slip;
    RctSumsT5 m_sums;
};

} // namespace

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
    // The records are read here in file order and turned into lines on the workers; the lines
    // come back in order and are written here.
    using Work = OrderedWork<PieceWriter, PieceLines>;
    Work work(m_split.threadsOr(Work::threadsForCores()),
              [&] { return std::make_unique<PieceWriter>(reference); });
    const int pieceSize = m_split.pieceOr(kRecordsAPiece);
    const int inHand = 2 * work.threads();
    auto writeOldest = [&]() -> std::optional<JobOutcome> {
        const PieceLines lines = work.take();
        if (!lines.why.isEmpty())
            return fail(lines.readFailed ? dataFile : m_xml.path, lines.why);
        if (!out.append(lines.xml))
            return fail(m_xml.path, out.error().text());
        return std::nullopt;
    };
    auto newPiece = [&](std::int64_t first, bool returnOpen) {
        auto p = std::make_shared<Piece>(Piece{first, returnOpen, {}});
        p->records.reserve(qsizetype{pieceSize} * RctDataT5::Length);
        return p;
    };
    auto piece = newPiece(1, false);
    bool returnOpen = false;
    std::int64_t done = 0;
    while (in.next()) {
        if ((done & 1023) == 0) {
            if (cancelled())
                return JobOutcome::cancelled(); // the writer discards what it wrote
            progress(done, total);
        }
        ++done;
        const QByteArrayView record = in.bytes();
        piece->records.append(record);
        returnOpen = returnOpensAfter(record.first(3), returnOpen);
        if (done % pieceSize == 0) {
            work.give([piece](PieceWriter& w) { return w.write(*piece); });
            piece = newPiece(done + 1, returnOpen);
            while (work.pending() > inHand)
                if (auto failed = writeOldest())
                    return *failed;
        }
    }
    if (in.failed())
        return fail(dataFile, in.error().text());
    if (!piece->records.isEmpty())
        work.give([piece](PieceWriter& w) { return w.write(*piece); });
    while (work.pending() > 0)
        if (auto failed = writeOldest())
            return *failed;
    if (!T5Xml::end(out) || !out.commit())
        return fail(m_xml.path, out.error().text());
    progress(done, total);
    return JobOutcome::completed();
}

} // namespace qb
