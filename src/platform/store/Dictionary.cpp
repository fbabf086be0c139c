/*
 * Serves the indexed files of a catalogue by attaching their SQLite databases to one connection,
 * whose own main database is a private scratch file. Opening a file also opens the files related
 * to it, checks or builds their tables and indexes, and counts users so that the last close
 * detaches. Writes run in a Transaction: the outermost one takes the write locks of its files in
 * path order, inner ones are savepoints, and one left without a commit rolls back. Prepared
 * statements are cached by their SQL text and must be dropped before their schema is detached.
 * Failures are kept in m_error and, unless quiet, sent to the message sink.
 */
#include "platform/store/Dictionary.h"

#include "platform/Text.h"

#include "platform/store/Collation.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace qb {

namespace {

// Bounds both SQLite's busy wait and the wait for the write locks in begin and claim.
constexpr int kLockWaitMs = 10000;
// Used to name the scratch lock file and to find those of dead copies, so both places must keep
// using the same prefix.
constexpr const char* kScratchPrefix = "qb09-scratch-";
// Set as the connection's limit and tested again in attach, which can then name the reason in its
// own message. SQLite does not raise the limit above the one it was built with.
constexpr int kMaxAttached = 10;
// Per attached file: a page cache that holds the keys of a million recipients (60 MB), and a
// memory map over files up to 1 GiB (address space only; its pages are the system's file cache).
constexpr int kCacheKiB = 64 * 1024;
constexpr std::int64_t kMapBytes = std::int64_t{1} << 30;

QString writtenElsewhere(const QString& path)
{
    return QStringLiteral("Another copy of the program is writing %1")
        .arg(QDir::toNativeSeparators(path));
}

// Quotes inside the name are not doubled, so table, field and key names must not contain one.
std::string ident(const std::string& identifier)
{
    return '"' + identifier + '"';
}

// The order is that of the layout. rowOf and the INSERT statement match values to columns by
// position, so they depend on it.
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
    // In a table of four fields, a covering key on field 2 that is not unique gives {2, 0, 1, 3}.
    // A unique key without the auto-numbered field keeps its own fields, since further columns
    // would let two rows with the same key pass as different.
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
    const KeyInfo* pk = t.primaryKey();
    // SQLite makes a column the rowid itself only when it is the whole INTEGER primary key, hence
    // the test for a single field.
    return pk && pk->autoNumber() && pk->fields.size() == 1 && pk->fields.front() == field;
}

QString uriFor(const QString& path, const char* mode)
{
    // The full encoding keeps a '?', '#' or '%' in a file name from being read as part of the
    // URI's syntax. The mode is SQLite's: ro, rw, or rwc to create the file.
    QUrl url = QUrl::fromLocalFile(path);
    return QStringLiteral("%1?mode=%2").arg(url.toString(QUrl::FullyEncoded), QLatin1String(mode));
}

// The row a statement of "SELECT rowid, <every field>" stands on.
Row rowOf(const Statement& s, const TableInfo& t)
{
    Row row;
    row.rowid = s.columnInt(0);
    row.values.reserve(t.fields.size());
    // Column 0 is the rowid, so field c stands in column c + 1.
    for (size_t c = 0; c < t.fields.size(); ++c)
        row.values.push_back(s.column(static_cast<int>(c + 1), t.fields[c].isText()));
    return row;
}

// Whether the journal at `path` exists and points to the super-journal `super`, read as SQLite
// reads it: the name, its length, checksum and the journal magic at the journal's end. A journal
// that exists but cannot be read counts as pointing to it.
bool journalPointsTo(const QString& path, const QString& super)
{
    QFile j(path);
    if (!j.exists())
        return false;
    if (!j.open(QIODevice::ReadOnly))
        return true;
    static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    const qint64 size = j.size();
    // The last 16 bytes are the name's length (4), its checksum (4) and the magic (8), with the
    // name just before them. In a journal of 1000 bytes with a name of 40, the name starts at 1000
    // - 16 - 40 = 944.
    if (size < 16 || !j.seek(size - 16))
        return false;
    const QByteArray tail = j.read(16);
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, kMagic, 8) != 0)
        return false;
    // Big-endian whatever the machine: the bytes 00 00 00 28 give 40.
    const auto be32 = [&](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(tail[at + i]);
        return v;
    };
    const std::uint32_t len = be32(0);
    std::uint32_t sum = be32(4);
    if (len == 0 || len > size - 16 || !j.seek(size - 16 - len))
        return false;
    const QByteArray name = j.read(len);
    // A short read proves nothing about the name, so it counts as pointing to the super-journal,
    // like a journal that cannot be opened.
    if (name.size() != static_cast<qsizetype>(len))
        return true;
    // Takes each byte off the stored checksum in wrapping 32-bit arithmetic; a matching name
    // leaves zero. For "ab" a stored sum of 195 loses 97 and then 98.
    for (const char c : name)
        sum -= static_cast<std::uint32_t>(static_cast<int>(c));
    return sum == 0 && QString::fromUtf8(name) == super;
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
    // The names are separated by zero bytes; the empty piece after the last one is skipped.
    for (const QByteArray& name : names.split('\0'))
        if (!name.isEmpty() && QString::fromUtf8(name) != scratchJournal &&
            journalPointsTo(QString::fromUtf8(name), path))
            return true;
    return false;
}

