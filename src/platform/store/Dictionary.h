#pragma once

#include "platform/MessageSink.h"
#include "platform/job/HeldSink.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Statement.h"
#include "platform/store/WriteLock.h"

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryFile>

#include <sys/types.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

struct sqlite3;

namespace qb {

// Message numbers the store reports.
namespace Msg {
inline constexpr int AccessDenied = 2;
inline constexpr int InsertError = 4;
inline constexpr int ChangedByOther = 7;
inline constexpr int ConfirmDelete = 11;
inline constexpr int CreateError = 12;
inline constexpr int DeleteError = 13;
inline constexpr int DuplicateKey = 15;
inline constexpr int TransactionError = 24;
inline constexpr int OpenError = 26;
inline constexpr int UpdateError = 28;
inline constexpr int InvalidKey = 30;
inline constexpr int RetrieveError = 1;
inline constexpr int FileUsage = 42;
} // namespace Msg

// The last failure of a store operation.
struct StoreError {
    int message = 0; // catalogue number, 0 when the last operation succeeded
    QString file;
    QString errorText;
};

// One stored row: its rowid and its field values in layout order.
struct Row {
    std::int64_t rowid = 0;
    std::vector<FieldValue> values;
};

// Where a key read starts. `values` may give fewer components than the key has.
struct Seek {
    enum Mode { First, Last, AtOrAfter, After, AtOrBefore, Before };
    Mode mode = First;
    std::vector<FieldValue> values;
    // For After/Before from a row read earlier: its rowid breaks ties between equal key values.
    std::int64_t rowid = 0;
    bool hasRowid = false;

    bool forward() const { return mode == First || mode == AtOrAfter || mode == After; }
};

// A further condition of a read: SQL text of the program's own with "?" for each value, which
// is bound, never spliced in.
struct SqlCondition {
    std::string sql;
    std::vector<FieldValue> values;
};

// A read of rows in the order of one key.
struct KeyRead {
    int key = 0;
    std::vector<FieldValue> fixed; // leading key components held equal (a range)
    Seek seek;
    int limit = 1;
    std::vector<SqlCondition> where;
};

// Rows added to one file from the rows of another in one statement: each named field of the new
// row takes a field of the source row or a value; the others are blank or zero, and an
// auto-numbered key is numbered in the order of the range's key.
struct RowCopy {
    QString from;
    KeyRead range; // its key, fixed components and conditions; not its seek or limit
    std::vector<std::pair<std::string, std::string>> fields; // (field, source field)
    std::vector<std::pair<std::string, FieldValue>> values;  // (field, value)
};

// One set of open files with its own SQLite connection. Every window and every job has its own;
// files are attached to the connection when first opened, so a commit across them is atomic.
class Dictionary {
public:
    // The connection's scratch main database, and with it the super-journal of a commit across
    // files, lives beside the data files in `sharedFolder`, where every copy that opens them
    // next (another user, another machine) sees it and can finish the recovery of a crash; in
    // `workFolder` (the working directory, never the temp folder that a reboot may empty) when
    // the shared folder is not given, cannot be written or is away. Scratch files of copies that
    // are gone are removed there first, unless a commit's recovery may still need them.
    Dictionary(const Catalogue& catalogue, MessageSink& sink, const QString& workFolder = QString(),
               const QString& sharedFolder = QString());
    virtual ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // Relation-manager open: the file and, recursively, every file related to it, each once.
    bool open(const QString& label);
    // Closes the file and the related files that its open() opened.
    void close(const QString& label);
    // File-manager open and close, counting users.
    bool openFile(const QString& label);
    void closeFile(const QString& label);
    bool isOpen(const QString& label) const;
    bool isReadOnly(const QString& label) const;

    // The name variables that the catalogue's paths read when a file is opened.
    void setName(const QString& variable, const QString& value) { m_names[variable] = value; }
    QString name(const QString& variable) const;
    const NameVariables& names() const { return m_names; }

    // Where the scratch database should be from the next open on, when no file is open then.
    void setSharedFolder(const QString& folder) { m_sharedFolder = folder; }
    // The folder that holds this connection's scratch database (and so its super-journals).
    QString scratchFolder() const;

    void setProcedure(const QString& name) { m_procedure = name; }
    const QString& procedure() const { return m_procedure; }
    // The sink of messages about this dictionary's work. While a transaction is open, a message
    // that asks nothing waits until the transaction has ended and given its turns back: a box
    // the user reads must not keep every other copy from writing.
    MessageSink& sink() { return m_messages; }
    const Catalogue& catalogue() const { return m_catalogue; }
    const StoreError& lastError() const { return m_error; }

