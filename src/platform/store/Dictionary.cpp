/*
 * Keeps the files of a catalogue as databases attached to one SQLite connection, whose own main
 * database is a scratch file, and reads and changes their records by label. open() attaches a file
 * with its related files and checks or creates its table. Single reads and pages go through
 * retried(), which can attach a replaced file again; changes run inside a Transaction, which takes
 * a write lock per file before SQLite's own. m_files counts users by label and m_attached by path,
 * so labels can share an attachment. Cached statements must be dropped before their schema is
 * detached.
 */
#include "platform/store/Dictionary.h"

#include "platform/Text.h"

#include "platform/store/Collation.h"

#include "platform/DiskFull.h"
#include "platform/store/SharedFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include <cerrno>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace qb {

namespace {

// The time one begin() may spend on all its locks together, and the time claim() waits when the
// transaction holds no lock yet. begin() also puts m_busyLimitMs back to it afterwards.
constexpr int kLockWaitMs = 10000;
constexpr const char* kScratchPrefix = "qb09-scratch-";
// Used twice and has to agree: connect() sets it as SQLite's own limit, and attach() refuses a
// further file at the same number with a readable message. sqlite3_limit cannot raise the limit
// above the one SQLite was built with.
constexpr int kMaxAttached = 10;
// Per attached file: a page cache that holds the keys of a million recipients (60 MB).
constexpr int kCacheKiB = 64 * 1024;
// How often a reader looks whether another file was put in place of one it reads.
constexpr qint64 kIdentityCheckMs = 500;

QString writtenElsewhere(const QString& path)
{
    return QStringLiteral("Another copy of the program is writing %1")
        .arg(QDir::toNativeSeparators(path));
}

// Quotes without doubling a quote inside the name, so names must not contain one. dropStatements()
// searches the statement text for a schema in exactly this quoted form.
std::string ident(const std::string& identifier)
{
    return '"' + identifier + '"';
}

// The order is that of t.fields, and rowOf() and the INSERT bindings count on it: field i is
// always the i-th column of this list.
std::string columnList(const TableInfo& t)
{
    std::string s;
    for (const auto& f : t.fields) {
        if (!s.empty())
            s += ',';
        s += ident(f.name);
    }
    return s;
}

// The columns of a key's index: its fields and, for a covering key, every other field after them.
// A unique key is widened only when it holds the auto-numbered field, which keeps it unique alone.
std::vector<int> indexColumns(const TableInfo& t, const KeyInfo& k)
{
    // The key's own fields stay in front, so the index still sorts by the key. With four fields, a
    // covering key on field 2 that is not unique becomes 2, 0, 1, 3. prepareSchema() compares this
    // length with the index in the file to find one that must be rebuilt.
    std::vector<int> columns = k.fields;
    const bool widen =
        k.covering() && (!k.unique() || std::find(columns.begin(), columns.end(),
                                                  t.autoNumberField()) != columns.end());
    if (widen)
        for (int f = 0; f < static_cast<int>(t.fields.size()); ++f)
            if (std::find(columns.begin(), columns.end(), f) == columns.end())
                columns.push_back(f);
    return columns;
}

// The rowid is an auto-numbered primary key column when the layout has one.
bool rowidIsField(const TableInfo& t, int field)
{
    // Only a key of exactly one field qualifies, because SQLite makes a column an alias of the
    // rowid only when it is the sole INTEGER PRIMARY KEY.
    const KeyInfo* pk = t.primaryKey();
    return pk && pk->autoNumber() && pk->fields.size() == 1 && pk->fields.front() == field;
}

QString uriFor(const QString& path, const char* mode)
{
    // The path is fully encoded because a '?' or '#' in a file name would otherwise end the path
    // part of the URI. The mode is "ro", "rw" or "rwc"; only the last lets SQLite create the file.
    QUrl url = QUrl::fromLocalFile(path);
    return QStringLiteral("%1?mode=%2").arg(url.toString(QUrl::FullyEncoded), QLatin1String(mode));
}

// The row a statement of "SELECT rowid, <every field>" stands on.
Row rowOf(const Statement& s, const TableInfo& t)
{
    // Column 0 is the rowid, so field c is read from column c + 1. The select list must therefore
    // be "rowid," followed by columnList().
    Row row;
    row.rowid = s.columnInt(0);
    row.values.reserve(t.fields.size());
    for (size_t c = 0; c < t.fields.size(); ++c)
        row.values.push_back(s.column(static_cast<int>(c + 1), t.fields[c].isText()));
    return row;
}

// Whether `path` is known to be absent: its folder can be searched and holds no such file. A file
// on a folder that is away, or that this user may not search, is not known to be absent.
bool knownAbsent(const QString& path)
{
    struct stat st = {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) == 0 || errno != ENOENT)
        return false;
    // ENOENT also comes back when the folder itself is missing, for instance when its disk is not
    // mounted. The folder must therefore be there as a directory and be searchable before the file
    // counts as absent.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(folder.constData(), X_OK) == 0;
}

// The super-journal that the journal at `path` names, read as SQLite reads it: the name, its
// length, checksum and the journal magic at the journal's end. Empty when the journal names none
// or is absent; `unknown` when it exists but cannot be read, or may exist where it cannot be seen.
QString superJournalOf(const QString& path, bool& unknown)
{
    // The name stands right before the last 16 bytes of the journal, which are its length (4
    // bytes), its checksum (4 bytes) and the magic (8 bytes), with both numbers stored high byte
    // first.
    unknown = false;
    QFile j(path);
    if (!j.exists()) {
        unknown = !knownAbsent(path);
        return {};
    }
    if (!j.open(QIODevice::ReadOnly)) {
        unknown = true;
        return {};
    }
    static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    const qint64 size = j.size();
    if (size < 16 || !j.seek(size - 16))
        return {};
    const QByteArray tail = j.read(16);
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, kMagic, 8) != 0)
        return {};
    const auto be32 = [&](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(tail[at + i]);
        return v;
    };
    const std::uint32_t len = be32(0);
    std::uint32_t sum = be32(4);
    // Bounds the length before anything is read with it. In a journal of 100 bytes a length of 60
    // puts the name at offset 100 - 16 - 60 = 24; a length above 84 cannot fit and means that no
    // name is recorded.
    if (len == 0 || len > size - 16 || !j.seek(size - 16 - len))
        return {};
    const QByteArray name = j.read(len);
    if (name.size() != static_cast<qsizetype>(len)) {
        unknown = true;
        return {};
    }
    // The checksum is the sum of the name's bytes, so taking each byte off must end at 0. For the
    // name "ab" the stored sum is 97 + 98 = 195, and 195 - 97 - 98 = 0. The unsigned arithmetic
    // wraps, so an overflow does no harm to the comparison.
    for (const char c : name)
        sum -= static_cast<std::uint32_t>(static_cast<int>(c));
    return sum == 0 ? QString::fromUtf8(name) : QString();
}

// Whether the journal at `path` points to the super-journal `super`. A journal that cannot be
// read, or may exist where this copy cannot see it, counts as pointing to it.
bool journalPointsTo(const QString& path, const QString& super)
{
    bool unknown = false;
    const QString named = superJournalOf(path, unknown);
    // The two names are compared as text, so `super` must be spelled as SQLite wrote it into the
    // journal. That is why connect() works in the folder given by canonicalFolder().
    return unknown || named == super;
}

// Whether a super-journal is still needed: a journal it lists, other than the dead copy's own
// scratch journal (`scratchJournal`, removed with it), points to it; that journal's recovery
// reads it to learn that its commit did not finish. Unreadable counts as needed.
bool superJournalInUse(const QString& path, const QString& scratchJournal)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray names = f.readAll();
    // A super-journal is a list of journal names, each ended by a zero byte, so the split leaves
    // an empty last piece that must be skipped.
    for (const QByteArray& name : names.split('\0'))
        if (!name.isEmpty() && QString::fromUtf8(name) != scratchJournal &&
            journalPointsTo(QString::fromUtf8(name), path))
            return true;
    return false;
}

// Removes the scratch databases of copies that are gone, which a kill leaves behind. A copy
// holds its lock file locked for its life; the kernel (or the file server) frees the lock when
// the process dies. A lock this user cannot open or test belongs to a copy taken as running.
void removeOrphanScratch(const QDir& folder)
{
    // The search goes by lock files, so a scratch database is found only as long as its lock file
    // is there. The steps below depend on that order.
    const QStringList locks = folder.entryList(
        {QString::fromLatin1(kScratchPrefix) + QStringLiteral("*.lock")}, QDir::Files);
    for (const QString& lockName : locks) {
        const QString lockPath = folder.filePath(lockName);
        QFile lock(lockPath);
        // The owner holds an exclusive lock, so a shared one is refused at once while it runs. A
        // shared lock needs only read access, which lets the copies of other users make the same
        // test.
        if (!lock.open(QIODevice::ReadOnly) || flock(lock.handle(), LOCK_SH | LOCK_NB) != 0)
            continue; // its owner runs
        // Takes off the 5 characters of ".lock"; the database has the same name with ".db", as
        // connect() made it.
        const QString db = lockPath.chopped(5) + QStringLiteral(".db");
        bool keep = false;
        const QStringList supers =
            folder.entryList({QFileInfo(db).fileName() + QStringLiteral("-mj*")}, QDir::Files);
        // SQLite names a super-journal after the main database with "-mj" and more behind it. Each
        // is judged by itself: those no longer needed go now, and a single one still needed keeps
        // the scratch files as well.
        for (const QString& s : supers) {
            if (superJournalInUse(folder.filePath(s), db + QStringLiteral("-journal")))
                keep = true;
            else
                QFile::remove(folder.filePath(s));
        }
        if (keep)
            continue; // looked at again at a later start, once SQLite has recovered the files
        // The lock file goes last. If this is interrupted before that, the next start still finds
        // the lock file and finishes the work.
        QFile::remove(db);
        QFile::remove(db + QStringLiteral("-journal"));
        QFile::remove(lockPath);
    }
}

// A folder under the name SQLite gives the super-journal's entries: a full path without links.
QString canonicalFolder(const QString& folder)
{
    const QDir given(folder.isEmpty() ? QDir::currentPath() : folder);
    // canonicalPath() is empty for a folder that does not exist; the absolute path is given then,
    // and connect() refuses it by its own exists() test. An empty name stands for the current
    // folder.
    const QString canonical = given.canonicalPath();
    return canonical.isEmpty() ? given.absolutePath() : canonical;
}

// This machine's name as it may stand in a file name.
QString hostTag()
{
    // Only ASCII letters and digits, '-' and '.' stay, so that "büro 1" becomes "b_ro_1". The cut
    // to 40 characters leaves room for the rest of the scratch file's name.
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'.')
            c = u'_';
    return host.isEmpty() ? QStringLiteral("host") : host.left(40);
}