// Removes the scratch databases of copies that are gone, which a kill leaves behind. A copy
// holds its lock file locked for its life; the kernel frees the lock when the process dies.
void removeOrphanScratch(const QDir& folder)
{
    const QStringList locks = folder.entryList(
        {QString::fromLatin1(kScratchPrefix) + QStringLiteral("*.lock")}, QDir::Files);
    for (const QString& lockName : locks) {
        const QString lockPath = folder.filePath(lockName);
        QFile lock(lockPath);
        // The flock is held until `lock` closes at the end of this turn of the loop, so two copies
        // starting together do not clean up the same scratch database.
        if (!lock.open(QIODevice::ReadOnly) || flock(lock.handle(), LOCK_EX | LOCK_NB) != 0)
            continue; // its owner runs
        // Drops the five characters of ".lock", so that "x.lock" leads to "x.db"; the constructor
        // derives the database's name in the same way.
        const QString db = lockPath.chopped(5) + QStringLiteral(".db");
        bool keep = false;
        // SQLite names a super-journal after the main database with "-mj" and a suffix, so this
        // finds the commits across files that the dead copy had begun.
        const QStringList supers =
            folder.entryList({QFileInfo(db).fileName() + QStringLiteral("-mj*")}, QDir::Files);
        for (const QString& s : supers) {
            if (superJournalInUse(folder.filePath(s), db + QStringLiteral("-journal")))
                keep = true;
            else
                QFile::remove(folder.filePath(s));
        }
        if (keep)
            continue; // looked at again at a later start, once SQLite has recovered the files
        QFile::remove(db);
        QFile::remove(db + QStringLiteral("-journal"));
        // The lock file goes last: these leftovers are found by their lock file, so a cleanup cut
        // short is taken up again at a later start.
        QFile::remove(lockPath);
    }
}

} // namespace

// On failure m_db stays null and the object remains usable as an empty shell: openFile then
// reports that there is no connection, and exec answers false.
Dictionary::Dictionary(const Catalogue& catalogue, MessageSink& sink, const QString& workFolder)
    : m_catalogue(catalogue), m_sink(sink)
{
    // Named as SQLite names the super-journal's entries: a full path without links.
    const QDir given(workFolder.isEmpty() ? QDir::currentPath() : workFolder);
    // canonicalPath is empty for a folder that does not exist; the absolute path then stands in,
    // and the failure shows when the lock file cannot be made.
    const QDir folder(given.canonicalPath().isEmpty() ? given.absolutePath()
                                                      : given.canonicalPath());
    removeOrphanScratch(folder);
    // The lock is taken before the database exists, so a cleaner never takes a live one for
    // a dead one; a lock file removed before it was locked is made again.
    m_lock.setAutoRemove(false);
    m_lock.setFileTemplate(
        folder.filePath(QString::fromLatin1(kScratchPrefix) + QStringLiteral("XXXXXX.lock")));
    for (int attempt = 0; attempt < 3 && m_mainPath.isEmpty(); ++attempt) {
        if (!m_lock.open())
            break;
        // A cleaner may lock and remove the file between its creation and this flock. Locking a
        // removed file still succeeds, so its existence is checked after the lock is taken, not
        // before.
        if (flock(m_lock.handle(), LOCK_EX | LOCK_NB) == 0 && QFileInfo::exists(m_lock.fileName()))
            m_mainPath = m_lock.fileName().chopped(5) + QStringLiteral(".db");
        else
            m_lock.close();
    }
    const QByteArray path = m_mainPath.toUtf8();
    // SQLITE_OPEN_URI lets attach pass a URI with its mode. SQLITE_OPEN_NOMUTEX leaves out
    // SQLite's own locking, so the connection must not be used by two threads at once.
    if (m_mainPath.isEmpty() || sqlite3_open_v2(path.constData(), &m_db,
                                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                    SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                                nullptr) != SQLITE_OK) {
        report(Msg::OpenError, QStringLiteral("Dictionary"),
               m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                    : QStringLiteral("No scratch file in %1")
                          .arg(QDir::toNativeSeparators(folder.absolutePath())));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // Results now carry details above their low byte, which is why later tests for a kind of error
    // mask them with 0xff.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kLockWaitMs);
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, kMaxAttached);
    // Must come before a file is attached: the text columns are declared with this collation, and
    // SQLite cannot compare or index them without it.
    registerCollations(m_db);
}

Dictionary::~Dictionary()
{
    // Statements are finalised while their connection still exists. The scratch files are removed
    // after the connection has closed, and the lock file after the database it protects.
    m_statements.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    if (!m_mainPath.isEmpty()) {
        QFile::remove(m_mainPath);
        QFile::remove(m_lock.fileName());
    }
}

QString Dictionary::sqliteError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no connection");
}

void Dictionary::report(int message, const QString& file, const QString& errorText,
                        const QString& messageText, const QString& key)
{
    // The error is stored before the sink is called, so it is already in place for code that the
    // sink runs.
    m_error = StoreError{message, file, errorText};
    MessageArgs args;
    args.file = file;
    args.errorText = errorText;
    args.message = messageText;
    args.key = key;
    args.procedure = m_procedure;
    m_sink.report(message, args);
}

// A quiet failure is stored in m_error but shows no message, which leaves it to the caller to
// decide whether it matters.
void Dictionary::fail(int message, const QString& file, const QString& errorText, bool quiet)
{
    if (quiet)
        m_error = StoreError{message, file, errorText};
    else
        report(message, file, errorText);
}

Dictionary::OpenFile* Dictionary::inUse(const QString& label, bool quiet)
{
    const auto it = m_files.find(label);
    // An entry alone does not mean an open file: openFile makes the entry before it attaches, so a
    // failed open leaves one with no users.
    if (it != m_files.end() && it->second.users > 0)
        return &it->second;
    fail(Msg::FileUsage, label, QString(), quiet);
    return nullptr;
}

