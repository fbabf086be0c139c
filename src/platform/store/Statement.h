#pragma once

#include "platform/store/Layout.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qb {

// A prepared statement that stays prepared in its connection's cache; reset after every use so
// that no read stays open across a user's wait.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    const std::string& sql() const { return m_sql; }

    void bind(int index, const FieldValue& value);
    void bindInt(int index, std::int64_t value);
    void bindNull(int index);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    void reset();

    std::int64_t columnInt(int index) const;
    QString columnText(int index) const;
    FieldValue column(int index, bool text) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_sql;
    // The UTF-8 of the bound texts, by parameter: SQLite reads them in place.
    std::vector<QByteArray> m_text;
};

// Resets a statement when the scope ends, whatever path leaves it.
class StatementUse {
public:
    explicit StatementUse(Statement& s) : m_s(s) {}
    ~StatementUse() { m_s.reset(); }
    Statement* operator->() { return &m_s; }
    Statement& operator*() { return m_s; }

private:
    Statement& m_s;
};

} // namespace qb
