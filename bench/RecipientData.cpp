/*
 * Builds payers and recipients in a temporary folder and keeps the result for later calls with the
 * same recipient count. The payers go in through the file manager, then the records of
 * recipientRow are streamed through a BareInsert in the same transaction. After the commit each
 * payer's names are read back in sorted order, and nameWithRowsAfter draws from those lists to
 * pick where a read starts. A BareInsert borrows the dictionary's connection, so it has to be
 * destroyed before that connection closes.
 */
#include "RecipientData.h"

#include <sqlite3.h>

#include <map>
#include <stdexcept>

namespace bench {

QString recipientName(std::mt19937& rng)
{
    static const char* surnames[] = {"Smith", "Tremblay", "Roy",    "Gagnon",
                                     "Lee",   "Wilson",   "Côté",   "Martin",
                                     "Brown", "Bouchard", "Nguyen", "Pelletier"};
    // The bound 11 is the last index of the twelve surnames and must change with the array.
    std::uniform_int_distribution<int> s(0, 11), n(0, 99999);
    return QStringLiteral("%1, %2")
        .arg(QString::fromUtf8(surnames[s(rng)]))
        .arg(n(rng), 5, 10, QChar(u'0'));
}

qb::Recipient recipientRow(int i, std::mt19937& rng)
{
    qb::Recipient r;
    // Deals recipients out in turn: rows 0, 10 and 20 go to payer 1, row 9 to payer 10. This
    // matches real payers when they were numbered from 1, as in a new file.
    r.PAYERAUTOINC = 1 + i % kPayers;
    r.NAME_01 = recipientName(rng);
    r.ADDR_01 = QStringLiteral("%1 Main Street").arg(i % 9000 + 1);
    r.CITY = QStringLiteral("Victoria");
    r.PCODE = QStringLiteral("V8W 1A1");
    r.PRINT_T5 = 1;
    r.PRINT_R3 = static_cast<std::uint8_t>(i % 2);
    r.CDNINTEREST = qb::Money::fromCents(i * 7);
    return r;
}

BareInsert::BareInsert(qb::Dictionary& d, const QString& label, const qb::TableInfo& table)
    : m_autoField(table.autoNumberField()), m_text(table.fields.size())
{
    std::string columns, marks;
    // Column k and parameter k + 1 both stand for field k, which is the numbering bind uses.
    for (const auto& f : table.fields) {
        columns += (columns.empty() ? "\"" : ",\"") + f.name + '"';
        marks += marks.empty() ? "?" : ",?";
    }
    const std::string sql =
        "INSERT INTO " + d.qualified(label) + " (" + columns + ") VALUES (" + marks + ")";
    // A failed prepare leaves m_stmt null, so throwing here, which skips the destructor, leaks no
    // statement.
    if (sqlite3_prepare_v2(d.connection(), sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(d.connection()));
}

BareInsert::~BareInsert()
{
    sqlite3_finalize(m_stmt);
}

void BareInsert::bind(int field, const qb::FieldValue& v)
{
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
        // Zero in the auto-number field is bound as NULL instead of the value 0. SQLite counts
        // parameters from 1, hence the + 1.
        if (field == m_autoField && *n == 0)
            sqlite3_bind_null(m_stmt, field + 1);
        else
            sqlite3_bind_int64(m_stmt, field + 1, *n);
        return;
    }
    // SQLITE_STATIC tells SQLite not to copy the text, so the UTF-8 bytes have to stay in m_text
    // until step has run.
    m_text[field] = std::get<QString>(v).toUtf8();
    sqlite3_bind_text(m_stmt, field + 1, m_text[field].constData(),
                      static_cast<int>(m_text[field].size()), SQLITE_STATIC);
}

bool BareInsert::step()
{
    // The result is taken before the reset, which runs after a failure too: SQLite refuses new
    // bindings on a statement that has not been reset.
    const bool ok = sqlite3_step(m_stmt) == SQLITE_DONE;
    sqlite3_reset(m_stmt);
    return ok;
}

QString RecipientFiles::nameWithRowsAfter(int payer, int after, std::mt19937& rng) const
{
    const auto& list = names.at(payer - 1);
    // With 100 names and `after` 50 the highest index is 50, leaving rows 50 to 99. The list must
    // hold at least `after` names, or the unsigned subtraction wraps, and `after` must be at least
    // 1, or the index can run past the end.
    std::uniform_int_distribution<size_t> at(0, list.size() - after);
    return list[at(rng)];
}

namespace {

std::vector<QString> namesOf(qb::Dictionary& d, int payer)
{
    std::vector<QString> out;
    sqlite3_stmt* s = nullptr;
    // Equal names are kept, in AUTOINC order, so a name's index is the number of rows before it.
    const std::string sql = "SELECT NAME_01 FROM " + d.qualified(QStringLiteral("Recipient")) +
                            " WHERE PAYERAUTOINC=? ORDER BY NAME_01,AUTOINC";
    sqlite3_prepare_v2(d.connection(), sql.c_str(), -1, &s, nullptr);
    sqlite3_bind_int(s, 1, payer);
    while (sqlite3_step(s) == SQLITE_ROW)
        out.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                        sqlite3_column_bytes(s, 0)));
    sqlite3_finalize(s);
    return out;
}

void generate(RecipientFiles& f, int recipients)
{
    f.dict = std::make_unique<qb::DataDictionary>(
        qb::FileNames::of(f.dir.path(), f.dir.path(), QString()), f.sink);
    qb::DataDictionary& d = *f.dict;
    if (!d.payer.open())
        throw std::runtime_error("cannot open the payer file");
    qb::Dictionary::Transaction tx(d);
    for (int p = 0; p < kPayers; ++p) {
        d.payer.primeRecord();
        d.payer.rec().SUMNAME = QStringLiteral("Payer %1").arg(p);
        d.payer.insert();
    }
    {
        // The enclosing block finalizes the statement before the commit.
        BareInsert bare(d, d.recipient.label(), qb::Recipient::layout().info());
        std::mt19937 rng(42);
        for (int i = 0; i < recipients; ++i)
            if (!bare.insert(qb::Recipient::layout(), recipientRow(i, rng)))
                throw std::runtime_error("cannot insert a recipient");
    }
    if (!tx.commit())
        throw std::runtime_error("cannot commit the recipients");
    for (int p = 1; p <= kPayers; ++p)
        f.names.push_back(namesOf(d, p));
}

} // namespace

RecipientFiles& recipientFiles(int recipients)
{
    static std::map<int, std::unique_ptr<RecipientFiles>> cache;
    auto& slot = cache[recipients];
    if (!slot) {
        slot = std::make_unique<RecipientFiles>();
        generate(*slot, recipients);
    }
    return *slot;
}

} // namespace bench