// Reports nothing itself. A caller that wants the reason must read sqliteError() before its next
// SQLite call replaces it.
bool Dictionary::exec(const std::string& sql)
{
    if (!m_db)
        return false;
    return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Compiles a text once and returns the same Statement for it afterwards. Callers therefore bind
// values instead of writing them into the SQL, or the cache would grow with each new value. The
// cache owns the result, which stays valid until detach or the destructor drops it. Null means the
// SQL did not compile; nothing is cached then.
Statement* Dictionary::statement(const std::string& sql)
{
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
    // The label must be declared in the catalogue, as the lookup is not tested for null.
    return *m_catalogue.file(label)->table;
}

std::string Dictionary::qualified(const QString& label) const
{
    const auto it = m_files.find(label);
    if (it != m_files.end() && it->second.users > 0)
        return it->second.qualified;
    // A file that is not open resolves to the scratch database, where prepareSchema creates no
    // tables.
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
    // `seen` ends the walk when relations form a circle; `opened` records what this call opened,
    // so that a failure or the matching close can undo exactly that.
    std::set<QString> seen;
    std::vector<QString> opened;
    bool ok = true;
    openRelated(label, seen, opened, ok);
    if (!ok) {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            closeFile(*it);
        return false;
    }
    // One list is kept for each open of the label. A label opened twice has two lists, and each
    // close takes back the latest.
    m_openedWith[label].push_back(std::move(opened));
    return true;
}

void Dictionary::openRelated(const QString& label, std::set<QString>& seen,
                             std::vector<QString>& opened, bool& ok)
{
    // After the first failure the calls still to come return here at once, so no more files are
    // opened. With A related to B and C, and B to A, the order is A, B, C.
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
    // The list is taken off before the files are closed. A close without a matching open has
    // already returned above and changes nothing.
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
    // Creates the entry when the label is new. Its user count stays zero until attach has
    // succeeded, and the other methods treat zero as not open.
    OpenFile& f = m_files[label];
    // Files that are already open gain a user without being checked again, so a file reached
    // through several relations is detached only after as many closes.
    if (f.users > 0) {
        ++f.users;
        return true;
    }
    if (!m_db) {
        report(Msg::OpenError, label, QStringLiteral("no database connection"));
        return false;
    }
    if (!attach(*spec, f))
        return false;
    f.users = 1;
    return true;
}

void Dictionary::closeFile(const QString& label)
{
    auto it = m_files.find(label);
    if (it == m_files.end() || it->second.users == 0)
        return;
    if (--it->second.users == 0) {
        // The path is copied because erasing the entry destroys it. The entry goes before the
        // detach because it holds pointers to cached statements that the detach finalises.
        const QString path = it->second.path;
        m_files.erase(it);
        detach(path);
    }
}

bool Dictionary::attach(const FileSpec& spec, OpenFile& f)
{
    // The path is asked for at this moment, so a changed name variable takes effect the next time
    // the file is attached, not while it is open.
    const QString named = spec.path ? spec.path(m_names) : QString();
    if (named.isEmpty()) {
        report(Msg::OpenError, spec.label, QStringLiteral("The file has no name"));
        return false;
    }
    // Under its canonical path, so that handles through a link or ".." share one attachment;
    // the folder's, as the file itself may not exist yet.
    const QFileInfo info(named);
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
        // The schema and the read-only state come from the attachment, but the table and columns
        // from this label's own layout, so two labels may name different tables of one database.
        f.schema = existing->second.schema;
        f.readOnly = existing->second.readOnly;
        f.table = spec.table;
        f.qualified = ident(f.schema) + '.' + ident(spec.table->table);
        f.columns = columnList(*spec.table);
        return true;
    }
    // Must be noted before ATTACH, whose "rwc" mode can create the file. It later chooses between
    // the messages for opening and creating, and decides whether a failed file may be deleted.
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
    // The number only grows, so a schema name is not used again on this connection and SQL text
    // cached for an earlier attachment cannot match a later one.
    const std::string schema = "f" + std::to_string(m_nextSchema++);
    const char* mode = spec.readOnly ? "ro" : (spec.create ? "rwc" : "rw");
    // The path is bound as a value, so quotes in it need no escaping; the schema name is generated
    // here and can stand in the text.
    Statement att(m_db, "ATTACH DATABASE ? AS " + ident(schema));
    att.bind(1, uriFor(path, mode));
    if (att.step() != SQLITE_DONE) {
        const QString why = sqliteError();
        report(existed ? Msg::OpenError : Msg::CreateError, spec.label,
               QStringLiteral("%1 (%2)").arg(why, QDir::toNativeSeparators(path)));
        return false;
    }
    // Pages of a large file stay cached and are read in place, so a page of a list costs the same
    // in a file of a million records as in one of a thousand.
    exec("PRAGMA " + ident(schema) + ".cache_size=" + std::to_string(-kCacheKiB));
    exec("PRAGMA " + ident(schema) + ".mmap_size=" + std::to_string(kMapBytes));
    // A rollback journal, which a commit across files needs to stay atomic; WAL does not join a
    // super-journal.
    exec("PRAGMA " + ident(schema) + ".journal_mode=DELETE");
    f.schema = schema;
    f.readOnly = spec.readOnly;
    f.table = spec.table;
    f.qualified = ident(schema) + '.' + ident(spec.table->table);
    f.columns = columnList(*spec.table);
    // Recorded before prepareSchema runs, because the cleanup after its failure calls detach,
    // which looks the path up here.
    m_attached[path] = Attachment{schema, 1, spec.readOnly};
    // SQLite may open a file for reading alone when writing is not permitted. The file then stays
    // open as read-only, with a message, and the write methods see the flag.
    if (!spec.readOnly && sqlite3_db_readonly(m_db, schema.c_str()) == 1) {
        f.readOnly = true;
        m_attached[path].readOnly = true;
        report(Msg::AccessDenied, spec.label, QString());
    }
    // The database is detached before its file is removed, and the file is removed only when it
    // did not exist before this call.
    if (!prepareSchema(spec, f, existed)) {
        detach(path);
        if (!existed)
            QFile::remove(path);
        return false;
    }
    return true;
}