// The folders of `paths` whose disk has no room left, or all of them when none is seen full.
QString fullFolders(const std::set<QString>& folders)
{
    QStringList full, all;
    for (const QString& folder : folders) {
        all << QDir::toNativeSeparators(folder);
        if (folderHasNoRoom(folder))
            full << QDir::toNativeSeparators(folder);
    }
    return (full.isEmpty() ? all : full).join(QStringLiteral(", "));
}

} // namespace

Dictionary::Dictionary(const Catalogue& catalogue, MessageSink& sink, const QString& workFolder,
                       const QString& sharedFolder)
    : m_catalogue(catalogue), m_sink(sink), m_workFolder(workFolder), m_sharedFolder(sharedFolder)
{
    // Started before anything is attached, because noteIdentity() and reopenIfReplaced() measure
    // the age of their checks with it.
    m_clock.start();
    // The shared folder comes first, so that the records of commits lie where other copies can
    // reach them. The work folder is the fallback, and openFile() tries to move from there to the
    // shared folder later.
    if (!m_sharedFolder.isEmpty() && connect(m_sharedFolder))
        return;
    if (!connect(m_workFolder))
        report(Msg::OpenError, QStringLiteral("Dictionary"),
               m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                    : QStringLiteral("No scratch file in %1")
                          .arg(QDir::toNativeSeparators(canonicalFolder(m_workFolder))));
}

bool Dictionary::connect(const QString& given)
{
    // The old connection is given up before the new folder is tried, so a false return leaves no
    // connection at all. A caller that wants the former one back has to connect to its folder
    // again, as openFile() does.
    disconnect();
    const QDir folder(canonicalFolder(given));
    if (!folder.exists())
        return false;
    removeOrphanScratch(folder);
    // The lock is taken before the database exists, so a cleaner never takes a live one for
    // a dead one; a lock file removed before it was locked is made again. Other users' copies
    // must be able to test it.
    auto lock = std::make_unique<QTemporaryFile>(folder.filePath(
        QString::fromLatin1(kScratchPrefix) + QStringLiteral("%1-%2-XXXXXX.lock")
                                                  .arg(hostTag())
                                                  .arg(QCoreApplication::applicationPid())));
    // The lock file must outlive this local object: disconnect() removes it by name, and after a
    // kill it stays behind so that another copy can find the scratch files it stands for.
    lock->setAutoRemove(false);
    QString mainPath;
    for (int attempt = 0; attempt < 3 && mainPath.isEmpty(); ++attempt) {
        if (!lock->open())
            break;
        // A cleaner may remove the file between open() and flock(). The lock on the removed file
        // would still succeed but be invisible to others, so the name is looked up again after
        // locking.
        if (flock(lock->handle(), LOCK_EX | LOCK_NB) == 0 && QFileInfo::exists(lock->fileName()))
            mainPath = lock->fileName().chopped(5) + QStringLiteral(".db");
        else
            lock->close();
    }
    if (mainPath.isEmpty())
        return false;
    shareNewFile(lock->fileName());
    const QByteArray path = mainPath.toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                            SQLITE_OPEN_NOMUTEX,
                        sharedVfsName()) != SQLITE_OK ||
        sqlite3_exec(m_db, "PRAGMA main.user_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle, so it is closed in either case. Both scratch
        // files are removed, and m_lock and m_mainPath stay empty, as disconnect() expects when
        // there is no connection.
        sqlite3_close(m_db);
        m_db = nullptr;
        QFile::remove(mainPath);
        QFile::remove(lock->fileName());
        return false;
    }
    // From here on the lock and the path belong together: m_mainPath is not empty exactly while
    // m_lock holds the file, and disconnect() uses m_lock on the strength of that.
    m_lock = std::move(lock);
    m_mainPath = mainPath;
    // Result codes now carry detail in their upper bits. That is why comparisons elsewhere in this
    // code mask them with 0xff before testing for codes such as SQLITE_BUSY or SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_handler(m_db, &Dictionary::busyWait, this);
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, kMaxAttached);
    registerCollations(m_db);
    return true;
}

void Dictionary::disconnect()
{
    // Statements are finalised before their connection is closed. Pointers taken from statement()
    // are invalid after this.
    m_statements.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    // The files are removed while the lock is still held, and m_lock is let go last, so no cleaner
    // works on the same files at the same time.
    if (!m_mainPath.isEmpty()) {
        QFile::remove(m_mainPath);
        QFile::remove(m_lock->fileName());
    }
    m_mainPath.clear();
    m_lock.reset();
}

int Dictionary::busyWait(void* self, int tries)
{
    // SQLite's own wait sleeps ever longer, up to 100 ms a try: a reader then keeps missing the
    // moments between the commits of a copy that writes without pause, and waits for seconds.
    // Short sleeps take the first free moment, as the write turns do.
    auto* d = static_cast<Dictionary*>(self);
    if (tries == 0)
        d->m_busyClock.start();
    // Returning 0 makes the waiting call fail with SQLITE_BUSY. The limit is a field because
    // begin() lowers it to what is left of its own time. The first 50 tries sleep 200 microseconds
    // each, about 10 ms in all, and later ones a millisecond.
    if (d->m_busyClock.elapsed() >= d->m_busyLimitMs)
        return 0;
    ::usleep(tries < 50 ? 200 : 1000);
    return 1;
}

Dictionary::~Dictionary()
{
    disconnect();
}

QString Dictionary::scratchFolder() const
{
    return m_mainPath.isEmpty() ? QString() : QFileInfo(m_mainPath).absolutePath();
}

QString Dictionary::sqliteError() const
{
    if (!m_db)
        return QStringLiteral("no connection");
    const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
    if ((sqlite3_extended_errcode(m_db) & 0xff) != SQLITE_FULL)
        return text;
    // SQLite does not say which file met the full disk: the folders it writes are named.
    std::set<QString> folders{scratchFolder()};
    // A commit over several files also writes a super-journal beside the main database, so the
    // scratch folder is in the set from the start. Read-only files are never the ones that need
    // room.
    for (const auto& [path, a] : m_attached)
        if (!a.readOnly)
            folders.insert(QFileInfo(path).absolutePath());
    return QStringLiteral("The disk is full: no room is left in %1 (%2)")
        .arg(fullFolders(folders), text);
}

void Dictionary::report(int message, const QString& file, const QString& errorText,
                        const QString& messageText, const QString& key)
{
    // m_error is set before anything is shown, and retried() tells success from failure by its
    // message number being 0. The same error can therefore be read by the caller whether or not
    // its message is held back.
    m_error = StoreError{message, file, errorText};
    MessageArgs args;
    args.file = file;
    args.errorText = errorText;
    args.message = messageText;
    args.key = key;
    args.procedure = m_procedure;
    m_messages.report(message, args);
}

Answer Dictionary::TurnSafeSink::report(int id, const MessageArgs& args)
{
    // A question needs its answer at once and goes straight to the real sink. Everything else
    // waits in m_held while a transaction is open; an unknown id has no definition and counts as
    // no question.
    const MessageDef* def = MessageCatalogue::find(id);
    const bool asks = def && def->level == MessageLevel::Question;
    return m_d.m_transactionDepth > 0 && !asks ? m_held.report(id, args)
                                               : m_d.m_sink.report(id, args);
}

Answer Dictionary::TurnSafeSink::show(const OwnMessage& message)
{
    // Only a message with nothing but an OK button can wait, since its answer decides nothing.
    // Other button sets go through even inside a transaction.
    return m_d.m_transactionDepth > 0 && message.buttons == MessageButtons::Ok
               ? m_held.show(message)
               : m_d.m_sink.show(message);
}

void Dictionary::TurnSafeSink::release()
{
    // Called at the end of every Transaction, after the depth has gone down. Inner ones find a
    // depth above 0 and show nothing, so held messages appear once the outermost one has ended and
    // its locks are free.
    if (m_d.m_transactionDepth == 0)
        HeldSink::showOn(m_d.m_sink, m_held.take());
}

void Dictionary::fail(int message, const QString& file, const QString& errorText, bool quiet)
{
    // The quiet form only records the error. retried() relies on it: it may read twice and then
    // reports at most one failure.
    if (quiet)
        m_error = StoreError{message, file, errorText};
    else
        report(message, file, errorText);
}

Dictionary::OpenFile* Dictionary::inUse(const QString& label, bool quiet)
{
    // An entry without users counts as not open, which matters while openFile() is still filling
    // it in. A null result has already been recorded or reported as FileUsage, so callers just
    // return.
    const auto it = m_files.find(label);
    if (it != m_files.end() && it->second.users > 0)
        return &it->second;
    fail(Msg::FileUsage, label, QString(), quiet);
    return nullptr;
}

bool Dictionary::exec(const std::string& sql)
{
    // Reports nothing itself. Callers that care take the text from sqliteError() before the next
    // call on the connection replaces it.
    if (!m_db)
        return false;
    return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement* Dictionary::statement(const std::string& sql)
{
    // The SQL text is the cache key, so equal text always gives the same statement object and it
    // must not be used for two things at once. The pointer belongs to m_statements and lasts until
    // dropStatements() or disconnect(). A statement that does not prepare is not kept, so the next
    // call tries again.
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto s = std::make_unique<Statement>(m_db, sql);
        if (!s->ok())
            return nullptr;
        it = m_statements.emplace(sql, std::move(s)).first;
    }
    return it->second.get();
}

const TableInfo& Dictionary::tableOf(const QString& label) const
{
    // The label must be declared in the catalogue with a table; nothing is checked here.
    return *m_catalogue.file(label)->table;
}

std::string Dictionary::qualified(const QString& label) const
{
    // For a file that is not open the name points into the scratch database. This code creates no
    // tables there, so a statement made with it fails to prepare and the caller's error path runs.
    const auto it = m_files.find(label);
    if (it != m_files.end() && it->second.users > 0)
        return it->second.qualified;
    return ident("main") + '.' + ident(tableOf(label).table);
}

QString Dictionary::name(const QString& variable) const
{
    const auto it = m_names.find(variable);
    return it == m_names.end() ? QString() : it->second;
}

bool Dictionary::isOpen(const QString& label) const
{
    const auto it = m_files.find(label);
    return it != m_files.end() && it->second.users > 0;
}

bool Dictionary::isReadOnly(const QString& label) const
{
    const auto it = m_files.find(label);
    return it != m_files.end() && it->second.readOnly;
}

// --- opening ---------------------------------------------------------------------------------

