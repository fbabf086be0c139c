#pragma once

#include "platform/MessageSink.h"
#include "platform/flat/TextLines.h"
#include "platform/job/JobOutcome.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace qb {

// What an import tells the user at its end: how many recipients came in, the lines it rejected
// or noted, the lines it skipped, and where a file that stopped it early stopped it. It follows
// which recipients are kept: those of the batches committed.
class ImportEndReport {
public:
    explicit ImportEndReport(Language language) : m_language(language) {}

    // A line not imported and why, or what the user should know of a line imported.
    void listed(qint64 line, const QString& text);
    // A line of separators without any value.
    void skippedEmpty() { ++m_empty; }
    // A recipient of `line` inserted in the open batch; committed() keeps the batch.
    void inserted(qint64 line);
    void committed();
    // Where a Ctrl-Z ended the file, when lines followed it.
    void endedAt(const TextEndMark& mark);

    std::int64_t inserted() const { return m_inserted; }
    std::int64_t kept() const { return m_kept; }

    JobOutcome completed() const;
    JobOutcome cancelled() const;
    // Stopped at `line` by `why`: the recipients kept are those committed.
    JobOutcome stopped(qint64 line, const QString& why) const;

private:
    QString say(const char16_t* english, const char16_t* french) const;
    QStringList results() const;

    Language m_language;
    QStringList m_lines;
    std::int64_t m_inserted = 0;
    std::int64_t m_kept = 0;
    qint64 m_lastInserted = 0; // the line of the last recipient inserted
    qint64 m_keptThrough = 0;  // ... and of the last one kept
    std::int64_t m_empty = 0;
    QString m_endMark;
};

} // namespace qb