    // Nested transactions: the outermost one begins and commits, inner ones are savepoints.
    // A transaction that goes out of scope without commit() is rolled back.
    // `writes` names the files it writes: their turns (WriteLock) are taken in path order and
    // their SQLite write locks before anything is read, retried whole within the lock wait, so
    // two copies never fail on each other's locks nor wait on each other. A file written but not
    // named takes its turn at its first write: it waits for it only while the transaction holds
    // no lock, and otherwise fails at once when another writer has the turn.
    class Transaction {
    public:
        explicit Transaction(Dictionary& d, const std::vector<QString>& writes = {});
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool ok() const { return m_ok; }
        bool commit();

    private:
        Dictionary& m_d;
        bool m_ok = false;
        bool m_done = false;
        int m_depth = 0;
    };

    // Row operations used by the typed file managers. Each reports its failure through the sink
    // (unless `quiet`) and leaves it in lastError().
    std::vector<Row> read(const QString& label, const KeyRead& r, bool quiet = false);
    std::optional<Row> readRowid(const QString& label, std::int64_t rowid, bool quiet = false);
    // Inserts `values`; an auto-numbered field of 0 is numbered. Returns the new rowid, or 0.
    std::int64_t insert(const QString& label, std::vector<FieldValue>& values);
    // Adds a row for each row of the copy's range, all or none; returns the number added, or -1.
    std::int64_t insertFrom(const QString& label, const RowCopy& copy);
    // Writes the fields that differ from `original`, only when the stored row still holds the
    // original values of those fields; otherwise message 7.
    bool update(const QString& label, std::int64_t rowid, const std::vector<FieldValue>& original,
                const std::vector<FieldValue>& values);
    // Moves a numeric field by `delta` where it is stored (n = n + delta), whatever else the row
    // holds now, in the open transaction if there is one. Refused with message 28, the field
    // unchanged, when the result would leave the field's range or the row no longer exists.
    bool addToCounter(const QString& label, std::int64_t rowid, int field, std::int64_t delta);
    bool remove(const QString& label, std::int64_t rowid);
    // Deletes, in one statement, every row of the key whose leading components equal `fixed`.
    // Returns the number deleted, or -1 on failure (reported).
    std::int64_t removeRange(const QString& label, int key, const std::vector<FieldValue>& fixed);
    // Deletes the row and, by the relations' cascade rules, its dependants, in one transaction.
    bool removeCascade(const QString& label, const Row& row);
    std::int64_t count(const QString& label);

    // Runs one statement on the connection (for schema work and tests).
    bool exec(const std::string& sql);

    // The table of an open file, qualified by its schema: "f1"."Payer".
    std::string qualified(const QString& label) const;
    sqlite3* connection() const { return m_db; }
    Statement* statement(const std::string& sql);

    void report(int message, const QString& file, const QString& errorText,
                const QString& messageText = {}, const QString& key = {});
    void clearError() { m_error = {}; }
    // Keeps the failure in lastError() and, unless quiet, reports it.
    void fail(int message, const QString& file, const QString& errorText, bool quiet);

private:
    class TurnSafeSink : public MessageSink {
    public:
        explicit TurnSafeSink(Dictionary& d) : m_d(d) {}
        Answer report(int id, const MessageArgs& args) override;
        Answer show(const OwnMessage& message) override;
        // Shows what was held, in order, once no transaction is open.
        void release();

    private:
        Dictionary& m_d;
        HeldSink m_held;
    };

    struct Attachment {
        std::string schema;
        int users = 0;
        bool readOnly = false;
        bool attached = true; // false after a reopen that failed: tried again at the next read
        const FileSpec* spec = nullptr;
        // The file it was opened as: a file put in its place (a backup copied over it, one
        // renamed over it) is opened again instead of read through what SQLite holds of the old.
        dev_t device = 0;
        ino_t inode = 0;
        std::int64_t checkedAt = 0; // ms of m_clock
    };
    struct OpenFile {
        int users = 0;
        QString path;
        std::string schema;
        bool readOnly = false;
        const TableInfo* table = nullptr;
        std::string qualified; // "f1"."Payer"
        std::string columns;   // every field, in layout order
        // The statements of every record read or added, prepared once; owned by m_statements.
        Statement* insert = nullptr;
        Statement* byRowid = nullptr;
        mutable WriteLock* turn = nullptr; // owned by m_writeLocks, found once
    };