bool Dictionary::prepareSchema(const FileSpec& spec, OpenFile& f, bool existed)
{
    // A table already there must carry the layout's year and all its fields; extra columns are
    // accepted. A missing table is created only in a writable database that holds no other tables.
    // Missing and narrow indexes are then built together with it in one transaction. False means
    // the file was refused and a message sent.
    const TableInfo& t = *spec.table;
    const std::string sch = ident(f.schema);
    // A refused file is named by its path: the label alone does not say which directory.
    const auto refuse = [&](const QString& why) {
        report(Msg::OpenError, spec.label,
               QStringLiteral("%1 (%2)").arg(why, QDir::toNativeSeparators(f.path)));
        return false;
    };
    bool hasTable = false;
    bool otherTables = false;
    {
        // SQLite's own tables (sqlite_sequence) are not counted.
        Statement q(m_db, "SELECT coalesce(sum(name=?),0),count(*) FROM " + sch +
                              ".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
                              "ESCAPE '\\'");
        // In the query, coalesce turns the null sum of an empty database into 0, and the escape
        // makes '_' a literal character, since LIKE would match any character there.
        if (!q.ok())
            return refuse(sqliteError());
        q.bind(1, QString::fromStdString(t.table));
        const int rc = q.step();
        if (rc != SQLITE_ROW) {
            if (existed)
                return refuse(sqliteError());
            report(Msg::CreateError, spec.label, sqliteError());
            return false;
        }
        hasTable = q.columnInt(0) > 0;
        // With the wanted table and one more, the count is 2 and 2 > 1 marks the database as
        // shared; with the wanted table alone, 1 > 1 is false.
        otherTables = q.columnInt(1) > (hasTable ? 1 : 0);
    }
    if (hasTable) {
        Statement v(m_db, "PRAGMA " + sch + ".user_version");
        const std::int64_t year = v.step() == SQLITE_ROW ? v.columnInt(0) : 0;
        if (year != t.year)
            return refuse(QStringLiteral("The file is made for %1, not %2").arg(year).arg(t.year));
        std::set<std::string> columns;
        Statement info(m_db, "PRAGMA " + sch + ".table_info(" + ident(t.table) + ")");
        while (info.step() == SQLITE_ROW)
            columns.insert(info.columnText(1).toStdString());
        for (const auto& fld : t.fields)
            if (!columns.count(fld.name))
                return refuse(
                    QStringLiteral("Field %1 is missing").arg(QString::fromStdString(fld.name)));
    } else if (f.readOnly || otherTables) {
        // Another program's database is never written into, even when the file is one that is
        // created when missing.
        return refuse(
            QStringLiteral("The file holds no %1 records").arg(QString::fromStdString(t.table)));
    }

    std::vector<std::string> missingKeys;
    // Keys made before their index held every field: rebuilt wider, without a message.
    std::vector<std::string> narrowKeys;
    for (const auto& k : t.keys) {
        // This key is the rowid itself and has no index to look for or build.
        if (k.primary() && k.autoNumber())
            continue;
        if (hasTable) {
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
    // Missing indexes cost speed, not correctness, because the queries do not name an index. A
    // read-only file is therefore reported but still opened.
    if (f.readOnly) {
        report(Msg::InvalidKey, spec.label, QString());
        return true;
    }

    // Everything from here to COMMIT is one transaction, so a failure leaves neither a table
    // without its indexes nor an old index dropped without its replacement.
    std::string ddl = "BEGIN;";
    if (!hasTable) {
        ddl += "CREATE TABLE " + sch + '.' + ident(t.table) + " (";
        // AUTOINCREMENT keeps the numbers of deleted rows from being given out again. Text columns
        // carry QBKEY in their declaration, so the indexes and plain comparisons on them use it
        // without naming it. The defaults fill the fields that an insert leaves out.
        for (size_t i = 0; i < t.fields.size(); ++i) {
            const FieldInfo& fld = t.fields[i];
            if (i)
                ddl += ',';
            ddl += ident(fld.name);
            if (rowidIsField(t, static_cast<int>(i)))
                ddl += " INTEGER PRIMARY KEY AUTOINCREMENT";
            else if (fld.isText())
                ddl += " TEXT NOT NULL DEFAULT '' COLLATE QBKEY";
            else
                ddl += " INTEGER NOT NULL DEFAULT 0";
        }
        ddl += ");";
        // The version is written in the transaction that creates the table, so a table does not
        // appear without its year.
        ddl += "PRAGMA " + sch + ".user_version=" + std::to_string(t.year) + ';';
    } else if (!missingKeys.empty()) {
        // Damaged or missing keys are reported and rebuilt.
        report(Msg::InvalidKey, spec.label, QString());
    }
    for (const std::string& name : narrowKeys) {
        ddl += "DROP INDEX " + sch + '.' + ident(name) + ';';
        // Once dropped, a narrow index counts as missing and the loop below builds it again at
        // full width.
        missingKeys.push_back(name);
    }
    for (const auto& k : t.keys) {
        if (std::find(missingKeys.begin(), missingKeys.end(), k.name) == missingKeys.end())
            continue;
        // SQLite takes the schema in front of the index name; the table after ON must stand
        // without one.
        ddl += std::string("CREATE ") + (k.unique() ? "UNIQUE " : "") + "INDEX " + sch + '.' +
               ident(k.name) + " ON " + ident(t.table) + " (";
        const std::vector<int> columns = indexColumns(t, k);
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i)
                ddl += ',';
            ddl += ident(t.fields[columns[i]].name);
        }
        ddl += ')';
        // An optional key gets a partial index: rows whose key fields are all blank or zero are
        // left out, so many of them can exist even under a unique key.
        const std::string cond = optionalCondition(t, k);
        if (!cond.empty())
            ddl += " WHERE " + cond;
        ddl += ';';
    }
    ddl += "COMMIT;";
    char* err = nullptr;
    if (sqlite3_exec(m_db, ddl.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The text is copied before the buffer is freed, and before ROLLBACK, which puts the
        // connection's error in place of this one.
        const QString why = QString::fromUtf8(err ? err : "unknown error");
        sqlite3_free(err);
        exec("ROLLBACK");
        report(hasTable ? Msg::InvalidKey : Msg::CreateError, spec.label, why);
        return false;
    }
    return true;
}

void Dictionary::detach(const QString& path)
{
    // The database stays attached while another label still uses the same path.
    auto it = m_attached.find(path);
    if (it == m_attached.end() || --it->second.users > 0)
        return;
    // The quotes and the dot make the match exact: "f1". is not found inside "f10". and the
    // statements of other schemas stay cached.
    const std::string prefix = ident(it->second.schema) + '.';
    // Statements on the schema must be finalised before it can be detached.
    for (auto s = m_statements.begin(); s != m_statements.end();) {
        if (s->first.find(prefix) != std::string::npos)
            s = m_statements.erase(s);
        else
            ++s;
    }
    exec("DETACH DATABASE " + ident(it->second.schema));
    m_attached.erase(it);
}

// --- transactions -----------------------------------------------------------------------------

WriteLock& Dictionary::writeLock(const QString& path)
{
    // One lock object for each path, made at first use and kept. It lives behind a unique_ptr, so
    // m_turns and the open files can hold its address while the map grows.
    auto& lock = m_writeLocks[path];
    if (!lock)
        lock = std::make_unique<WriteLock>(path);
    return *lock;
}

// Called after the COMMIT or ROLLBACK, so another copy that gets its turn does not find SQLite's
// own lock still held.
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
    for (const QString& label : labels) {
        const auto it = m_files.find(label);
        // Files that are closed or read-only are left out, so callers may pass labels that turn
        // out not to be written. Labels that share a path become one entry, since one lock covers
        // the whole database.
        if (it != m_files.end() && it->second.users > 0 && !it->second.readOnly)
            files.emplace(it->second.path, it->second.qualified);
    }
    // One deadline covers all the locks and all the attempts, so the total wait does not grow with
    // the number of files.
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
        // SQLite gets only the time that remains, and at least 1 ms, because a timeout of zero or
        // less switches its waiting off. The usual timeout is put back after the attempt.
        sqlite3_busy_timeout(m_db, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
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
        sqlite3_busy_timeout(m_db, kLockWaitMs);
        if (rc == SQLITE_OK)
            return true;
        // Read before ROLLBACK, which would replace the connection's error text.
        why = sqliteError();
        if (begun)
            exec("ROLLBACK");
        // The locks are given back before another attempt, so that a writer this copy is blocking
        // can finish. The test below masks the result to its low byte: 517, a busy snapshot, gives
        // 5, which is SQLITE_BUSY.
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

// Takes the write lock of a file just before it is written, for files that the outermost
// transaction did not name. It does nothing outside a transaction, on a read-only file, or when
// the lock is already held. A lock taken here stays until the outermost transaction ends, even
// when the savepoint that needed it is rolled back.
bool Dictionary::claim(const QString& label, const OpenFile& f)
{
    if (m_transactionDepth == 0 || f.readOnly)
        return true;
    // Kept in the open file to spare later writes the lookup by path.
    if (!f.turn)
        f.turn = &writeLock(f.path);
    WriteLock& lock = *f.turn;
    if (lock.held())
        return true;
    // Waiting while this transaction holds a read lock on the file could wait for a writer that
    // waits for that read to end; SQLite gives up at once there too.
    const bool read = sqlite3_txn_state(m_db, f.schema.c_str()) == SQLITE_TXN_READ;
    if (!lock.lock(QDeadlineTimer(read ? 0 : kLockWaitMs))) {
        report(Msg::TransactionError, label, writtenElsewhere(f.path));
        return false;
    }
    if (lock.held())
        m_turns.push_back(&lock);
    return true;
}

// Joins the transaction that is already running, or wraps the write in one of its own. `failed` is
// the result that stands for failure: returning it leaves the transaction uncommitted, so its
// destructor rolls back. It must be a value that no success gives, which is why the methods that
// count rows pass -1 and not 0.
template <class T, class Write>
T Dictionary::inTransaction(const std::vector<QString>& writes, T failed, Write&& write)
{
    if (m_transactionDepth > 0)
        return write();
    Transaction tx(*this, writes);
    if (!tx.ok())
        return failed;
    const T result = write();
    return result == failed || !tx.commit() ? failed : result;
}

void Dictionary::relatedWrites(const QString& label, std::vector<QString>& labels) const
{
    // Ends the recursion when the relations form a circle. Owned relations are followed whatever
    // their rules are, so the list may name more files than are written; begin drops those that
    // are not open.
    if (std::find(labels.begin(), labels.end(), label) != labels.end())
        return;
    labels.push_back(label);
    for (const RelationSpec* rel : m_catalogue.owned(label))
        relatedWrites(rel->to, labels);
}

Dictionary::Transaction::Transaction(Dictionary& d, const std::vector<QString>& writes) : m_d(d)
{
    // The depth goes up even when the start fails, and comes down exactly once, in a successful
    // commit or in the destructor. It also names the savepoint: the third level is "sp3".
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
    for (const QString& label : writes) {
        const auto it = m_d.m_files.find(label);
        if (it != m_d.m_files.end() && it->second.users > 0 && !m_d.claim(label, it->second)) {
            // ROLLBACK TO undoes the work but leaves the savepoint in place; RELEASE removes it.
            // With m_ok false the destructor does not repeat this.
            m_d.exec("ROLLBACK TO " + sp);
            m_d.exec("RELEASE " + sp);
            m_ok = false;
            return;
        }
    }
}

bool Dictionary::Transaction::commit()
{
    // A transaction that did not start, or is already committed, cannot be committed.
    if (!m_ok || m_done)
        return false;
    const std::string sql =
        m_depth == 1 ? std::string("COMMIT") : "RELEASE sp" + std::to_string(m_depth);
    // After a failed COMMIT m_done stays false, so the destructor still rolls back and releases
    // the locks.
    if (!m_d.exec(sql)) {
        m_d.report(Msg::TransactionError, QStringLiteral("Dictionary"), m_d.sqliteError());
        return false;
    }
    m_done = true;
    --m_d.m_transactionDepth;
    // Releasing a savepoint writes nothing to disk yet, so the locks are kept until the outermost
    // commit.
    if (m_depth == 1)
        m_d.releaseTurns();
    return true;
}

// Undoes whatever was not committed, so a method can give up with a plain return after an error.
// An inner transaction undoes only its own part, and the outer one may go on.
Dictionary::Transaction::~Transaction()
{
    if (m_done)
        return;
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
}

// --- reading ----------------------------------------------------------------------------------

std::string Dictionary::optionalCondition(const TableInfo& t, const KeyInfo& k) const
{
    // For a text field Name and a number Code the result is ("Name"<>'' OR "Code"<>0). The indexes
    // and the queries both take it from here: SQLite uses a partial index only when the query's
    // conditions imply the index's own, and the same text ensures that.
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
    // Each condition with a placeholder adds its value to `binds` in the same order. Values for
    // placeholders earlier in the SQL must therefore be in `binds` before the call, and those for
    // later ones added after it.
    const std::string opt = optionalCondition(t, k);
    if (!opt.empty())
        addCondition(opt);
    // Values beyond the key's fields are ignored. With {7} fixed on a key of Batch and Name, this
    // adds "Batch"=? and binds 7.
    for (size_t i = 0; i < fixed.size() && i < k.fields.size(); ++i) {
        addCondition(ident(t.fields[k.fields[i]].name) + "=?");
        binds.push_back(fixed[i]);
    }
}

std::string Dictionary::keyOrder(const TableInfo& t, const KeyInfo& k, bool descending) const
{
    // The rowid at the end puts rows with equal keys in a definite order, so a page can resume
    // between them. All columns run the same way, as the row comparison in read requires.
    std::string s;
    for (int f : k.fields)
        s += ident(t.fields[f].name) + (descending ? " DESC," : ",");
    return s + (descending ? "rowid DESC" : "rowid");
}

std::vector<Row> Dictionary::read(const QString& label, const KeyRead& r, bool quiet)
{
    std::vector<Row> rows;
    clearError();
    const OpenFile* f = inUse(label, quiet);
    if (!f)
        return rows;
    const TableInfo& t = *f->table;
    // at() throws when the key number is not one of the layout's.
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
        const size_t from = r.fixed.size();
        // The seek values continue after the fixed ones and are cut to the fields that are left: a
        // key of three fields with one fixed takes at most two of them.
        size_t n = std::min(seek.values.size(), k.fields.size() - std::min(from, k.fields.size()));
        std::string lhs, rhs;
        for (size_t i = 0; i < n; ++i) {
            lhs += (i ? "," : "") + ident(t.fields[k.fields[from + i]].name);
            rhs += i ? ",?" : "?";
            binds.push_back(seek.values[i]);
        }
        // The rowid decides between rows only when all the key's fields are equal, so it joins the
        // comparison only when the fixed and seek values cover the whole key.
        const bool withRowid = seek.hasRowid && from + n == k.fields.size();
        if (withRowid) {
            lhs += n ? ",rowid" : "rowid";
            rhs += n ? ",?" : "?";
            binds.push_back(seek.rowid);
            ++n;
        }
        // Columns are compared as one row value, from left to right. After ("Dupont", 5), the
        // condition ("Name",rowid)>(?,?) lets ("Dupont", 7) through and then the later names.
        // Without seek values no condition is added and the read starts at the end of the range.
        if (n > 0) {
            const char* op = seek.mode == Seek::AtOrAfter    ? ">="
                             : seek.mode == Seek::After      ? ">"
                             : seek.mode == Seek::AtOrBefore ? "<="
                                                             : "<";
            addCondition("(" + lhs + ")" + op + "(" + rhs + ")");
        }
    }
    for (const SqlCondition& c : r.where) {
        // The parentheses keep an OR inside a caller's condition from undoing the range around it.
        addCondition("(" + c.sql + ")");
        binds.insert(binds.end(), c.values.begin(), c.values.end());
    }
    // A backward read sorts in descending order, so the limit keeps the rows nearest to the seek
    // position and returns the nearest first. The limit is bound, so pages of different sizes
    // share one cached statement.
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
    // SQLite reads a negative limit as no limit at all; here it becomes 0 and gives no rows.
    s->bindInt(i, std::max(r.limit, 0));
    rows.reserve(static_cast<size_t>(std::max(r.limit, 0)));
    int rc = 0;
    while ((rc = s->step()) == SQLITE_ROW)
        rows.push_back(rowOf(*s, t));
    if (rc != SQLITE_DONE) {
        // A read that fails midway returns nothing, so a partial list is not taken for a complete
        // one.
        rows.clear();
        fail(Msg::RetrieveError, label, sqliteError(), quiet);
    }
    return rows;
}

std::optional<Row> Dictionary::readRowid(const QString& label, std::int64_t rowid, bool quiet)
{
    clearError();
    // A file that is not in use is recorded but not announced, whatever `quiet` says.
    OpenFile* f = inUse(label, true);
    if (!f)
        return std::nullopt;
    // Kept in the open file so that the SQL text is not built and looked up for each row. The
    // pointer is good for as long as the file is open.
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
        // A row that does not exist ends with SQLITE_DONE and sets no error, which tells it apart
        // from a failed read although both return nullopt.
        if (rc != SQLITE_DONE)
            fail(Msg::RetrieveError, label, sqliteError(), quiet);
        return std::nullopt;
    }
    return rowOf(*s, *f->table);
}