bool Dictionary::open(const QString& label)
{
    // All or nothing: the file and everything reachable from it through relations is opened, or
    // what was opened is closed again in reverse order. If A is related to B and B to C, open("A")
    // opens A, B and C.
    std::set<QString> seen;
    std::vector<QString> opened;
    bool ok = true;
    openRelated(label, seen, opened, ok);
    if (!ok) {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            closeFile(*it);
        return false;
    }
    // The list is stacked per label, so each close() undoes one open(), and just the files which
    // that call counted.
    m_openedWith[label].push_back(std::move(opened));
    return true;
}

void Dictionary::openRelated(const QString& label, std::set<QString>& seen,
                             std::vector<QString>& opened, bool& ok)
{
    // Relations are followed in both directions, so without `seen` a pair of related files would
    // call each other forever. Once `ok` is false the remaining branches return at once.
    if (!ok || !seen.insert(label).second)
        return;
    if (!openFile(label)) {
        ok = false;
        return;
    }
    opened.push_back(label);
    for (const QString& other : m_catalogue.related(label))
        openRelated(other, seen, opened, ok);
}

void Dictionary::close(const QString& label)
{
    auto it = m_openedWith.find(label);
    if (it == m_openedWith.end() || it->second.empty())
        return;
    // Takes the list of the latest open() of this label. A close() without a matching open() has
    // returned above, so it cannot take away another user's count.
    const std::vector<QString> opened = std::move(it->second.back());
    it->second.pop_back();
    for (auto f = opened.rbegin(); f != opened.rend(); ++f)
        closeFile(*f);
}

bool Dictionary::openFile(const QString& label)
{
    const FileSpec* spec = m_catalogue.file(label);
    if (!spec) {
        report(Msg::OpenError, label, QStringLiteral("the file is not declared"));
        return false;
    }
    // A flat file is read and written by the flat-file classes, never attached as a database.
    if (spec->kind != FileKind::Indexed) {
        report(Msg::OpenError, label, QStringLiteral("not an indexed file"));
        return false;
    }
    // Creates the entry when the label is new, with no users until the end of this function. Each
    // failure below erases it again, so that no half-filled entry stays in m_files.
    OpenFile& f = m_files[label];
    if (f.users > 0) {
        ++f.users;
        return true;
    }
    // A connection made where the data files are not (their folder was away, or not yet named)
    // moves there while it has nothing open, so that its commits' recovery is seen by every copy.
    if (m_attached.empty() && !m_sharedFolder.isEmpty() &&
        scratchFolder() != canonicalFolder(m_sharedFolder) && QDir(m_sharedFolder).exists()) {
        // connect() drops the present connection first, so the folder to return to is read before
        // the move. If the fallback fails too, m_db is null and the open is refused just below.
        const QString fallback = m_db ? scratchFolder() : m_workFolder;
        if (!connect(m_sharedFolder))
            connect(fallback);
    }
    if (!m_db) {
        m_files.erase(label);
        report(Msg::OpenError, label, QStringLiteral("no database connection"));
        return false;
    }
    if (!attach(*spec, f)) {
        m_files.erase(label);
        return false;
    }
    // Set only after attach() has filled in the schema, table and columns, since a count above 0
    // is what lets the other methods use them.
    f.users = 1;
    return true;
}

void Dictionary::closeFile(const QString& label)
{
    auto it = m_files.find(label);
    if (it == m_files.end() || it->second.users == 0)
        return;
    if (--it->second.users == 0) {
        // The path is copied because erase() destroys the entry that holds it. The entry goes
        // before detach() finalises statements, so its cached statement pointers are never used
        // again.
        const QString path = it->second.path;
        m_files.erase(it);
        detach(path);
    }
}

