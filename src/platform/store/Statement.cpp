/*
 * Runs one SQLite statement many times: compile once, then bind, step, read columns and reset.
 * Parameters count from 1 and columns from 0, as in SQLite itself. A failed compile leaves a null
 * handle, which ok() reports, so callers test it before use.
 */
#include "platform/store/Statement.h"

#include <sqlite3.h>

#include <algorithm>

namespace qb {

Statement::Statement(sqlite3* db, const std::string& sql) : m_sql(sql)
{
    if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return;
    }
    // One slot more than there are parameters, so that the parameter number is the index: three
    // parameters give slots 0 to 3.
    m_text.resize(static_cast<size_t>(sqlite3_bind_parameter_count(m_stmt)) + 1);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int index, const FieldValue& value)
{
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(m_stmt, index, *n);
        return;
    }
    const QString& text = std::get<QString>(value);
    if (text.isEmpty()) {
        // A null QString is empty too, so it is bound as empty text and not as NULL, which no SQL
        // equality matches.
        sqlite3_bind_text(m_stmt, index, "", 0, SQLITE_STATIC);
        return;
    }
    // Kept until the parameter is bound again, so SQLite need not copy it.
    const auto at = static_cast<size_t>(std::max(index, 0));
    if (at >= m_text.size())
        m_text.resize(at + 1);
    QByteArray& utf8 = m_text[at];
    utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_STATIC);
}

void Statement::bindInt(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void Statement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

int Statement::step()
{
    return sqlite3_step(m_stmt);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // sqlite3_reset() keeps the bindings; clearing them drops the pointers into m_text.
    sqlite3_clear_bindings(m_stmt);
}

std::int64_t Statement::columnInt(int index) const
{
    return sqlite3_column_int64(m_stmt, index);
}

QString Statement::columnText(int index) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    // Asked after the text, so that the count is of its UTF-8 bytes.
    const int bytes = sqlite3_column_bytes(m_stmt, index);
    return p && bytes > 0 ? QString::fromUtf8(p, bytes) : QString();
}

FieldValue Statement::column(int index, bool text) const
{
    if (text)
        return columnText(index);
    return columnInt(index);
}

} // namespace qb