std::int64_t Dictionary::count(const QString& label)
{
    // Zero also stands for a file that is not open or cannot be read; no message is sent.
    if (!isOpen(label))
        return 0;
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
    // Text is corrected in place, while numbers are only checked. `values` needs one entry for
    // each field, in layout order and of the field's type, since std::get throws on the other
    // type.
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const FieldInfo& fld = t.fields[i];
        if (fld.isText()) {
            QString& s = std::get<QString>(values[i]);
            // Read through a const view: a mutable back() would copy the shared text.
            const QString& text = s;
            // Trimmed again after the cut, which may end on a blank: with a width of 5, "Jean
            // Paul" becomes "Jean " and then "Jean".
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

// Asks for each unique key in turn whether another row has the same values, and returns the
// description of the first that matches. The result is empty when none does, for example when
// another constraint refused the write. An insert passes 0 as `exceptRowid`; an update passes its
// own row, which would otherwise match itself.
QString Dictionary::duplicateKeyOf(const QString& label, const std::vector<FieldValue>& values,
                                   std::int64_t exceptRowid)
{
    const TableInfo& t = tableOf(label);
    for (const auto& k : t.keys) {
        if (!k.unique())
            continue;
        std::string where;
        for (int f : k.fields)
            where += (where.empty() ? "" : " AND ") + ident(t.fields[f].name) + "=?";
        // Rows with a blank optional key are outside the unique index and do not count as
        // duplicates.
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

// Returns the new rowid, or 0 on failure. `values` comes back as stored: text cut and trimmed, and
// the auto-numbered field filled in.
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
        const int autoField = t.autoNumberField();
        int rc = 0;
        {
            StatementUse use(*s);
            for (size_t i = 0; i < t.fields.size(); ++i) {
                // The position is tested first, because std::get would throw on a text field.
                // Binding null for a zero makes SQLite choose the number; any other value is
                // stored as given.
                const bool autoNumbered =
                    static_cast<int>(i) == autoField && std::get<std::int64_t>(values[i]) == 0;
                if (autoNumbered)
                    s->bindNull(static_cast<int>(i + 1));
                else
                    s->bind(static_cast<int>(i + 1), values[i]);
            }
            rc = s->step();
        }
        if (rc != SQLITE_DONE) {
            // Only a refused insert looks for the key that refused it.
            if ((rc & 0xff) == SQLITE_CONSTRAINT) {
                // Read before duplicateKeyOf, whose own queries would replace the error text.
                const QString why = sqliteError();
                const QString key = duplicateKeyOf(label, values, 0);
                report(Msg::DuplicateKey, label, why, key, key);
            } else {
                report(Msg::InsertError, label, sqliteError());
            }
            return 0;
        }
        const std::int64_t rowid = sqlite3_last_insert_rowid(m_db);
        if (autoField >= 0)
            values[autoField] = rowid;
        return rowid;
    });
}

// Copies a range of one file into another with a single INSERT ... SELECT, so the rows do not pass
// through memory here. Returns how many were copied; 0 is a success and -1 a failure. Fields that
// are neither copied nor given a value take the column's default.
std::int64_t Dictionary::insertFrom(const QString& label, const RowCopy& copy)
{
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
            // Judged by the declared ranges, not by the rows: a source of -32768 to 32767 is
            // refused for a target of 0 to 255 even when the stored values would fit.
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
        std::vector<FieldValue> binds;
        for (const auto& [field, value] : copy.values) {
            const int i = t.fieldIndex(field);
            if (i < 0)
                return refuse(field, "is not a field");
            const FieldInfo& a = t.fields[i];
            FieldValue v = value;
            if (a.isText() != std::holds_alternative<QString>(v))
                return refuse(field, "has a value of another type");
            // The same cut and trim as in validate, which this path does not go through.
            if (a.isText())
                v = rightTrimmed(rightTrimmed(std::get<QString>(v)).left(a.width));
            else if (std::get<std::int64_t>(v) < a.minimum() ||
                     std::get<std::int64_t>(v) > a.maximum())
                return refuse(field, "is out of range");
            add(field, "?");
            // These placeholders stand in the select list, before those of WHERE, so their values
            // must be added before rangeConditions adds its own.
            binds.push_back(std::move(v));
        }
        const KeyInfo& k = ft.keys.at(copy.range.key);
        std::string where;
        rangeConditions(ft, k, copy.range.fixed, where, binds);
        for (const SqlCondition& c : copy.range.where) {
            where += (where.empty() ? " WHERE (" : " AND (") + c.sql + ')';
            binds.insert(binds.end(), c.values.begin(), c.values.end());
        }
        // Reading in the source's key order makes rowids that SQLite assigns follow that order.
        return changeRows(label,
                          "INSERT INTO " + to->qualified + " (" + columns + ") SELECT " + select +
                              " FROM " + from->qualified + where + " ORDER BY " +
                              keyOrder(ft, k, false),
                          binds, Msg::InsertError);
    });
}

