#pragma once

#include <QString>
#include <QStringList>

namespace qb {

enum class JobStatus { Completed, Cancelled, Failed };

// How a worker part of a job ended.
struct JobOutcome {
    JobStatus status = JobStatus::Completed;
    // What ended a failed part, as the user was shown it; a failed part that leaves it empty
    // ends with the last message it showed.
    QString message;
    // Lines a completed or failed part leaves for the user to read (what it did): its progress
    // window stays open with them and a Close button. A failed part's window always stays.
    QStringList results;

    static JobOutcome completed(QStringList results = {});
    static JobOutcome cancelled();
    static JobOutcome failed(QString message);
};

} // namespace qb