bool Dictionary::attach(const FileSpec& spec, OpenFile& f)
{
    const QString named = spec.path ? spec.path(m_names) : QString();
    if (named.isEmpty()) {
        report(Msg::OpenError, spec.label, QStringLiteral("The file has no name"));
        return false;
    }
    // Under its canonical path, so that handles through a link or ".." share one attachment;
    // the folder's, as the file itself may not exist yet.
    const QFileInfo info(named);
    // canonicalFilePath() is empty for a missing file. In that case the folder is resolved and the
    // file name added, and if the folder is missing as well the plain absolute path is used.
    QString path = info.exists() ? info.canonicalFilePath() : QString();
    if (path.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        path = folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
    }
    f.path = path;
    auto existing = m_attached.find(path);
    if (existing != m_attached.end()) {
        // A second handle on the same physical file shares its attachment.
        ++existing->second.users;
        // The read-only state is that of the existing attachment, not of this spec: two labels on
        // one path share one schema, and SQLite opened it in one mode. Only the table and its
        // columns are the label's own.
        f.schema = existing->second.schema;
        f.readOnly = existing->second.readOnly;
        f.table = spec.table;
        f.qualified = ident(f.schema) + '.' + ident(spec.table->table);
        f.columns = columnList(*spec.table);
        return true;
    }
    // Noted before ATTACH, which may create the file. It later decides between a create and an
    // open error, and whether a file whose setup failed may be deleted.
    const bool existed = QFileInfo::exists(path);
    if (!existed && (!spec.create || spec.readOnly)) {
        report(Msg::OpenError, spec.label,
               QStringLiteral("File not found (%1)").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (static_cast<int>(m_attached.size()) >= kMaxAttached) {
        report(Msg::OpenError, spec.label,
               QStringLiteral("Too many files open in one window (%1)").arg(kMaxAttached));
        return false;
    }
    // SQLite takes a commit whose record it cannot see for a finished one and keeps what half of
    // it reached the file: such a file waits for a copy that can see the record.
    if (existed) {
        bool unknown = false;
        const QString super = superJournalOf(path + QStringLiteral("-journal"), unknown);
        // Three cases pass: no record is named, the record is there for SQLite to read, or it is
        // known to be gone, which means that the commit finished. Only a record that may exist out
        // of sight stops the open.
        if (!super.isEmpty() && !QFileInfo::exists(super) && !knownAbsent(super)) {
            report(Msg::OpenError, spec.label,
                   QStringLiteral("A commit of another copy was cut short, and its record in %1 "
                                  "cannot be reached from here. Open the file from a copy that "
                                  "can reach that folder, so that it is recovered (%2)")
                       .arg(QDir::toNativeSeparators(QFileInfo(super).absolutePath()),
                            QDir::toNativeSeparators(path)));
            return false;
        }
    }
    // The number only goes up, even when an attach fails, so a schema name is never given to a
    // second file and old statement text cannot match a new attachment.
    const std::string schema = "f" + std::to_string(m_nextSchema++);
    const char* mode = spec.readOnly ? "ro" : (spec.create ? "rwc" : "rw");
    const QString why = attachAs(path, schema, mode);
    if (!why.isEmpty()) {
        report(existed ? Msg::OpenError : Msg::CreateError, spec.label,
               QStringLiteral("%1 (%2)").arg(why, QDir::toNativeSeparators(path)));
        return false;
    }
    f.schema = schema;
    f.readOnly = spec.readOnly;
    f.table = spec.table;
    f.qualified = ident(schema) + '.' + ident(spec.table->table);
    f.columns = columnList(*spec.table);
    Attachment& a = m_attached[path];
    // Registered before prepareSchema(), because the failure path below undoes the attachment
    // through detach(), which looks it up by path. The address of the spec is kept for reopen(),
    // so the catalogue entry must stay in place while the file is attached.
    a = Attachment{schema, 1, spec.readOnly, true, &spec, 0, 0, 0};
    noteIdentity(a, path);
    // SQLite quietly opens a file read-only when the user may not write it. The open goes on in
    // that state after the message, and both the label's entry and the attachment are marked, so
    // later labels on the same path see it too.
    if (!spec.readOnly && sqlite3_db_readonly(m_db, schema.c_str()) == 1) {
        f.readOnly = true;
        a.readOnly = true;
        report(Msg::AccessDenied, spec.label, QString());
    }
    if (!prepareSchema(spec, f, existed, true)) {
        detach(path);
        // Only a file that this call brought into being is deleted; one that existed before is
        // left untouched whatever the check found.
        if (!existed)
            QFile::remove(path);
        return false;
    }
    return true;
}

QString Dictionary::attachAs(const QString& path, const std::string& schema, const char* mode)
{
    // Used for the first attach and by reopen(), because the settings below belong to the
    // attachment and are lost with it. A negative cache_size counts in KiB, so -65536 asks for 64
    // MiB. Returns the reason, or an empty text on success.
    Statement att(m_db, "ATTACH DATABASE ? AS " + ident(schema));
    att.bind(1, uriFor(path, mode));
    if (att.step() != SQLITE_DONE)
        return sqliteError();
    // Pages of a large file stay cached, so a page of a list costs the same in a file of a
    // million records as in one of a thousand. No memory map: a file replaced or cut short
    // under a map kills the process that reads it.
    exec("PRAGMA " + ident(schema) + ".cache_size=" + std::to_string(-kCacheKiB));
    exec("PRAGMA " + ident(schema) + ".mmap_size=0");
    // A rollback journal, which a commit across files needs to stay atomic; WAL does not join a
    // super-journal.
    exec("PRAGMA " + ident(schema) + ".journal_mode=DELETE");
    return {};
}

void Dictionary::noteIdentity(Attachment& a, const QString& path)
{
    struct stat st = {};
    // When the file cannot be looked at, the old device and inode stay, so the next check sees a
    // difference and attaches again.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        a.device = st.st_dev;
        a.inode = st.st_ino;
    }
    a.checkedAt = m_clock.elapsed();
}

bool Dictionary::reopenIfReplaced(const QString& path, qint64 maxAgeMs)
{
    // Inside a transaction the file is left as it is: the transaction's locks and statements
    // belong to the present attachment, which cannot be exchanged beneath them.
    const auto it = m_attached.find(path);
    if (it == m_attached.end() || m_transactionDepth > 0)
        return true;
    Attachment& a = it->second;
    // A file whose last reattachment failed skips the age test and is tried again at each call.
    if (a.attached && m_clock.elapsed() - a.checkedAt < maxAgeMs)
        return true;
    struct stat st = {};
    // Renaming another file into place gives the path a new inode, which shows here. A file
    // changed in place keeps its inode and passes; retried() notices it when the read fails.
    const bool same = ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
                      st.st_dev == a.device && st.st_ino == a.inode;
    a.checkedAt = m_clock.elapsed();
    // A failure is the read's to report.
    return (same && a.attached) || reopen(path, true);
}

bool Dictionary::reopen(const QString& path, bool quiet)
{
    const auto it = m_attached.find(path);
    if (it == m_attached.end() || m_transactionDepth > 0)
        return false;
    Attachment& a = it->second;
    // Every statement on the old file goes with it, and is prepared again on the new one.
    dropStatements(a.schema);
    OpenFile* any = nullptr;
    for (auto& [label, f] : m_files)
        if (f.users > 0 && f.path == path) {
            // These pointers led to statements that dropStatements() has just destroyed. With null
            // in them, the next insert or read by rowid prepares its statement afresh.
            f.insert = f.byRowid = nullptr;
            any = &f;
        }
    if (a.attached)
        exec("DETACH DATABASE " + ident(a.schema));
    // Cleared before the new attempt, so that a failure leaves the file marked as away:
    // reopenIfReplaced() then tries again, and detach() leaves out the DETACH. The schema name
    // stays the same, which keeps each label's `qualified` valid.
    a.attached = false;
    // Never made anew: an emptied file is refused, not given an empty table.
    const QString why = attachAs(path, a.schema, a.readOnly ? "ro" : "rw");
    if (!why.isEmpty()) {
        fail(Msg::OpenError, a.spec->label,
             QStringLiteral("%1 (%2)").arg(why, QDir::toNativeSeparators(path)), quiet);
        return false;
    }
    a.attached = true;
    noteIdentity(a, path);
    // A failed check leaves the file open, so that a later read tries again.
    return !any || prepareSchema(*a.spec, *any, true, false, quiet);
}

// Decides whether the attached file may be used, and brings it up to its layout. An existing table
// must have the right year and every field; a missing one is created only where `mayCreate` allows
// it and the file is writable and holds no other tables. Missing or narrower indexes are then
// built. `existed` tells an emptied file from one that has just been created.
bool Dictionary::prepareSchema(const FileSpec& spec, OpenFile& f, bool existed, bool mayCreate,
                               bool quiet)
{
    const TableInfo& t = *spec.table;
    const std::string sch = ident(f.schema);
    // A refused file is named by its path: the label alone does not say which directory.
    const auto refuse = [&](const QString& why) {
        fail(Msg::OpenError, spec.label,
             QStringLiteral("%1 (%2)").arg(why, QDir::toNativeSeparators(f.path)), quiet);
        return false;
    };
    bool hasTable = false;
    bool otherTables = false;
    {
        // SQLite's own tables (sqlite_sequence) are not counted.
        Statement q(m_db, "SELECT coalesce(sum(name=?),0),count(*) FROM " + sch +
                              ".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
                              "ESCAPE '\\'");
        if (!q.ok())
            return refuse(sqliteError());
        q.bind(1, QString::fromStdString(t.table));
        const int rc = q.step();
        // A query of sums without grouping always gives one row, even over no tables, so anything
        // else is an error in reading the file.
        if (rc != SQLITE_ROW) {
            if (existed)
                return refuse(sqliteError());
            report(Msg::CreateError, spec.label, sqliteError());
            return false;
        }
        hasTable = q.columnInt(0) > 0;
        // The file's own table is taken off the count: one table that is ours gives 1 > 1, false;
        // one that is foreign gives 1 > 0, true.
        otherTables = q.columnInt(1) > (hasTable ? 1 : 0);
    }
    if (hasTable) {
        Statement v(m_db, "PRAGMA " + sch + ".user_version");
        const std::int64_t year = v.step() == SQLITE_ROW ? v.columnInt(0) : 0;
        // The year is kept in the database's user_version, written together with the table below.
        // A file made for another year is refused even when its fields would fit.
        if (year != t.year)
            return refuse(QStringLiteral("The file is made for %1, not %2").arg(year).arg(t.year));
        // Columns are looked for by name, so their order and further columns do not matter. Field
        // lists are always spelled out in this code for the same reason.
        std::set<std::string> columns;
        Statement info(m_db, "PRAGMA " + sch + ".table_info(" + ident(t.table) + ")");
        while (info.step() == SQLITE_ROW)
            columns.insert(info.columnText(1).toStdString());
        for (const auto& fld : t.fields)
            if (!columns.count(fld.name))
                return refuse(
                    QStringLiteral("Field %1 is missing").arg(QString::fromStdString(fld.name)));
    } else if (f.readOnly || otherTables || !mayCreate) {
        // Another program's database is never written into, even when the file is one that is
        // created when missing; nor is a file emptied under a copy that had it open.
        return refuse(
            QStringLiteral("The file holds no %1 records").arg(QString::fromStdString(t.table)));
    } else if (existed) {
        // An emptied file (cut to nothing, or replaced by an empty one) beside files whose
        // records belong with its own is damage to be restored from a backup: made anew, it
        // would lose them, and give new records the numbers that those records point to.
        const QString partner = partnerWithRecords(spec);
        if (!partner.isEmpty())
            return refuse(QStringLiteral("The file holds no %1 records, while %2 holds records "
                                         "that belong with them. Restore it from a backup")
                              .arg(QString::fromStdString(t.table), partner));
    }

    std::vector<std::string> missingKeys;
    // Keys made before their index held every field: rebuilt wider, without a message.
    std::vector<std::string> narrowKeys;
    for (const auto& k : t.keys) {
        // This key is the rowid itself, made with the table as INTEGER PRIMARY KEY, and has no
        // index that could be missing.
        if (k.primary() && k.autoNumber())
            continue;
        if (hasTable) {
            // An index that does not exist gives no rows and so a count of 0. If a covering key on
            // one field of a four-field table has an index of 1 column, indexColumns() wants 4,
            // and the key counts as narrow and not as missing.
            Statement q(m_db, "SELECT count(*) FROM pragma_index_info(?,?)");
            q.bind(1, QString::fromStdString(k.name));
            q.bind(2, QString::fromStdString(f.schema));
            const std::int64_t columns = q.step() == SQLITE_ROW ? q.columnInt(0) : 0;
            if (columns > 0 && columns < static_cast<std::int64_t>(indexColumns(t, k).size()))
                narrowKeys.push_back(k.name);
            if (columns > 0)
                continue;
        }
        missingKeys.push_back(k.name);
    }
    if (hasTable && missingKeys.empty() && (narrowKeys.empty() || f.readOnly))
        return true; // a read-only file is read through its narrower index
    // An index cannot be built in a read-only file, so the lack is reported and the file is used
    // as it is. SQLite then has to search and sort without it.
    if (f.readOnly) {
        report(Msg::InvalidKey, spec.label, QString());
        return true;
    }

    // Table, year and indexes are made in one transaction, user_version included, so another copy
    // never finds a table without its year.
    std::string ddl = "BEGIN;";
    if (!hasTable) {
        ddl += "CREATE TABLE " + sch + '.' + ident(t.table) + " (";
        for (size_t i = 0; i < t.fields.size(); ++i) {
            const FieldInfo& fld = t.fields[i];
            if (i)
                ddl += ',';
            ddl += ident(fld.name);
            // AUTOINCREMENT makes SQLite remember the highest number ever given, so the number of
            // a deleted record is not given out again; numberPastLinks() reads that memory. The
            // other columns are NOT NULL with '' or 0, the values which optionalCondition() takes
            // for "not filled in".
            if (rowidIsField(t, static_cast<int>(i)))
                ddl += " INTEGER PRIMARY KEY AUTOINCREMENT";
            else if (fld.isText())
                ddl += " TEXT NOT NULL DEFAULT '' COLLATE QBKEY";
            else
                ddl += " INTEGER NOT NULL DEFAULT 0";
        }
        ddl += ");";
        ddl += "PRAGMA " + sch + ".user_version=" + std::to_string(t.year) + ';';
    } else if (!missingKeys.empty()) {
        // Damaged or missing keys are reported and rebuilt.
        report(Msg::InvalidKey, spec.label, QString());
    }
    // Joined to missingKeys only after the message for damaged keys has been decided, which is how
    // widening an index stays silent.
    for (const std::string& name : narrowKeys) {
        ddl += "DROP INDEX " + sch + '.' + ident(name) + ';';
        missingKeys.push_back(name);
    }
    for (const auto& k : t.keys) {
        if (std::find(missingKeys.begin(), missingKeys.end(), k.name) == missingKeys.end())
            continue;
        // SQLite wants the schema in front of the index name and does not accept it after ON, so
        // the table is named without it.
        ddl += std::string("CREATE ") + (k.unique() ? "UNIQUE " : "") + "INDEX " + sch + '.' +
               ident(k.name) + " ON " + ident(t.table) + " (";
        const std::vector<int> columns = indexColumns(t, k);
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i)
                ddl += ',';
            ddl += ident(t.fields[columns[i]].name);
        }
        ddl += ')';
        // An optional key gets a partial index. Records that leave all its fields empty are not in
        // the index, so any number of them can exist even when the key is unique.
        const std::string cond = optionalCondition(t, k);
        if (!cond.empty())
            ddl += " WHERE " + cond;
        ddl += ';';
    }
    ddl += "COMMIT;";
    char* err = nullptr;
    if (sqlite3_exec(m_db, ddl.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString why = QString::fromUtf8(err ? err : "unknown error");
        sqlite3_free(err);
        // A failure in the middle leaves the BEGIN open, and later transactions could not start.
        // The message was copied first, since sqlite3_free() releases its text.
        exec("ROLLBACK");
        report(hasTable ? Msg::InvalidKey : Msg::CreateError, spec.label, why);
        return false;
    }
    return true;
}

void Dictionary::detach(const QString& path)
{
    // The last user takes the attachment away; the others only lower the count. Statements go
    // before DETACH, which SQLite refuses while one of them is in use.
    auto it = m_attached.find(path);
    if (it == m_attached.end() || --it->second.users > 0)
        return;
    dropStatements(it->second.schema);
    if (it->second.attached)
        exec("DETACH DATABASE " + ident(it->second.schema));
    m_attached.erase(it);
}

void Dictionary::dropStatements(const std::string& schema)
{
    // Statements on the schema must be finalised before it can be detached.
    const std::string prefix = ident(schema) + '.';
    // The text looked for is the quoted name with its point, so "f1". does not match "f12". A
    // statement that names two files is dropped with either of them.
    for (auto s = m_statements.begin(); s != m_statements.end();)
        s = s->first.find(prefix) != std::string::npos ? m_statements.erase(s) : std::next(s);
}

// --- transactions -----------------------------------------------------------------------------

WriteLock& Dictionary::writeLock(const QString& path)
{
    // There is one lock object for each path, created at first use and not removed in this code.
    // Each sits behind its own pointer, so the address that claim() keeps in OpenFile::turn stays
    // good when the map grows.
    auto& lock = m_writeLocks[path];
    if (!lock)
        lock = std::make_unique<WriteLock>(path);
    return *lock;
}

void Dictionary::releaseTurns()
{
    for (WriteLock* lock : m_turns)
        lock->unlock();
    m_turns.clear();
}