// Runs a statement that may touch many rows and returns their number, or -1 after a message. It
// starts no transaction; insertFrom and removeRange call it from inside theirs.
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
    // A copy is validated, so the caller's values stay as they were, unlike in insert.
    std::vector<FieldValue> values = valuesIn;
    if (!validate(label, t, values, Msg::UpdateError))
        return false;
    std::vector<size_t> changed;
    // Compared after validation: a blank added at the end of "Paris" is trimmed first and counts
    // as no change. A change of case does count.
    for (size_t i = 0; i < t.fields.size(); ++i)
        if (values[i] != original[i])
            changed.push_back(i);
    if (changed.empty())
        return true;

    // The row is found by its rowid and by the old values of the changed fields. Two windows that
    // edit different fields of one record therefore both succeed, while the second to edit the
    // same field finds no row.
    std::string set, where = " WHERE rowid=?";
    for (size_t i : changed) {
        set += (set.empty() ? "" : ",") + ident(t.fields[i].name) + "=?";
        // Compared exactly, so that another window's change of case alone is seen too.
        where +=
            " AND " + ident(t.fields[i].name) + (t.fields[i].isText() ? "=? COLLATE BINARY" : "=?");
    }
    // The files that a cascade may write are named from the start, so that their locks are taken
    // in path order and not in the middle of the transaction.
    std::vector<QString> writes;
    relatedWrites(label, writes);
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
        StatementUse use(*s);
        // The binding follows the SQL: the new values, the rowid, then the old values.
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
    // No row matched: it was changed by someone else since it was read, or it is gone.
    if (sqlite3_changes(m_db) == 0) {
        report(Msg::ChangedByOther, label, QString());
        return false;
    }
    // Leaving without a commit rolls back the record's own change together with the cascade's.
    if (!cascadeUpdate(label, original, values))
        return false;
    return tx.commit();
}

