// Generated recipient files for the benchmarks, made once per process in a temporary folder.
#pragma once

#include "core/data/DataDictionary.h"

#include <QTemporaryDir>

#include <memory>
#include <random>
#include <vector>

struct sqlite3_stmt;

namespace bench {

// Payers of the generated files: each one's range grows with the file.
inline constexpr int kPayers = 10;

// "Surname, 01234": ASCII and accented surnames, many equal names.
QString recipientName(std::mt19937& rng);

// The record of the i-th generated recipient.
qb::Recipient recipientRow(int i, std::mt19937& rng);

// A prepared INSERT of every field of a layout into an open file, bound straight from the
// record: the baseline the file manager is measured against.
class BareInsert {
public:
    BareInsert(qb::Dictionary& d, const QString& label, const qb::TableInfo& table);
    ~BareInsert();
    BareInsert(const BareInsert&) = delete;
    BareInsert& operator=(const BareInsert&) = delete;

    template <class R> bool insert(const qb::Layout<R>& layout, const R& r)
    {
        for (int i = 0; i < layout.fieldCount(); ++i)
            bind(i, layout.get(r, i));
        return step();
    }

private:
    void bind(int field, const qb::FieldValue& v);
    bool step();

    sqlite3_stmt* m_stmt = nullptr;
    int m_autoField = -1;
    std::vector<QByteArray> m_text;
};

// A data folder holding `recipients` recipients spread over kPayers payers.
struct RecipientFiles {
    QTemporaryDir dir;
    qb::SilentSink sink;
    std::unique_ptr<qb::DataDictionary> dict;
    // Each payer's recipient names in key order (index payer - 1).
    std::vector<std::vector<QString>> names;

    // A name of `payer` with at least `after` rows at or after it in the payer's range.
    QString nameWithRowsAfter(int payer, int after, std::mt19937& rng) const;
};

// The files of `recipients` recipients, generated on first use.
RecipientFiles& recipientFiles(int recipients);

} // namespace bench