bool Dictionary::begin(const std::vector<QString>& labels)
{
    // In path order, the same in every copy, so that no two writers wait on each other. Only the
    // files written are locked: BEGIN IMMEDIATE would lock every attached file, and a connection
    // that waits for one file would then keep others from files it only reads.
    std::map<QString, std::string> files; // path -> qualified table
    // Labels that are not open or are read-only are passed over without an error. Two labels on
    // one path make one entry, so its lock is asked for once.
    for (const QString& label : labels) {
        const auto it = m_files.find(label);
        if (it != m_files.end() && it->second.users > 0 && !it->second.readOnly)
            files.emplace(it->second.path, it->second.qualified);
    }
    // A file put in place of one this copy had open is written as it now is, not through what
    // SQLite holds of the old one.
    for (const auto& [path, table] : files)
        reopenIfReplaced(path, 0);
    const QDeadlineTimer deadline(kLockWaitMs);
    QString why;
    for (;;) {
        why.clear();
        for (const auto& [path, table] : files) {
            WriteLock& lock = writeLock(path);
            if (!lock.lock(deadline)) {
                why = writtenElsewhere(path);
                break;
            }
            if (lock.held()) // not where no lock file can be made
                m_turns.push_back(&lock);
        }
        if (!why.isEmpty())
            break;
        // SQLite's own waiting gets only what the turns left over: after 4 seconds of waiting for
        // turns, 6 remain. The lower bound of 1 ms keeps the limit above zero.
        m_busyLimitMs = std::max<qint64>(1, deadline.remainingTime());
        // A plain BEGIN takes no lock yet. The transaction counts as begun from here, and `begun`
        // makes sure that a ROLLBACK is sent only if there is something to roll back.
        int rc = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        const bool begun = rc == SQLITE_OK;
        // A delete of nothing takes the file's write lock before anything is read: a read lock
        // that must become a write lock fails at once when another connection writes.
        for (auto it = files.begin(); rc == SQLITE_OK && it != files.end(); ++it) {
            Statement* s = statement("DELETE FROM " + it->second + " WHERE 0");
            if (!s) {
                rc = sqlite3_errcode(m_db);
                break;
            }
            StatementUse use(*s);
            rc = s->step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(m_db);
        }
        m_busyLimitMs = kLockWaitMs;
        if (rc == SQLITE_OK)
            return true;
        // The text is taken before ROLLBACK, which would replace the connection's last error.
        why = sqliteError();
        if (begun)
            exec("ROLLBACK");
        // Every turn is given back before the next try, so that a writer this one collided with
        // can finish.
        releaseTurns();
        // Another program's lock outlasted the wait, or was given up to avoid a deadlock: the
        // whole start is tried again while there is time.
        if ((rc & 0xff) != SQLITE_BUSY || deadline.hasExpired())
            break;
        ::usleep(1000);
    }
    releaseTurns();
    report(Msg::TransactionError, QStringLiteral("Dictionary"), why);
    return false;
}

bool Dictionary::claim(const QString& label, const OpenFile& f)
{
    // For writes to a file that the transaction did not name at its start. Outside a transaction
    // there is nothing to hold a turn for, and a read-only file needs none, so both pass. A turn
    // already held passes as well, which makes repeated calls cheap.
    if (m_transactionDepth == 0 || f.readOnly)
        return true;
    if (!f.turn)
        f.turn = &writeLock(f.path);
    WriteLock& lock = *f.turn;
    if (lock.held())
        return true;
    // Waiting while this transaction holds a lock (a read lock, or another file's turn) could
    // wait for a writer that waits for that lock: it is taken only if it is free.
    if (!lock.lock(QDeadlineTimer(holdsLocks() ? 0 : kLockWaitMs))) {
        report(Msg::TransactionError, label, writtenElsewhere(f.path));
        return false;
    }
    // lock() can succeed without the lock being held, where no lock file can be made. Such a lock
    // is not listed, and the write goes on with SQLite's locks alone.
    if (lock.held())
        m_turns.push_back(&lock);
    return true;
}

template <class T, class Write>
T Dictionary::inTransaction(const std::vector<QString>& writes, T failed, Write&& write)
{
    // Inside a transaction the write runs directly, without a savepoint. If it fails, what it had
    // done so far stays in the outer transaction, whose owner has to give that up.
    if (m_transactionDepth > 0)
        return write();
    Transaction tx(*this, writes);
    if (!tx.ok())
        return failed;
    // The `failed` value is what decides: insert() uses 0 because no record was made, while
    // insertFrom() and removeRange() use -1 so that 0 records still commits. On failure tx is left
    // uncommitted and its destructor rolls back.
    const T result = write();
    return result == failed || !tx.commit() ? failed : result;
}

void Dictionary::relatedWrites(const QString& label, bool deletes,
                               std::vector<QString>& labels) const
{
    // The list doubles as the record of visited files, so relations that lead back to a file end
    // the recursion. The first label is in the list even when it has no dependants.
    if (std::find(labels.begin(), labels.end(), label) != labels.end())
        return;
    labels.push_back(label);
    // A relation whose rule is to do nothing writes nothing, and so takes no turn.
    for (const RelationSpec* rel : m_catalogue.owned(label))
        if ((deletes ? rel->onDelete : rel->onUpdate) == Rule::Cascade)
            relatedWrites(rel->to, deletes, labels);
}

QString Dictionary::partnerWithRecords(const FileSpec& spec) const
{
    std::vector<QString> partners;
    for (const QString& other : m_catalogue.related(spec.label)) {
        const auto cascades = [](const RelationSpec* r) {
            return r->onDelete == Rule::Cascade || r->onUpdate == Rule::Cascade;
        };
        // Only relations in which a change or delete is passed on count as a tie, whichever of the
        // two files owns them. Files that are merely related say nothing about lost records.
        bool bound = false;
        for (const RelationSpec* r : m_catalogue.owned(spec.label))
            bound |= r->to == other && cascades(r);
        for (const RelationSpec* r : m_catalogue.owned(other))
            bound |= r->to == spec.label && cascades(r);
        if (bound)
            partners.push_back(other);
    }
    for (const QString& label : partners) {
        const FileSpec* other = m_catalogue.file(label);
        const QString path = other && other->path ? other->path(m_names) : QString();
        // QFileInfo gives size 0 for a missing file as well, so both missing and empty partners
        // are passed over.
        if (path.isEmpty() || QFileInfo(path).size() == 0)
            continue;
        // Read on a connection of its own, so that nothing of this one's files changes.
        sqlite3* peek = nullptr;
        const QByteArray uri = uriFor(QFileInfo(path).absoluteFilePath(), "ro").toUtf8();
        bool holds = false;
        if (sqlite3_open_v2(uri.constData(), &peek, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            sharedVfsName()) == SQLITE_OK) {
            registerCollations(peek);
            Statement q(peek, "SELECT 1 FROM " + ident(other->table->table) + " LIMIT 1");
            // A partner that cannot be opened or has no such table counts as holding no records;
            // it does not prevent the new table from being made.
            holds = q.ok() && q.step() == SQLITE_ROW;
        }
        sqlite3_close_v2(peek);
        if (holds)
            return QDir::toNativeSeparators(path);
    }
    return {};
}

bool Dictionary::holdsLocks() const
{
    if (!m_turns.empty())
        return true;
    // Asks SQLite about each attached file, since a read inside the transaction locks a file
    // without a turn. Files that are away are left out because sqlite3_txn_state() answers -1 for
    // an unknown schema, which would look like a lock.
    for (const auto& [path, a] : m_attached)
        if (a.attached && sqlite3_txn_state(m_db, a.schema.c_str()) != SQLITE_TXN_NONE)
            return true;
    return false;
}

Dictionary::Transaction::Transaction(Dictionary& d, const std::vector<QString>& writes) : m_d(d)
{
    // The depth goes up even when the start then fails, and the destructor takes it down again in
    // every case without a commit. Depth 1 is a real transaction; deeper ones are savepoints named
    // by depth, "sp2", "sp3" and so on.
    m_depth = ++m_d.m_transactionDepth;
    if (m_depth == 1) {
        m_ok = m_d.begin(writes);
        return;
    }
    const std::string sp = "sp" + std::to_string(m_depth);
    m_ok = m_d.exec("SAVEPOINT " + sp);
    if (!m_ok) {
        m_d.report(Msg::TransactionError, QStringLiteral("Dictionary"), m_d.sqliteError());
        return;
    }
    // The outer transaction may not have named these files, so their turns are claimed now. If one
    // is refused, the savepoint is removed at once and m_ok tells the destructor that nothing is
    // left to undo.
    for (const QString& label : writes) {
        const auto it = m_d.m_files.find(label);
        if (it != m_d.m_files.end() && it->second.users > 0 && !m_d.claim(label, it->second)) {
            m_d.exec("ROLLBACK TO " + sp);
            m_d.exec("RELEASE " + sp);
            m_ok = false;
            return;
        }
    }
}

bool Dictionary::Transaction::commit()
{
    if (!m_ok || m_done)
        return false;
    const std::string sql =
        m_depth == 1 ? std::string("COMMIT") : "RELEASE sp" + std::to_string(m_depth);
    // A failed COMMIT or RELEASE leaves m_done false, so the destructor rolls back. Callers only
    // have to return.
    if (!m_d.exec(sql)) {
        m_d.report(Msg::TransactionError, QStringLiteral("Dictionary"), m_d.sqliteError());
        return false;
    }
    m_done = true;
    // The order matters: the depth goes down first, then the turns are freed, and the messages
    // come last. release() shows nothing while the depth is above 0. An inner commit keeps its
    // turns, because its changes become final only with the outermost one.
    --m_d.m_transactionDepth;
    if (m_depth == 1)
        m_d.releaseTurns();
    m_d.m_messages.release();
    return true;
}

Dictionary::Transaction::~Transaction()
{
    if (m_done)
        return;
    // Without m_ok there is nothing to undo in the database, only the depth. For a savepoint both
    // commands are needed: ROLLBACK TO undoes the changes but leaves the savepoint open, and
    // RELEASE takes it away.
    if (m_ok) {
        if (m_depth == 1) {
            m_d.exec("ROLLBACK");
            m_d.releaseTurns();
        } else {
            const std::string sp = "sp" + std::to_string(m_depth);
            m_d.exec("ROLLBACK TO " + sp);
            m_d.exec("RELEASE " + sp);
        }
    }
    --m_d.m_transactionDepth;
    m_d.m_messages.release();
}

// --- reading ----------------------------------------------------------------------------------

std::string Dictionary::optionalCondition(const TableInfo& t, const KeyInfo& k) const
{
    // True for a record with at least one key field filled in, for example ("A"<>0 OR "B"<>'').
    // The same text goes into the partial index and into the queries; SQLite uses such an index
    // only when the query's condition implies the index's own.
    if (!k.optional())
        return {};
    std::string s = "(";
    for (size_t i = 0; i < k.fields.size(); ++i) {
        const FieldInfo& fld = t.fields[k.fields[i]];
        if (i)
            s += " OR ";
        s += ident(fld.name) + (fld.isText() ? "<>''" : "<>0");
    }
    return s + ')';
}