bool Dictionary::cascadeUpdate(const QString& label, const std::vector<FieldValue>& original,
                               const std::vector<FieldValue>& values)
{
    const TableInfo& t = tableOf(label);
    for (const RelationSpec* rel : m_catalogue.owned(label)) {
        // A dependent file that is not open is passed over, and the cascade goes one level down,
        // not on to the dependants' own relations.
        if (rel->onUpdate != Rule::Cascade || !isOpen(rel->to))
            continue;
        bool linkChanged = false;
        // The links must name fields of the layouts, as the index is used without a check. When no
        // linked field changed, the dependants still match and are left alone.
        for (const auto& [mine, theirs] : rel->links)
            linkChanged |= values[t.fieldIndex(mine)] != original[t.fieldIndex(mine)];
        if (!linkChanged)
            continue;
        std::string set, where;
        for (const auto& [mine, theirs] : rel->links) {
            // A record renumbered from 12 to 15 sets the link to 15 in the rows that hold 12. The
            // new values are bound first and the old ones after them, in the order of the links.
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

// Adds within SQL and not through a read and a later write, so two copies that count at the same
// time do not lose an addition.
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
        // For a field from 0 to 255 the span is 255, so a delta of 300 is refused before any SQL
        // runs.
        if (delta > span || delta < -span) {
            report(Msg::UpdateError, label, outOfRange);
            return false;
        }
        const std::string column = ident(fld.name);
        // The range is tested in the UPDATE itself: with 250 stored, a delta of 10 and a maximum
        // of 255, the sum 260 fails the test and the row stays as it was. ?1 is numbered because
        // it appears twice.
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
        // No change has two possible causes, so the row is looked up, quietly and in the same
        // transaction, to choose the message.
        const bool exists = readRowid(label, rowid, true).has_value();
        report(Msg::UpdateError, label,
               exists ? outOfRange : QStringLiteral("The record no longer exists"));
        return false;
    });
}

