#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qb::test {

// A cupsd of the test's own, its files in a temporary folder and its socket there, with one
// cups-pdf queue. The process is pointed at it through CUPS_SERVER, so this must come before the
// process's first use of CUPS. cups-pdf writes where its system configuration says; the files a
// job leaves there are found by the job's title and removed with the folders made for them.
class CupsPdfQueue {
public:
    static constexpr const char* Name = "QBPDF";

    CupsPdfQueue();
    ~CupsPdfQueue();
    CupsPdfQueue(const CupsPdfQueue&) = delete;
    CupsPdfQueue& operator=(const CupsPdfQueue&) = delete;

    // Empty when the queue takes jobs; else why it cannot be had here.
    QString unavailable() const { return m_unavailable; }
    // The PDF written for the job titled `title` (letters and digits) once the queue has
    // finished it; empty when none came within `ms`.
    QString output(const QString& title, int ms);
    // The document of the last job, as the queue received it.
    QString lastDocument() const;
    // Runs a CUPS client on this server: true when it succeeded; what it said in `output`.
    bool run(const QString& program, QStringList args, QString* output = nullptr);

private:
    bool start();
    void readPdfSettings();
    void removeLeftovers();

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_socket;
    QString m_unavailable;
    QString m_out;        // cups-pdf's output folder for this user
    QString m_log;        // cups-pdf's log of the queue
    QString m_spool;      // cups-pdf's work folder
    QStringList m_made;   // folders that were not there before
    QStringList m_logged; // log files that were not there before
    QStringList m_written;
};

} // namespace qb::test