void Dictionary::rangeConditions(const TableInfo& t, const KeyInfo& k,
                                 const std::vector<FieldValue>& fixed, std::string& where,
                                 std::vector<FieldValue>& binds) const
{
    const auto addCondition = [&where](const std::string& c) {
        where += where.empty() ? " WHERE " : " AND ";
        where += c;
    };
    const std::string opt = optionalCondition(t, k);
    if (!opt.empty())
        addCondition(opt);
    // Fixes the leading key fields in order: a key on A and B with one value gives "A"=?. Values
    // beyond the key's fields are ignored. Each '?' gets its value in `binds` at the same time, so
    // callers must add their own conditions and values in step.
    for (size_t i = 0; i < fixed.size() && i < k.fields.size(); ++i) {
        addCondition(ident(t.fields[k.fields[i]].name) + "=?");
        binds.push_back(fixed[i]);
    }
}

std::string Dictionary::keyOrder(const TableInfo& t, const KeyInfo& k, bool descending) const
{
    // The rowid comes last to decide between equal keys, so each record has one definite place and
    // paging neither repeats nor skips any. All parts turn round together, so an index can be
    // walked backwards.
    std::string s;
    for (int f : k.fields)
        s += ident(t.fields[f].name) + (descending ? " DESC," : ",");
    return s + (descending ? "rowid DESC" : "rowid");
}

bool Dictionary::mayBeReplaced() const
{
    // Looks at the connection's latest error, so it must be asked right after the failed read,
    // before another call on the connection replaces the code.
    switch (sqlite3_errcode(m_db) & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA:
    case SQLITE_CANTOPEN:
    case SQLITE_ERROR: // "no such table", once SQLite has read the file while it was empty
        return true;
    default:
        return false;
    }
}

template <class T, class Read> T Dictionary::retried(const QString& label, bool quiet, Read&& read)
{
    clearError();
    const OpenFile* f = inUse(label, quiet);
    if (!f)
        return T{};
    const QString path = f->path;
    reopenIfReplaced(path, kIdentityCheckMs);
    T result = read();
    // The read functions record failures quietly, so 0 means success, also when nothing was found.
    // Results alone could not tell an empty page from an error.
    if (m_error.message == 0)
        return result;
    // A file replaced or cut short under this copy is opened again and read once more; a file
    // that cannot be opened again says why.
    if (m_transactionDepth == 0 && mayBeReplaced()) {
        // Kept because reopen() overwrites m_error. If it fails, the caller still sees the read's
        // message number and file, but with the text that explains why the file is out of reach.
        const StoreError first = m_error;
        if (reopen(path, true)) {
            clearError();
            result = read();
            if (m_error.message == 0)
                return result;
        } else {
            // Still the read's failure, with the reason the file cannot be read.
            m_error = StoreError{first.message, first.file, m_error.errorText};
        }
    }
    if (!quiet)
        report(m_error.message, m_error.file, m_error.errorText);
    return result;
}

std::vector<Row> Dictionary::read(const QString& label, const KeyRead& r, bool quiet)
{
    return retried<std::vector<Row>>(label, quiet, [&] { return readPage(label, r); });
}

std::optional<Row> Dictionary::readRowid(const QString& label, std::int64_t rowid, bool quiet)
{
    return retried<std::optional<Row>>(label, quiet, [&] { return readOne(label, rowid); });
}

std::vector<Row> Dictionary::readPage(const QString& label, const KeyRead& r)
{
    constexpr bool quiet = true; // reported, once, by retried()
    std::vector<Row> rows;
    const OpenFile* f = inUse(label, quiet);
    if (!f)
        return rows;
    const TableInfo& t = *f->table;
    const KeyInfo& k = t.keys.at(r.key);
    const Seek& seek = r.seek;
    const bool forward = seek.forward();

    std::string where;
    std::vector<FieldValue> binds;
    rangeConditions(t, k, r.fixed, where, binds);
    const auto addCondition = [&where](const std::string& c) {
        where += where.empty() ? " WHERE " : " AND ";
        where += c;
    };
    if (seek.mode != Seek::First && seek.mode != Seek::Last) {
        // The position starts after the fixed fields: in a key of three fields with one fixed,
        // five position values are cut to min(5, 3 - 1) = 2. The inner min() keeps the subtraction
        // of unsigned numbers from going below zero.
        const size_t from = r.fixed.size();
        size_t n = std::min(seek.values.size(), k.fields.size() - std::min(from, k.fields.size()));
        std::string lhs, rhs;
        for (size_t i = 0; i < n; ++i) {
            lhs += (i ? "," : "") + ident(t.fields[k.fields[from + i]].name);
            rhs += i ? ",?" : "?";
            binds.push_back(seek.values[i]);
        }
        // The rowid can join the comparison only when every key field is in it, because it comes
        // after all of them in the sort order.
        const bool withRowid = seek.hasRowid && from + n == k.fields.size();
        if (withRowid) {
            lhs += n ? ",rowid" : "rowid";
            rhs += n ? ",?" : "?";
            binds.push_back(seek.rowid);
            ++n;
        }
        // SQLite compares such lists from left to right. After the position (5, 'K', 12), records
        // with 5 and 'K' and a rowid above 12 come next, then the later keys, so a page can end in
        // the middle of equal keys.
        if (n > 0) {
            const char* op = seek.mode == Seek::AtOrAfter    ? ">="
                             : seek.mode == Seek::After      ? ">"
                             : seek.mode == Seek::AtOrBefore ? "<="
                                                             : "<";
            addCondition("(" + lhs + ")" + op + "(" + rhs + ")");
        }
    }
    // The brackets keep an OR inside a caller's condition from loosening the ones before it. The
    // values are appended in the order of their conditions.
    for (const SqlCondition& c : r.where) {
        addCondition("(" + c.sql + ")");
        binds.insert(binds.end(), c.values.begin(), c.values.end());
    }
    // A backward read sorts descending, so its first row is the one nearest to the position, and
    // LIMIT cuts off the far end. The rows are returned in that order.
    const std::string sql = "SELECT rowid," + f->columns + " FROM " + f->qualified + where +
                            " ORDER BY " + keyOrder(t, k, !forward) + " LIMIT ?";
    Statement* s = statement(sql);
    if (!s) {
        fail(Msg::RetrieveError, label, sqliteError(), quiet);
        return rows;
    }
    StatementUse use(*s);
    int i = 1;
    for (const auto& b : binds)
        s->bind(i++, b);
    // A negative LIMIT means no limit in SQLite, so it is raised to 0, which gives no rows.
    s->bindInt(i, std::max(r.limit, 0));
    rows.reserve(static_cast<size_t>(std::max(r.limit, 0)));
    int rc = 0;
    while ((rc = s->step()) == SQLITE_ROW)
        rows.push_back(rowOf(*s, t));
    // Rows already read before an error are dropped, so a caller never takes part of a page for a
    // whole one.
    if (rc != SQLITE_DONE) {
        rows.clear();
        fail(Msg::RetrieveError, label, sqliteError(), quiet);
    }
    return rows;
}

std::optional<Row> Dictionary::readOne(const QString& label, std::int64_t rowid)
{
    constexpr bool quiet = true; // reported, once, by retried()
    OpenFile* f = inUse(label, true);
    if (!f)
        return std::nullopt;
    if (!f->byRowid)
        f->byRowid =
            statement("SELECT rowid," + f->columns + " FROM " + f->qualified + " WHERE rowid=?");
    Statement* s = f->byRowid;
    if (!s) {
        fail(Msg::RetrieveError, label, sqliteError(), quiet);
        return std::nullopt;
    }
    StatementUse use(*s);
    s->bindInt(1, rowid);
    const int rc = s->step();
    if (rc != SQLITE_ROW) {
        // SQLITE_DONE means that no record has this rowid, which is an ordinary answer and sets no
        // error. Anything else is a failed read, which retried() may try once more.
        if (rc != SQLITE_DONE)
            fail(Msg::RetrieveError, label, sqliteError(), quiet);
        return std::nullopt;
    }
    return rowOf(*s, *f->table);
}

std::int64_t Dictionary::count(const QString& label)
{
    // Answers 0 for a file that is not open and for a failed query too, without a message, so 0
    // does not prove that the file is empty.
    if (!isOpen(label))
        return 0;
    reopenIfReplaced(m_files.at(label).path, kIdentityCheckMs);
    Statement* s = statement("SELECT count(*) FROM " + qualified(label));
    if (!s)
        return 0;
    StatementUse use(*s);
    return s->step() == SQLITE_ROW ? s->columnInt(0) : 0;
}

// --- writing ----------------------------------------------------------------------------------

bool Dictionary::validate(const QString& label, const TableInfo& t, std::vector<FieldValue>& values,
                          int message)
{
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const FieldInfo& fld = t.fields[i];
        if (fld.isText()) {
            // `values` must have one entry for each field, in field order and of the field's kind;
            // std::get throws on another kind. Text that is too long is shortened in place,
            // whereas a number out of range refuses the whole record.
            QString& s = std::get<QString>(values[i]);
            // Read through a const view: a mutable back() would copy the shared text.
            const QString& text = s;
            // The text is trimmed a second time because the cut can bring a blank to the end:
            // "abcd ef" at width 5 becomes "abcd " and then "abcd". Text that already fits is left
            // alone.
            if (!text.isEmpty() && (text.size() > fld.width || text.back().isSpace()))
                s = rightTrimmed(rightTrimmed(text).left(fld.width));
            continue;
        }
        const std::int64_t n = std::get<std::int64_t>(values[i]);
        if (n < fld.minimum() || n > fld.maximum()) {
            report(message, label,
                   QStringLiteral("The value of %1:%2 is out of range")
                       .arg(t.prefix, QString::fromStdString(fld.name)));
            return false;
        }
    }
    return true;
}

QString Dictionary::duplicateKeyOf(const QString& label, const std::vector<FieldValue>& values,
                                   std::int64_t exceptRowid)
{
    // Asked only after SQLite has refused a write, to name the key in the message. It looks for
    // another record with the same values under each unique key; `exceptRowid` leaves out the
    // record being updated, and an insert passes 0. Empty when no such record is found, since
    // other constraints can refuse a write too.
    const TableInfo& t = tableOf(label);
    for (const auto& k : t.keys) {
        if (!k.unique())
            continue;
        std::string where;
        for (int f : k.fields)
            where += (where.empty() ? "" : " AND ") + ident(t.fields[f].name) + "=?";
        // Under an optional key two records with all fields empty do not collide, so the index's
        // condition is asked here as well.
        const std::string opt = optionalCondition(t, k);
        if (!opt.empty())
            where += " AND " + opt;
        Statement* s = statement("SELECT rowid FROM " + qualified(label) + " WHERE " + where +
                                 " AND rowid<>? LIMIT 1");
        if (!s)
            continue;
        StatementUse use(*s);
        int i = 1;
        for (int f : k.fields)
            s->bind(i++, values[f]);
        s->bindInt(i, exceptRowid);
        if (s->step() == SQLITE_ROW)
            return k.description;
    }
    return QString();
}