    // Opens the connection with its scratch database in `folder`. False when it cannot be made.
    bool connect(const QString& folder);
    void disconnect();
    // Opens `path` as `schema` in `mode` ("ro", "rw", "rwc"), with the store's settings; the
    // SQLite error, or empty.
    QString attachAs(const QString& path, const std::string& schema, const char* mode);
    void noteIdentity(Attachment& a, const QString& path);
    // Opens the file again when another was put in its place, looked at when the last look is
    // older than `maxAgeMs`; only outside a transaction, and without a message.
    bool reopenIfReplaced(const QString& path, qint64 maxAgeMs);
    // Opens the file again, never making it anew; only outside a transaction. False when it
    // cannot be opened or is not a file of its records, which is reported unless `quiet`.
    bool reopen(const QString& path, bool quiet);
    // Reads with `read`, which leaves its failure in lastError(); a read that may have met a
    // file replaced under it is tried once more on the file opened again.
    template <class T, class Read> T retried(const QString& label, bool quiet, Read&& read);
    std::vector<Row> readPage(const QString& label, const KeyRead& r);
    std::optional<Row> readOne(const QString& label, std::int64_t rowid);
    // Whether a failed read may have met a file that was replaced or emptied under it.
    bool mayBeReplaced() const;
    // The files of a cascade relation of `spec` that hold records: a file of records that
    // belong with them must not be made anew.
    QString partnerWithRecords(const FileSpec& spec) const;
    bool holdsLocks() const;
    // SQLite's busy handler: waits for another connection's lock in short sleeps, up to
    // m_busyLimitMs.
    static int busyWait(void* self, int tries);
    // The number a new record of `label` takes when files related to it point to numbers past
    // its own last one (its file was replaced by an older one): one past them; else 0, SQLite's.
    std::int64_t numberPastLinks(const QString& label, const OpenFile& f);
    bool attach(const FileSpec& spec, OpenFile& f);
    WriteLock& writeLock(const QString& path);
    // Takes the turns and write locks of the open writable files among `labels`, then begins.
    bool begin(const std::vector<QString>& labels);
    // The turn of a file written inside the open transaction, when it was not named at begin.
    bool claim(const QString& label, const OpenFile& f);
    void releaseTurns();
    // Runs a write in a transaction of its own when none is open, so that it takes its turn.
    template <class T, class Write>
    T inTransaction(const std::vector<QString>& writes, T failed, Write&& write);
    // The files a delete (or a key change) of `label` writes through its cascade relations.
    void relatedWrites(const QString& label, bool deletes, std::vector<QString>& labels) const;
    // Checks the file's table and keys, making what is missing; a file that exists without its
    // table is made anew only when `mayCreate` and no file of records that belong with it holds
    // any.
    bool prepareSchema(const FileSpec& spec, OpenFile& f, bool existed, bool mayCreate,
                       bool quiet = false);
    void detach(const QString& path);
    void dropStatements(const std::string& schema);
    void openRelated(const QString& label, std::set<QString>& seen, std::vector<QString>& opened,
                     bool& ok);
    std::string keyOrder(const TableInfo& t, const KeyInfo& k, bool descending) const;
    std::string optionalCondition(const TableInfo& t, const KeyInfo& k) const;
    // The key's optional rule and its fixed leading components, as conditions with their values.
    void rangeConditions(const TableInfo& t, const KeyInfo& k, const std::vector<FieldValue>& fixed,
                         std::string& where, std::vector<FieldValue>& binds) const;
    const TableInfo& tableOf(const QString& label) const;
    bool validate(const QString& label, const TableInfo& t, std::vector<FieldValue>& values,
                  int message);
    QString duplicateKeyOf(const QString& label, const std::vector<FieldValue>& values,
                           std::int64_t exceptRowid);
    QString sqliteError() const;
    // Runs one statement that changes rows, with its values bound; the rows changed, or -1
    // (reported with `message`).
    std::int64_t changeRows(const QString& label, const std::string& sql,
                            const std::vector<FieldValue>& binds, int message);
    // The open file, or null (message 42) when it is not open in this dictionary.
    OpenFile* inUse(const QString& label, bool quiet = false);
    bool cascadeDelete(const QString& label, const Row& row);
    bool cascadeUpdate(const QString& label, const std::vector<FieldValue>& original,
                       const std::vector<FieldValue>& values);

    const Catalogue& m_catalogue;
    MessageSink& m_sink;
    TurnSafeSink m_messages{*this};
    QString m_procedure;
    NameVariables m_names;
    StoreError m_error;
    QString m_workFolder;
    QString m_sharedFolder;
    std::unique_ptr<QTemporaryFile>
        m_lock; // held, locked, for the connection's life: its scratch database is in use
    QString m_mainPath;
    QElapsedTimer m_clock;
    QElapsedTimer m_busyClock;
    qint64 m_busyLimitMs = 10000;
    sqlite3* m_db = nullptr;
    int m_nextSchema = 1;
    int m_transactionDepth = 0;
    std::map<QString, OpenFile> m_files;                               // by label
    std::map<QString, Attachment> m_attached;                          // by absolute path
    std::map<QString, std::vector<std::vector<QString>>> m_openedWith; // relation opens, by label
    std::map<std::string, std::unique_ptr<Statement>> m_statements;
    std::map<QString, std::unique_ptr<WriteLock>> m_writeLocks; // by absolute path
    std::vector<WriteLock*> m_turns;                            // held by the open transaction
};

} // namespace qb
