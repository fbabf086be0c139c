#include "platform/store/Dictionary.h"

#include "platform/Text.h"

#include "platform/store/Collation.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>

namespace qb {

namespace {

constexpr int kLockWaitMs = 10000;
constexpr int kMaxAttached = 10;

std::string ident(const std::string& identifier)
{
    return '"' + identifier + '"';
}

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

// The rowid is an auto-numbered primary key column when the layout has one.
bool rowidIsField(const TableInfo& t, int field)
{
    const KeyInfo* pk = t.primaryKey();
    return pk && pk->autoNumber() && pk->fields.size() == 1 && pk->fields.front() == field;
}

QString uriFor(const QString& path, const char* mode)
{
    QUrl url = QUrl::fromLocalFile(path);
    return QStringLiteral("%1?mode=%2").arg(url.toString(QUrl::FullyEncoded), QLatin1String(mode));
}

} // namespace

Dictionary::Dictionary(const Catalogue& catalogue, MessageSink& sink)
    : m_catalogue(catalogue), m_sink(sink),
      m_mainFile(QDir::tempPath() + QStringLiteral("/qb09-dictionary-XXXXXX.db"))
{
    // The main database is a real disk file so that commits across attached files are atomic.
    QString mainPath;
    if (m_mainFile.open()) {
        mainPath = m_mainFile.fileName();
        m_mainFile.close();
    }
    const QByteArray path = mainPath.toUtf8();
    if (mainPath.isEmpty() || sqlite3_open_v2(path.constData(), &m_db,
                                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                  SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                              nullptr) != SQLITE_OK) {
        report(Msg::OpenError, QStringLiteral("Dictionary"),
               m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory"));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kLockWaitMs);
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, kMaxAttached);
    registerCollations(m_db);
}

Dictionary::~Dictionary()
{
    m_statements.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
}

QString Dictionary::sqliteError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no connection");
}

void Dictionary::report(int message, const QString& file, const QString& errorText,
                        const QString& messageText, const QString& key)
{
    m_error = StoreError{message, file, errorText};
    MessageArgs args;
    args.file = file;
    args.errorText = errorText;
    args.message = messageText;
    args.key = key;
    args.procedure = m_procedure;
    m_sink.report(message, args);
}

void Dictionary::fail(int message, const QString& file, const QString& errorText, bool quiet)
{
    if (quiet)
        m_error = StoreError{message, file, errorText};
    else
        report(message, file, errorText);
}

bool Dictionary::inUse(const QString& label, bool quiet)
{
    if (isOpen(label))
        return true;
    fail(Msg::FileUsage, label, QString(), quiet);
    return false;
}

bool Dictionary::exec(const std::string& sql)
{
    if (!m_db)
        return false;
    return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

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
    return *m_catalogue.file(label)->table;
}

std::string Dictionary::qualified(const QString& label) const
{
    const auto it = m_files.find(label);
    const std::string schema = it == m_files.end() ? std::string("main") : it->second.schema;
    return ident(schema) + '.' + ident(tableOf(label).table);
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
    std::set<QString> seen;
    std::vector<QString> opened;
    bool ok = true;
    openRelated(label, seen, opened, ok);
    if (!ok) {
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            closeFile(*it);
        return false;
    }
    m_openedWith[label].push_back(std::move(opened));
    return true;
}

void Dictionary::openRelated(const QString& label, std::set<QString>& seen,
                             std::vector<QString>& opened, bool& ok)
{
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
    OpenFile& f = m_files[label];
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
    const QString path = QFileInfo(named).absoluteFilePath();
    f.path = path;
    auto existing = m_attached.find(path);
    if (existing != m_attached.end()) {
        // A second handle on the same physical file shares its attachment.
        ++existing->second.users;
        f.schema = existing->second.schema;
        f.readOnly = existing->second.readOnly;
        return true;
    }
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
    const std::string schema = "f" + std::to_string(m_nextSchema++);
    const char* mode = spec.readOnly ? "ro" : (spec.create ? "rwc" : "rw");
    Statement att(m_db, "ATTACH DATABASE ? AS " + ident(schema));
    att.bind(1, uriFor(path, mode));
    if (att.step() != SQLITE_DONE) {
        const QString why = sqliteError();
        report(existed ? Msg::OpenError : Msg::CreateError, spec.label,
               QStringLiteral("%1 (%2)").arg(why, QDir::toNativeSeparators(path)));
        return false;
    }
    f.schema = schema;
    f.readOnly = spec.readOnly;
    m_attached[path] = Attachment{schema, 1, spec.readOnly};
    if (!spec.readOnly && sqlite3_db_readonly(m_db, schema.c_str()) == 1) {
        f.readOnly = true;
        m_attached[path].readOnly = true;
        report(Msg::AccessDenied, spec.label, QString());
    }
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
        otherTables = q.columnInt(1) > (hasTable ? 1 : 0);
    }
    if (hasTable) {
        Statement v(m_db, "PRAGMA " + sch + ".user_version");
        const std::int64_t year = v.step() == SQLITE_ROW ? v.columnInt(0) : 0;
        if (year != t.year)
            return refuse(
                QStringLiteral("The file holds %1 records, not %2").arg(year).arg(t.year));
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
    for (const auto& k : t.keys) {
        if (k.primary() && k.autoNumber())
            continue;
        if (hasTable) {
            Statement q(m_db, "SELECT count(*) FROM " + sch +
                                  ".sqlite_master WHERE type='index' AND name=?");
            q.bind(1, QString::fromStdString(k.name));
            if (q.step() == SQLITE_ROW && q.columnInt(0) > 0)
                continue;
        }
        missingKeys.push_back(k.name);
    }
    if (hasTable && missingKeys.empty())
        return true;
    if (f.readOnly) {
        report(Msg::InvalidKey, spec.label, QString());
        return true;
    }

    std::string ddl = "BEGIN;";
    if (!hasTable) {
        ddl += "CREATE TABLE " + sch + '.' + ident(t.table) + " (";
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
        ddl += "PRAGMA " + sch + ".user_version=" + std::to_string(t.year) + ';';
    } else {
        // Damaged or missing keys are reported and rebuilt.
        report(Msg::InvalidKey, spec.label, QString());
    }
    for (const auto& k : t.keys) {
        if (std::find(missingKeys.begin(), missingKeys.end(), k.name) == missingKeys.end())
            continue;
        ddl += std::string("CREATE ") + (k.unique() ? "UNIQUE " : "") + "INDEX " + sch + '.' +
               ident(k.name) + " ON " + ident(t.table) + " (";
        for (size_t i = 0; i < k.fields.size(); ++i) {
            if (i)
                ddl += ',';
            ddl += ident(t.fields[k.fields[i]].name);
        }
        ddl += ')';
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
        exec("ROLLBACK");
        report(hasTable ? Msg::InvalidKey : Msg::CreateError, spec.label, why);
        return false;
    }
    return true;
}

void Dictionary::detach(const QString& path)
{
    auto it = m_attached.find(path);
    if (it == m_attached.end() || --it->second.users > 0)
        return;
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

Dictionary::Transaction::Transaction(Dictionary& d) : m_d(d)
{
    m_depth = ++m_d.m_transactionDepth;
    const std::string sql =
        m_depth == 1 ? std::string("BEGIN") : "SAVEPOINT sp" + std::to_string(m_depth);
    m_ok = m_d.exec(sql);
    if (!m_ok)
        m_d.report(Msg::TransactionError, QStringLiteral("Dictionary"), m_d.sqliteError());
}

bool Dictionary::Transaction::commit()
{
    if (!m_ok || m_done)
        return false;
    const std::string sql =
        m_depth == 1 ? std::string("COMMIT") : "RELEASE sp" + std::to_string(m_depth);
    if (!m_d.exec(sql)) {
        m_d.report(Msg::TransactionError, QStringLiteral("Dictionary"), m_d.sqliteError());
        return false;
    }
    m_done = true;
    --m_d.m_transactionDepth;
    return true;
}

Dictionary::Transaction::~Transaction()
{
    if (m_done)
        return;
    if (m_ok) {
        if (m_depth == 1) {
            m_d.exec("ROLLBACK");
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

std::string Dictionary::keyOrder(const TableInfo& t, const KeyInfo& k, bool descending) const
{
    std::string s;
    for (int f : k.fields)
        s += ident(t.fields[f].name) + (descending ? " DESC," : ",");
    return s + (descending ? "rowid DESC" : "rowid");
}

std::vector<Row> Dictionary::read(const QString& label, const KeyRead& r, bool quiet)
{
    std::vector<Row> rows;
    clearError();
    if (!inUse(label, quiet))
        return rows;
    const TableInfo& t = tableOf(label);
    const KeyInfo& k = t.keys.at(r.key);
    const Seek& seek = r.seek;
    const bool forward = seek.forward();

    std::string where;
    const auto addCondition = [&where](const std::string& c) {
        where += where.empty() ? " WHERE " : " AND ";
        where += c;
    };
    const std::string opt = optionalCondition(t, k);
    if (!opt.empty())
        addCondition(opt);
    std::vector<FieldValue> binds;
    for (size_t i = 0; i < r.fixed.size() && i < k.fields.size(); ++i) {
        addCondition(ident(t.fields[k.fields[i]].name) + "=?");
        binds.push_back(r.fixed[i]);
    }
    if (seek.mode != Seek::First && seek.mode != Seek::Last) {
        const size_t from = r.fixed.size();
        size_t n = std::min(seek.values.size(), k.fields.size() - std::min(from, k.fields.size()));
        std::string lhs, rhs;
        for (size_t i = 0; i < n; ++i) {
            lhs += (i ? "," : "") + ident(t.fields[k.fields[from + i]].name);
            rhs += i ? ",?" : "?";
            binds.push_back(seek.values[i]);
        }
        const bool withRowid = seek.hasRowid && from + n == k.fields.size();
        if (withRowid) {
            lhs += n ? ",rowid" : "rowid";
            rhs += n ? ",?" : "?";
            binds.push_back(seek.rowid);
            ++n;
        }
        if (n > 0) {
            const char* op = seek.mode == Seek::AtOrAfter    ? ">="
                             : seek.mode == Seek::After      ? ">"
                             : seek.mode == Seek::AtOrBefore ? "<="
                                                             : "<";
            addCondition("(" + lhs + ")" + op + "(" + rhs + ")");
        }
    }
    for (const SqlCondition& c : r.where) {
        addCondition("(" + c.sql + ")");
        binds.insert(binds.end(), c.values.begin(), c.values.end());
    }
    const std::string sql = "SELECT rowid," + columnList(t) + " FROM " + qualified(label) + where +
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
    s->bindInt(i, std::max(r.limit, 0));
    int rc = 0;
    while ((rc = s->step()) == SQLITE_ROW) {
        Row row;
        row.rowid = s->columnInt(0);
        row.values.reserve(t.fields.size());
        for (size_t c = 0; c < t.fields.size(); ++c)
            row.values.push_back(s->column(static_cast<int>(c + 1), t.fields[c].isText()));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        rows.clear();
        fail(Msg::RetrieveError, label, sqliteError(), quiet);
    }
    return rows;
}

std::optional<Row> Dictionary::readRowid(const QString& label, std::int64_t rowid, bool quiet)
{
    clearError();
    if (!inUse(label, true))
        return std::nullopt;
    const TableInfo& t = tableOf(label);
    Statement* s =
        statement("SELECT rowid," + columnList(t) + " FROM " + qualified(label) + " WHERE rowid=?");
    if (!s) {
        fail(Msg::RetrieveError, label, sqliteError(), quiet);
        return std::nullopt;
    }
    StatementUse use(*s);
    s->bindInt(1, rowid);
    const int rc = s->step();
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            fail(Msg::RetrieveError, label, sqliteError(), quiet);
        return std::nullopt;
    }
    Row row;
    row.rowid = s->columnInt(0);
    for (size_t c = 0; c < t.fields.size(); ++c)
        row.values.push_back(s->column(static_cast<int>(c + 1), t.fields[c].isText()));
    return row;
}

std::int64_t Dictionary::count(const QString& label)
{
    if (!isOpen(label))
        return 0;
    Statement* s = statement("SELECT count(*) FROM " + qualified(label));
    if (!s)
        return 0;
    StatementUse use(*s);
    return s->step() == SQLITE_ROW ? s->columnInt(0) : 0;
}

// --- writing ----------------------------------------------------------------------------------

bool Dictionary::validate(const QString& label, std::vector<FieldValue>& values, int message)
{
    const TableInfo& t = tableOf(label);
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const FieldInfo& fld = t.fields[i];
        if (fld.isText()) {
            QString s = rightTrimmed(std::get<QString>(values[i]));
            if (s.size() > fld.width)
                s = rightTrimmed(s.left(fld.width));
            values[i] = s;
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
    const TableInfo& t = tableOf(label);
    for (const auto& k : t.keys) {
        if (!k.unique())
            continue;
        std::string where;
        for (int f : k.fields)
            where += (where.empty() ? "" : " AND ") + ident(t.fields[f].name) + "=?";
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
    clearError();
    if (!inUse(label))
        return 0;
    if (isReadOnly(label)) {
        report(Msg::InsertError, label, QStringLiteral("The file is read-only"));
        return 0;
    }
    const TableInfo& t = tableOf(label);
    if (!validate(label, values, Msg::InsertError))
        return 0;
    std::string marks;
    for (size_t i = 0; i < t.fields.size(); ++i)
        marks += i ? ",?" : "?";
    Statement* s = statement("INSERT INTO " + qualified(label) + " (" + columnList(t) +
                             ") VALUES (" + marks + ")");
    if (!s) {
        report(Msg::InsertError, label, sqliteError());
        return 0;
    }
    const int autoField = t.autoNumberField();
    int rc = 0;
    {
        StatementUse use(*s);
        for (size_t i = 0; i < t.fields.size(); ++i) {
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
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            const QString key = duplicateKeyOf(label, values, 0);
            report(Msg::DuplicateKey, label, sqliteError(), key, key);
        } else {
            report(Msg::InsertError, label, sqliteError());
        }
        return 0;
    }
    const std::int64_t rowid = sqlite3_last_insert_rowid(m_db);
    if (autoField >= 0)
        values[autoField] = rowid;
    return rowid;
}

bool Dictionary::addTo(const QString& label, std::int64_t rowid, int field, std::int64_t delta)
{
    clearError();
    if (!inUse(label))
        return false;
    if (isReadOnly(label)) {
        report(Msg::UpdateError, label, QStringLiteral("The file is read-only"));
        return false;
    }
    const TableInfo& t = tableOf(label);
    if (field < 0 || field >= static_cast<int>(t.fields.size()) || t.fields[field].isText()) {
        report(Msg::UpdateError, label, QStringLiteral("Not a number field"));
        return false;
    }
    if (delta == 0)
        return true;
    const FieldInfo& f = t.fields[field];
    const std::string column = ident(f.name);
    Transaction tx(*this);
    if (!tx.ok())
        return false;
    Statement* s = statement("UPDATE " + qualified(label) + " SET " + column + "=" + column +
                             "+?1 WHERE rowid=?2 AND " + column + "+?1 BETWEEN ?3 AND ?4");
    if (!s) {
        report(Msg::UpdateError, label, sqliteError());
        return false;
    }
    int rc = 0;
    {
        StatementUse use(*s);
        s->bindInt(1, delta);
        s->bindInt(2, rowid);
        s->bindInt(3, f.minimum());
        s->bindInt(4, f.maximum());
        rc = s->step();
    }
    if (rc != SQLITE_DONE) {
        report(Msg::UpdateError, label, sqliteError());
        return false;
    }
    if (sqlite3_changes(m_db) == 0) {
        // Either the row is gone or the sum leaves the field: tell which.
        const auto row = readRowid(label, rowid, true);
        if (!row)
            report(Msg::ChangedByOther, label, QString());
        else
            report(Msg::UpdateError, label,
                   QStringLiteral("%1 would leave its range %2 .. %3")
                       .arg(QString::fromStdString(f.name))
                       .arg(f.minimum())
                       .arg(f.maximum()));
        return false;
    }
    return tx.commit();
}

bool Dictionary::update(const QString& label, std::int64_t rowid,
                        const std::vector<FieldValue>& original,
                        const std::vector<FieldValue>& valuesIn)
{
    clearError();
    if (!inUse(label))
        return false;
    if (isReadOnly(label)) {
        report(Msg::UpdateError, label, QStringLiteral("The file is read-only"));
        return false;
    }
    std::vector<FieldValue> values = valuesIn;
    if (!validate(label, values, Msg::UpdateError))
        return false;
    const TableInfo& t = tableOf(label);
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
    Transaction tx(*this);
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
            const QString key = duplicateKeyOf(label, values, rowid);
            report(Msg::DuplicateKey, label, sqliteError(), key, key);
        } else {
            report(Msg::UpdateError, label, sqliteError());
        }
        return false;
    }
    if (sqlite3_changes(m_db) == 0) {
        report(Msg::ChangedByOther, label, QString());
        return false;
    }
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
        bool linkChanged = false;
        for (const auto& [mine, theirs] : rel->links)
            linkChanged |= values[t.fieldIndex(mine)] != original[t.fieldIndex(mine)];
        if (!linkChanged)
            continue;
        std::string set, where;
        for (const auto& [mine, theirs] : rel->links) {
            set += (set.empty() ? "" : ",") + ident(theirs) + "=?";
            where += (where.empty() ? " WHERE " : " AND ") + ident(theirs) + "=?";
        }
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

bool Dictionary::remove(const QString& label, std::int64_t rowid)
{
    clearError();
    if (!inUse(label))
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
}

std::int64_t Dictionary::removeRange(const QString& label, int key,
                                     const std::vector<FieldValue>& fixed)
{
    clearError();
    if (!inUse(label))
        return -1;
    const TableInfo& t = tableOf(label);
    const KeyInfo& k = t.keys.at(key);
    std::string where;
    for (size_t i = 0; i < fixed.size() && i < k.fields.size(); ++i)
        where += (where.empty() ? " WHERE " : " AND ") + ident(t.fields[k.fields[i]].name) + "=?";
    Statement* s = statement("DELETE FROM " + qualified(label) + where);
    if (!s) {
        report(Msg::DeleteError, label, sqliteError());
        return -1;
    }
    StatementUse use(*s);
    for (size_t i = 0; i < fixed.size() && i < k.fields.size(); ++i)
        s->bind(static_cast<int>(i + 1), fixed[i]);
    if (s->step() != SQLITE_DONE) {
        report(Msg::DeleteError, label, sqliteError());
        return -1;
    }
    return sqlite3_changes(m_db);
}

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
        const auto bindLinks = [&](Statement* s) {
            int p = 1;
            for (const auto& link : rel->links)
                s->bind(p++, row.values[t.fieldIndex(link.first)]);
        };
        bool deeper = false;
        for (const RelationSpec* r2 : m_catalogue.owned(rel->to))
            deeper |= r2->onDelete == Rule::Cascade;
        if (deeper) {
            // The dependants have dependants of their own: walk them one by one.
            std::vector<Row> children;
            {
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
            for (const Row& c : children)
                if (!cascadeDelete(rel->to, c) || !remove(rel->to, c.rowid))
                    return false;
        } else {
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
    Transaction tx(*this);
    if (!tx.ok())
        return false;
    if (!cascadeDelete(label, row) || !remove(label, row.rowid))
        return false;
    return tx.commit();
}

} // namespace qb