std::int64_t Dictionary::insert(const QString& label, std::vector<FieldValue>& values)
{
    return inTransaction<std::int64_t>({label}, 0, [&]() -> std::int64_t {
        clearError();
        OpenFile* f = inUse(label);
        if (!f)
            return 0;
        if (f->readOnly) {
            report(Msg::InsertError, label, QStringLiteral("The file is read-only"));
            return 0;
        }
        if (!claim(label, *f))
            return 0;
        const TableInfo& t = *f->table;
        if (!validate(label, t, values, Msg::InsertError))
            return 0;
        if (!f->insert) {
            std::string marks;
            for (size_t i = 0; i < t.fields.size(); ++i)
                marks += i ? ",?" : "?";
            f->insert = statement("INSERT INTO " + f->qualified + " (" + f->columns + ") VALUES (" +
                                  marks + ")");
        }
        Statement* s = f->insert;
        if (!s) {
            report(Msg::InsertError, label, sqliteError());
            return 0;
        }
        // A number of 0 in the auto-numbered field asks for a new one; any other value is stored
        // as given. Then either numberPastLinks() names the number or a bound NULL lets SQLite
        // choose it.
        const int autoField = t.autoNumberField();
        const std::int64_t past = autoField >= 0 && std::get<std::int64_t>(values[autoField]) == 0
                                      ? numberPastLinks(label, *f)
                                      : 0;
        int rc = 0;
        {
            StatementUse use(*s);
            for (size_t i = 0; i < t.fields.size(); ++i) {
                const bool autoNumbered =
                    static_cast<int>(i) == autoField && std::get<std::int64_t>(values[i]) == 0;
                if (autoNumbered && past > 0)
                    s->bindInt(static_cast<int>(i + 1), past);
                else if (autoNumbered)
                    s->bindNull(static_cast<int>(i + 1));
                else
                    s->bind(static_cast<int>(i + 1), values[i]);
            }
            rc = s->step();
        }
        if (rc != SQLITE_DONE) {
            // Only a refused insert looks for the key that refused it.
            if ((rc & 0xff) == SQLITE_CONSTRAINT) {
                // The text is taken before duplicateKeyOf(), whose queries replace the
                // connection's last error.
                const QString why = sqliteError();
                const QString key = duplicateKeyOf(label, values, 0);
                report(Msg::DuplicateKey, label, why, key, key);
            } else {
                report(Msg::InsertError, label, sqliteError());
            }
            return 0;
        }
        const std::int64_t rowid = sqlite3_last_insert_rowid(m_db);
        // The number that was given goes back into the caller's values, which validate() may have
        // shortened as well, so afterwards they match the stored record.
        if (autoField >= 0)
            values[autoField] = rowid;
        return rowid;
    });
}

std::int64_t Dictionary::numberPastLinks(const QString& label, const OpenFile& f)
{
    // Keeps a new record from getting a number that records in dependent files already point to,
    // which would hand them to it. If links go up to 41 and the last number here is 30, the answer
    // is 42; if they go up to 20, it is 0 and SQLite numbers as usual.
    const TableInfo& t = *f.table;
    const std::string& numbered = t.fields[t.autoNumberField()].name;
    std::int64_t used = 0;
    for (const RelationSpec* rel : m_catalogue.owned(label)) {
        if (!isOpen(rel->to))
            continue;
        for (const auto& [mine, theirs] : rel->links) {
            if (mine != numbered)
                continue;
            Statement* s =
                statement("SELECT max(" + ident(theirs) + ") FROM " + qualified(rel->to));
            if (!s)
                continue;
            StatementUse use(*s);
            if (s->step() == SQLITE_ROW)
                used = std::max(used, s->columnInt(0));
        }
    }
    if (used == 0 || !rowidIsField(t, t.autoNumberField()))
        return 0;
    // The last number is the larger of the one SQLite remembers and the highest rowid present.
    // Either may be missing and then counts as 0. If the query cannot be prepared, the number
    // after the highest link is taken.
    Statement* s = statement("SELECT max(coalesce((SELECT seq FROM " + ident(f.schema) +
                             ".sqlite_sequence WHERE name=?),0),coalesce((SELECT max(rowid) FROM " +
                             f.qualified + "),0))");
    if (!s)
        return used + 1;
    StatementUse use(*s);
    s->bind(1, QString::fromStdString(t.table));
    const std::int64_t last = s->step() == SQLITE_ROW ? s->columnInt(0) : 0;
    return used > last ? used + 1 : 0;
}

std::int64_t Dictionary::insertFrom(const QString& label, const RowCopy& copy)
{
    // The failure value is -1, so a range that holds no records gives 0 and is still a success.
    return inTransaction<std::int64_t>({label}, -1, [&]() -> std::int64_t {
        clearError();
        const OpenFile* to = inUse(label);
        const OpenFile* from = to ? inUse(copy.from) : nullptr;
        if (!to || !from)
            return -1;
        if (to->readOnly) {
            report(Msg::InsertError, label, QStringLiteral("The file is read-only"));
            return -1;
        }
        if (!claim(label, *to))
            return -1;
        const TableInfo& t = *to->table;
        const TableInfo& ft = *from->table;
        const auto refuse = [&](const std::string& field, const char* why) {
            report(Msg::InsertError, label,
                   QStringLiteral("%1:%2 %3")
                       .arg(t.prefix, QString::fromStdString(field), QLatin1String(why)));
            return -1;
        };
        std::string columns, select;
        const auto add = [&](const std::string& field, const std::string& expr) {
            columns += (columns.empty() ? "" : ",") + ident(field);
            select += (select.empty() ? "" : ",") + expr;
        };
        for (const auto& [field, source] : copy.fields) {
            const int i = t.fieldIndex(field);
            const int j = ft.fieldIndex(source);
            if (i < 0 || j < 0)
                return refuse(field, "has no source field");
            const FieldInfo& a = t.fields[i];
            const FieldInfo& b = ft.fields[j];
            // Checked by the ranges of the two fields and not by the values: a source of 0 to 255
            // fits a target of 0 to 65535, while the reverse is refused even if every stored
            // number is small. No record has to be read for it.
            if (a.isText() != b.isText() ||
                (!a.isText() && (b.minimum() < a.minimum() || b.maximum() > a.maximum())))
                return refuse(field, "cannot hold every value of its source");
            // Text is never stored longer than its field, nor with trailing blanks.
            if (a.isText() && b.width > a.width)
                add(field,
                    "rtrim(substr(" + ident(b.name) + ",1," + std::to_string(a.width) + "))");
            else
                add(field, ident(b.name));
        }
        // The placeholders of the select list come first in the SQL, then those of the range, then
        // those of the extra conditions. The values must be collected in the same order.
        std::vector<FieldValue> binds;
        for (const auto& [field, value] : copy.values) {
            const int i = t.fieldIndex(field);
            if (i < 0)
                return refuse(field, "is not a field");
            const FieldInfo& a = t.fields[i];
            FieldValue v = value;
            if (a.isText() != std::holds_alternative<QString>(v))
                return refuse(field, "has a value of another type");
            if (a.isText())
                v = rightTrimmed(rightTrimmed(std::get<QString>(v)).left(a.width));
            else if (std::get<std::int64_t>(v) < a.minimum() ||
                     std::get<std::int64_t>(v) > a.maximum())
                return refuse(field, "is out of range");
            add(field, "?");
            binds.push_back(std::move(v));
        }
        const KeyInfo& k = ft.keys.at(copy.range.key);
        std::string where;
        rangeConditions(ft, k, copy.range.fixed, where, binds);
        for (const SqlCondition& c : copy.range.where) {
            where += (where.empty() ? " WHERE (" : " AND (") + c.sql + ')';
            binds.insert(binds.end(), c.values.begin(), c.values.end());
        }
        // Copied in the order of the source's key, so records that get new numbers are numbered in
        // that order. Target fields that are not named take the table's defaults.
        return changeRows(label,
                          "INSERT INTO " + to->qualified + " (" + columns + ") SELECT " + select +
                              " FROM " + from->qualified + where + " ORDER BY " +
                              keyOrder(ft, k, false),
                          binds, Msg::InsertError);
    });
}

std::int64_t Dictionary::changeRows(const QString& label, const std::string& sql,
                                    const std::vector<FieldValue>& binds, int message)
{
    Statement* s = statement(sql);
    if (!s) {
        report(message, label, sqliteError());
        return -1;
    }
    StatementUse use(*s);
    int p = 1;
    for (const auto& b : binds)
        s->bind(p++, b);
    if (s->step() != SQLITE_DONE) {
        report(message, label, sqliteError());
        return -1;
    }
    // The number of records changed, where 0 is an ordinary result. Failure is -1 and has been
    // reported already.
    return sqlite3_changes64(m_db);
}

bool Dictionary::update(const QString& label, std::int64_t rowid,
                        const std::vector<FieldValue>& original,
                        const std::vector<FieldValue>& valuesIn)
{
    clearError();
    const OpenFile* f = inUse(label);
    if (!f)
        return false;
    if (f->readOnly) {
        report(Msg::UpdateError, label, QStringLiteral("The file is read-only"));
        return false;
    }
    const TableInfo& t = *f->table;
    // A copy, so that the shortening of text in validate() does not reach the caller's record.
    std::vector<FieldValue> values = valuesIn;
    if (!validate(label, t, values, Msg::UpdateError))
        return false;
    // Only changed fields are written and checked, so two windows that edit different fields of
    // one record both succeed. `original` must hold the values as they were read.
    std::vector<size_t> changed;
    for (size_t i = 0; i < t.fields.size(); ++i)
        if (values[i] != original[i])
            changed.push_back(i);
    if (changed.empty())
        return true;

    std::string set, where = " WHERE rowid=?";
    for (size_t i : changed) {
        set += (set.empty() ? "" : ",") + ident(t.fields[i].name) + "=?";
        // Compared exactly, so that another window's change of case alone is seen too.
        where +=
            " AND " + ident(t.fields[i].name) + (t.fields[i].isText() ? "=? COLLATE BINARY" : "=?");
    }
    // The files that take part in the cascade are locked along with this one at the start, in
    // begin()'s path order, instead of being claimed one by one later.
    std::vector<QString> writes;
    relatedWrites(label, false, writes);
    Transaction tx(*this, writes);
    if (!tx.ok())
        return false;
    Statement* s = statement("UPDATE " + qualified(label) + " SET " + set + where);
    if (!s) {
        report(Msg::UpdateError, label, sqliteError());
        return false;
    }
    int rc = 0;
    {
        // The values go in the order of the SQL: the new ones, the rowid, then the old ones for
        // the comparison.
        StatementUse use(*s);
        int p = 1;
        for (size_t i : changed)
            s->bind(p++, values[i]);
        s->bindInt(p++, rowid);
        for (size_t i : changed)
            s->bind(p++, original[i]);
        rc = s->step();
    }
    if (rc != SQLITE_DONE) {
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            const QString why = sqliteError();
            const QString key = duplicateKeyOf(label, values, rowid);
            report(Msg::DuplicateKey, label, why, key, key);
        } else {
            report(Msg::UpdateError, label, sqliteError());
        }
        return false;
    }
    // The rowid was not found with all the old values, so the record was changed or deleted by
    // someone else since it was read. Nothing has been written.
    if (sqlite3_changes(m_db) == 0) {
        report(Msg::ChangedByOther, label, QString());
        return false;
    }
    // Runs after the record itself is changed and before the commit. If it fails, the destructor
    // of tx takes back both the record and any dependants already changed.
    if (!cascadeUpdate(label, original, values))
        return false;
    return tx.commit();
}

