/*
 * Runs a private cupsd in a temporary folder with one cups-pdf queue, so that tests can print to
 * it and read back both the finished PDF and the document as the queue received it. The
 * constructor checks what the machine offers, starts the server, adds the queue and then reads
 * where cups-pdf puts its files; the first step that fails leaves its reason in m_unavailable. The
 * command-line tools go through run(), which points them at the private socket. Paths noted before
 * and during the jobs tell the destructor what to delete once cupsd has ended.
 */
#include "support/CupsPdfQueue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace qb::test {
namespace {

const QStringList kSbin{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                        QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPdfConf = QStringLiteral("/etc/cups/cups-pdf.conf");

// Looks only in the kSbin folders, not in PATH, which often lacks the sbin folders. The result is
// empty when the tool is in none of them; the constructor relies on that to report a missing
// package.
QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name), kSbin);
}

bool writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    // The count is compared in UTF-8 bytes, not characters: "é" is one QChar but two bytes. The
    // flush brings out an error that buffering would otherwise hide until the file closes.
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size() &&
           f.flush();
}

} // namespace

CupsPdfQueue::CupsPdfQueue()
{
    // The tests are ordered so that the server is started only when all it needs is there. start()
    // sets m_unavailable itself when it fails, and readPdfSettings() is then skipped, so the lists
    // of things to delete stay empty.
    if (geteuid() != 0)
        m_unavailable =
            QStringLiteral("the cups-pdf backend runs only for a cupsd started as root");
    else if (tool("cupsd").isEmpty() || tool("lpadmin").isEmpty() || tool("lpinfo").isEmpty() ||
             tool("lpstat").isEmpty())
        m_unavailable = QStringLiteral("cupsd, lpadmin, lpinfo or lpstat is missing "
                                       "(cups-daemon, cups-client)");
    else if (!QFileInfo::exists(kBackend))
        m_unavailable = QStringLiteral("the cups-pdf backend is missing (printer-driver-cups-pdf)");
    else if (!m_dir.isValid())
        m_unavailable = QStringLiteral("no temporary folder");
    else if (start())
        readPdfSettings();
}

bool CupsPdfQueue::start()
{
    const QString d = m_dir.path();
    // cupsd's filters and backends run as lp and pass through the folder.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                 QFileDevice::ExeOther);
    // These names must match the paths written to cups-files.conf below.
    for (const char* sub : {"root", "spool", "cache", "state", "tmp", "log"})
        QDir(d).mkdir(QString::fromLatin1(sub));
    // Qt's permission flags take one hex digit each for owner, user, group and other, so 0x7777
    // lets everyone read, write and enter, as jobs running as lp need for their temporary files.
    QFile::setPermissions(d + QStringLiteral("/tmp"), QFileDevice::Permissions(0x7777));
    m_socket = d + QStringLiteral("/cups.sock");
    const QString files = QStringLiteral("ServerRoot %1/root\nRequestRoot %1/spool\n"
                                         "CacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                                         "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                         "PageLog %1/log/page_log\nUser lp\nGroup lp\n"
                                         "SystemGroup root\nFileDevice No\n")
                              .arg(d);
    // The documents of the jobs are kept, to be read as the queue received them.
    const QString conf = QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                        "DefaultAuthType None\nPreserveJobFiles Yes\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n"
                                        "</Location>\n<Location /admin>\n  Order allow,deny\n"
                                        "  Allow all\n</Location>\n")
                             .arg(m_socket);
    if (!writeFile(d + QStringLiteral("/cups-files.conf"), files) ||
        !writeFile(d + QStringLiteral("/cupsd.conf"), conf)) {
        m_unavailable = QStringLiteral("cannot write cupsd's configuration");
        return false;
    }
    // libcups reads this variable, so CUPS calls made by this process, and by children it starts
    // later, reach the private server instead of the system's.
    qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so m_cupsd is the server itself and the destructor's
    // terminate() reaches it.
    m_cupsd.start(tool("cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                   QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    if (!m_cupsd.waitForStarted(10000)) {
        m_unavailable = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    QString status;
    // A started process does not yet answer on its socket, so lpstat is asked until it both
    // succeeds and says the scheduler is running. The time limit is checked between tries, and one
    // try may itself take as long as run() allows.
    while (!run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &status) ||
           !status.contains(QStringLiteral("is running"))) {
        if (m_cupsd.state() != QProcess::Running || waited.elapsed() > 10000) {
            QFile log(d + QStringLiteral("/log/error_log"));
            m_unavailable =
                QStringLiteral("cupsd did not start: ") +
                QString::fromLocal8Bit(m_cupsd.readAll()) +
                (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString());
            return false;
        }
        QThread::msleep(100);
    }
    QString models;
    if (!run(QStringLiteral("lpinfo"), {QStringLiteral("-m")}, &models)) {
        m_unavailable = QStringLiteral("lpinfo -m failed: ") + models;
        return false;
    }
    // Captures the first word of a line when it ends in CUPS-PDF_opt.ppd. From
    // "some/dir/CUPS-PDF_opt.ppd Generic" it takes "some/dir/CUPS-PDF_opt.ppd", the form lpadmin
    // -m expects. MultilineOption lets ^ match at each line of the list, not just at its start.
    static const QRegularExpression pdfModel(QStringLiteral("^(\\S*CUPS-PDF_opt\\.ppd)\\s"),
                                             QRegularExpression::MultilineOption);
    const auto model = pdfModel.match(models);
    if (!model.hasMatch()) {
        m_unavailable = QStringLiteral("cupsd offers no cups-pdf model");
        return false;
    }
    // pdftocairo keeps the text of the pages as text; Ghostscript's PostScript does not.
    QString said;
    // The place of -E matters: after -p it enables the queue and makes it accept jobs, while
    // before -p it would ask for an encrypted connection.
    const QStringList add{QStringLiteral("-p"),
                          QString::fromLatin1(Name),
                          QStringLiteral("-E"),
                          QStringLiteral("-v"),
                          QStringLiteral("cups-pdf:/"),
                          QStringLiteral("-m"),
                          model.captured(1),
                          QStringLiteral("-o"),
                          QStringLiteral("pdftops-renderer-default=pdftocairo")};
    if (!run(QStringLiteral("lpadmin"), add, &said)) {
        m_unavailable = QStringLiteral("lpadmin failed: ") + said;
        return false;
    }
    return true;
}