// Deletes one row and leaves its dependants alone; removeCascade handles those. A row that is
// already gone counts as success, since the deleted rows are not counted.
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
        if (s->step() != SQLITE_DONE) {
            report(Msg::DeleteError, label, sqliteError());
            return false;
        }
        return true;
    });
}

// Deletes the rows whose key begins with the fixed values and returns their number, or -1 on
// failure. With no fixed values it takes all the rows of the key; those left out of an optional
// key stay.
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
        std::vector<FieldValue> binds;
        rangeConditions(t, k, fixed, where, binds);
        return changeRows(label, "DELETE FROM " + f->qualified + where, binds, Msg::DeleteError);
    });
}

// Deletes the dependants of `row` but not the row itself. It relies on the caller's transaction:
// after a false return, part of the dependants may already be deleted until that transaction rolls
// back.
bool Dictionary::cascadeDelete(const QString& label, const Row& row)
{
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
        // Used for both the SELECT and the DELETE below, which share the same WHERE text. The
        // values are those in `row`, not read again from the file.
        const auto bindLinks = [&](Statement* s) {
            int p = 1;
            for (const auto& link : rel->links)
                s->bind(p++, row.values[t.fieldIndex(link.first)]);
        };
        // Decides between one DELETE for all dependants and a walk through them, which is needed
        // only when they own a cascading relation themselves.
        bool deeper = false;
        for (const RelationSpec* r2 : m_catalogue.owned(rel->to))
            deeper |= r2->onDelete == Rule::Cascade;
        if (deeper) {
            // The dependants have dependants of their own: walk them one by one.
            std::vector<Row> children;
            {
                // All the dependants are collected before one is deleted. When a file is related
                // to itself, the recursion asks the cache for this same SQL and gets this same
                // statement, so it must not still be stepping.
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
            // The deepest rows go first: a child is removed once its own dependants are gone.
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

// The row is deleted after its dependants, in one transaction that locks the files of the whole
// chain at the start. An early return undoes all of it.
bool Dictionary::removeCascade(const QString& label, const Row& row)
{
    std::vector<QString> writes;
    relatedWrites(label, writes);
    Transaction tx(*this, writes);
    if (!tx.ok())
        return false;
    if (!cascadeDelete(label, row) || !remove(label, row.rowid))
        return false;
    return tx.commit();
}

} // namespace qb