bool Dictionary::cascadeUpdate(const QString& label, const std::vector<FieldValue>& original,
                               const std::vector<FieldValue>& values)
{
    const TableInfo& t = tableOf(label);
    for (const RelationSpec* rel : m_catalogue.owned(label)) {
        if (rel->onUpdate != Rule::Cascade || !isOpen(rel->to))
            continue;
        // Dependants are touched only when a field that links to them has changed, which most
        // edits do not do.
        bool linkChanged = false;
        for (const auto& [mine, theirs] : rel->links)
            linkChanged |= values[t.fieldIndex(mine)] != original[t.fieldIndex(mine)];
        if (!linkChanged)
            continue;
        std::string set, where;
        // Dependants are found by the old link values and given the new ones: for a number changed
        // from 7 to 9, SET ...=9 WHERE ...=7. All the relation's links take part, the unchanged
        // ones too, or records of other parents could match.
        for (const auto& [mine, theirs] : rel->links) {
            set += (set.empty() ? "" : ",") + ident(theirs) + "=?";
            where += (where.empty() ? " WHERE " : " AND ") + ident(theirs) + "=?";
        }
        if (!claim(rel->to, m_files.at(rel->to)))
            return false;
        Statement* s = statement("UPDATE " + qualified(rel->to) + " SET " + set + where);
        if (!s) {
            report(Msg::UpdateError, rel->to, sqliteError());
            return false;
        }
        StatementUse use(*s);
        int p = 1;
        for (const auto& link : rel->links)
            s->bind(p++, values[t.fieldIndex(link.first)]);
        for (const auto& link : rel->links)
            s->bind(p++, original[t.fieldIndex(link.first)]);
        if (s->step() != SQLITE_DONE) {
            report(Msg::UpdateError, rel->to, sqliteError());
            return false;
        }
    }
    return true;
}

bool Dictionary::addToCounter(const QString& label, std::int64_t rowid, int field,
                              std::int64_t delta)
{
    return inTransaction<bool>({label}, false, [&]() -> bool {
        clearError();
        const OpenFile* f = inUse(label);
        if (!f)
            return false;
        const TableInfo& t = *f->table;
        if (f->readOnly) {
            report(Msg::UpdateError, label, QStringLiteral("The file is read-only"));
            return false;
        }
        if (field < 0 || field >= static_cast<int>(t.fields.size())) {
            report(Msg::UpdateError, label, QStringLiteral("No such field"));
            return false;
        }
        if (!claim(label, *f))
            return false;
        const FieldInfo& fld = t.fields[field];
        const QString name = t.prefix + u':' + QString::fromStdString(fld.name);
        if (fld.isText()) {
            report(Msg::UpdateError, label, QStringLiteral("%1 is not a number").arg(name));
            return false;
        }
        const QString outOfRange = QStringLiteral("The value of %1 is out of range").arg(name);
        // A move wider than the whole range always leaves it, and could overflow the sum.
        const std::int64_t span = fld.maximum() - fld.minimum();
        // For a field from 0 to 255 the span is 255, so a change by 300 is refused before any
        // arithmetic, whatever the counter holds now.
        if (delta > span || delta < -span) {
            report(Msg::UpdateError, label, outOfRange);
            return false;
        }
        const std::string column = ident(fld.name);
        // The sum is formed and checked within one statement on the stored value, so additions
        // from several copies add up and none works from an old reading. ?1 appears three times
        // but is bound once.
        Statement* s = statement("UPDATE " + f->qualified + " SET " + column + "=" + column +
                                 "+?1 WHERE rowid=?2 AND " + column + "+?1 BETWEEN ?3 AND ?4");
        if (!s) {
            report(Msg::UpdateError, label, sqliteError());
            return false;
        }
        {
            StatementUse use(*s);
            s->bindInt(1, delta);
            s->bindInt(2, rowid);
            s->bindInt(3, fld.minimum());
            s->bindInt(4, fld.maximum());
            if (s->step() != SQLITE_DONE) {
                report(Msg::UpdateError, label, sqliteError());
                return false;
            }
        }
        if (sqlite3_changes(m_db) > 0)
            return true;
        // No record changed, either because the sum left the range or because the record is gone.
        // This quiet read tells which, so the message can say so.
        const bool exists = readRowid(label, rowid, true).has_value();
        report(Msg::UpdateError, label,
               exists ? outOfRange : QStringLiteral("The record no longer exists"));
        return false;
    });
}

bool Dictionary::remove(const QString& label, std::int64_t rowid)
{
    return inTransaction<bool>({label}, false, [&]() -> bool {
        clearError();
        const OpenFile* f = inUse(label);
        if (!f || !claim(label, *f))
            return false;
        Statement* s = statement("DELETE FROM " + qualified(label) + " WHERE rowid=?");
        if (!s) {
            report(Msg::DeleteError, label, sqliteError());
            return false;
        }
        StatementUse use(*s);
        s->bindInt(1, rowid);
        // Deleting a rowid that does not exist also ends in SQLITE_DONE and counts as success. A
        // read-only file is not tested for beforehand; SQLite refuses the delete and the error is
        // reported here.
        if (s->step() != SQLITE_DONE) {
            report(Msg::DeleteError, label, sqliteError());
            return false;
        }
        return true;
    });
}

std::int64_t Dictionary::removeRange(const QString& label, int key,
                                     const std::vector<FieldValue>& fixed)
{
    return inTransaction<std::int64_t>({label}, -1, [&]() -> std::int64_t {
        clearError();
        const OpenFile* f = inUse(label);
        if (!f || !claim(label, *f))
            return -1;
        const TableInfo& t = *f->table;
        const KeyInfo& k = t.keys.at(key);
        // With the key's optional rule spelled out, SQLite walks the key's index instead of the
        // file.
        std::string where;
        // With `fixed` empty the only condition left is the key's optional rule: every record in
        // that key is deleted, and for a key without such a rule that is the whole file.
        std::vector<FieldValue> binds;
        rangeConditions(t, k, fixed, where, binds);
        return changeRows(label, "DELETE FROM " + f->qualified + where, binds, Msg::DeleteError);
    });
}

bool Dictionary::cascadeDelete(const QString& label, const Row& row)
{
    // Deletes only what depends on `row`; the caller removes the record itself afterwards. `row`
    // must hold all fields of the record, since its link values select the dependants.
    const TableInfo& t = tableOf(label);
    for (const RelationSpec* rel : m_catalogue.owned(label)) {
        if (rel->onDelete != Rule::Cascade)
            continue;
        if (!isOpen(rel->to) && !openFile(rel->to))
            return false;
        const TableInfo& ct = tableOf(rel->to);
        std::string where;
        for (const auto& link : rel->links)
            where += (where.empty() ? " WHERE " : " AND ") + ident(link.second) + "=?";
        const auto bindLinks = [&](Statement* s) {
            int p = 1;
            for (const auto& link : rel->links)
                s->bind(p++, row.values[t.fieldIndex(link.first)]);
        };
        // Looks one level down to choose the way: if the dependants pass deletes on themselves,
        // each must be read to find its own dependants, otherwise a single DELETE is enough.
        bool deeper = false;
        for (const RelationSpec* r2 : m_catalogue.owned(rel->to))
            deeper |= r2->onDelete == Rule::Cascade;
        if (deeper) {
            // The dependants have dependants of their own: walk them one by one.
            std::vector<Row> children;
            {
                // The rows are collected completely before any is deleted. The recursion may need
                // the same cached statement again and changes the table being read, so the reading
                // must be over by then.
                Statement* s = statement("SELECT rowid," + columnList(ct) + " FROM " +
                                         qualified(rel->to) + where);
                if (!s) {
                    report(Msg::DeleteError, rel->to, sqliteError());
                    return false;
                }
                StatementUse use(*s);
                bindLinks(s);
                while (s->step() == SQLITE_ROW) {
                    Row c;
                    c.rowid = s->columnInt(0);
                    for (size_t i = 0; i < ct.fields.size(); ++i)
                        c.values.push_back(
                            s->column(static_cast<int>(i + 1), ct.fields[i].isText()));
                    children.push_back(std::move(c));
                }
            }
            // From the bottom up: the dependants of a child go before the child. The first failure
            // stops everything, and the transaction opened by removeCascade() takes back what was
            // already deleted.
            for (const Row& c : children)
                if (!cascadeDelete(rel->to, c) || !remove(rel->to, c.rowid))
                    return false;
        } else {
            if (!claim(rel->to, m_files.at(rel->to)))
                return false;
            Statement* s = statement("DELETE FROM " + qualified(rel->to) + where);
            if (!s) {
                report(Msg::DeleteError, rel->to, sqliteError());
                return false;
            }
            StatementUse use(*s);
            bindLinks(s);
            if (s->step() != SQLITE_DONE) {
                report(Msg::DeleteError, rel->to, sqliteError());
                return false;
            }
        }
    }
    return true;
}

bool Dictionary::removeCascade(const QString& label, const Row& row)
{
    // All files that the cascade can reach through delete rules are gathered first, so their locks
    // are taken together at the start. Leaving early without a commit rolls back the dependants
    // and the record as one.
    std::vector<QString> writes;
    relatedWrites(label, true, writes);
    Transaction tx(*this, writes);
    if (!tx.ok())
        return false;
    if (!cascadeDelete(label, row) || !remove(label, row.rowid))
        return false;
    return tx.commit();
}

} // namespace qb