bool CupsPdfQueue::run(const QString& program, QStringList args, QString* output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Prepending twice puts -h first and the socket second: {"-r"} becomes -h, socket, -r.
    args.prepend(m_socket);
    args.prepend(QStringLiteral("-h"));
    p.start(tool(program.toLatin1().constData()), args);
    // This is also false when the program could not be started; the output then ends with
    // QProcess's error text, which callers put into m_unavailable.
    const bool done = p.waitForFinished(20000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll()) + (done ? QString() : p.errorString());
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void CupsPdfQueue::readPdfSettings()
{
    const passwd* user = getpwuid(geteuid());
    const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
    // cups-pdf's own defaults, where its configuration says nothing.
    m_out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QString logDir = QStringLiteral("/var/log/cups");
    m_spool = QStringLiteral("/var/spool/cups-pdf/SPOOL");
    QFile conf(kPdfConf);
    if (conf.open(QIODevice::ReadOnly)) {
        // The key ends at the first space and the rest is the value; for a repeated key the last
        // line wins. "Out ${HOME}/PDF" gives key "Out", and with home /root m_out ends up as
        // /root/PDF.
        for (const QString& raw : QString::fromLocal8Bit(conf.readAll()).split(u'\n')) {
            const QString line = raw.trimmed();
            const qsizetype gap = line.indexOf(u' ');
            if (line.startsWith(u'#') || gap < 0)
                continue;
            const QString key = line.left(gap), value = line.mid(gap + 1).trimmed();
            if (key == u"Out")
                m_out = value;
            else if (key == u"Log")
                logDir = value;
            else if (key == u"Spool")
                m_spool = value;
        }
    }
    m_out.replace(QStringLiteral("${HOME}"), home).replace(QStringLiteral("${USER}"), name);
    m_log = logDir + QStringLiteral("/cups-pdf-%1_log").arg(QString::fromLatin1(Name));
    // This must run before the first job: only what does not exist yet is noted for removal, so
    // folders and a log that were already there are kept.
    for (const QString& folder : {m_out, m_spool})
        if (!QFileInfo::exists(folder))
            m_made << folder;
    if (!QFileInfo::exists(m_log))
        m_logged << m_log;
}

// Waits until the queue has no unfinished job before looking, so that a PDF still being written is
// not returned. It looks at least once, even when ms is 0, and returns an empty string when time
// runs out.
QString CupsPdfQueue::output(const QString& title, int ms)
{
    QElapsedTimer waited;
    waited.start();
    do {
        QString pending;
        if (run(QStringLiteral("lpstat"),
                {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"),
                 QString::fromLatin1(Name)},
                &pending) &&
            pending.trimmed().isEmpty()) {
            // QDir matches name filters without regard to case by default, so "Report" finds both
            // report.pdf and Report.pdf. Wildcard characters in the title act as wildcards, and of
            // several matches the first by name is taken.
            const QStringList found = QDir(m_out).entryList(
                {QStringLiteral("*%1*.pdf").arg(title.toLower())}, QDir::Files);
            if (!found.isEmpty()) {
                m_written << QDir(m_out).filePath(found.first());
                return m_written.last();
            }
        }
        QThread::msleep(200);
    } while (waited.elapsed() < ms);
    return QString();
}

QString CupsPdfQueue::lastDocument() const
{
    // cupsd names job documents d, then the zero-padded job number, then the document number, so
    // name order is job order: d00002-001 comes after d00001-001. PreserveJobFiles keeps them
    // there after the job is done.
    const QStringList documents = QDir(m_dir.filePath(QStringLiteral("spool")))
                                      .entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name);
    return documents.isEmpty() ? QString()
                               : m_dir.filePath(QStringLiteral("spool/") + documents.last());
}

void CupsPdfQueue::removeLeftovers()
{
    // In an output folder that existed before, only the PDFs that output() returned are deleted.
    for (const QString& file : m_written + m_logged)
        QFile::remove(file);
    // A folder made for these jobs goes whole, with any file a job left under another name.
    for (const QString& folder : m_made)
        QDir(folder).removeRecursively();
}

CupsPdfQueue::~CupsPdfQueue()
{
    // cupsd has to end before the cleanup, or a job still running could write into the folders
    // being removed. It gets ten seconds to stop by itself before it is killed.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }
    removeLeftovers();
}

} // namespace qb::test
