/*
 * Reads one payer's recipients through two SQL statements that the constructor builds once. keys()
 * lists the AUTOINC of each recipient, from which a caller can cut ranges; the ranged forEach()
 * reads the slips of one range, fills a Recipient field by field and hands it to the callback.
 * Both go in ascending AUTOINC order, so ranges read apart and joined in turn give the same
 * sequence as one full read: keys 4, 7, 9, 12 may be read as 4 to 7, then 9 to 12.
 */
#include "filing/federal/SlipRecipients.h"

#include "platform/store/Statement.h"

#include <sqlite3.h>

#include <limits>

namespace qb {

namespace {

// What the slip records take of a recipient, besides its type and slip flag.
constexpr const char* kFields[] = {
    "SURNAME_1",      "GIVEN_1",      "INITIAL_1",     "SURNAME_2",      "GIVEN_2",
    "INITIAL_2",      "SIN_1",        "NAME_01",       "NAME_02",        "ADDR_01",
    "ADDR_02",        "CITY",         "PROV",          "COUNTRY_CODE",   "PCODE",
    "BANKTRANSIT",    "BANKACCOUNT",  "RCPTTYPE",      "DVDACTUAL_10",   "DVDTAXABLE_11",
    "FEDDVDTAXCR_12", "DVDACTUAL_24", "DVDTAXABLE_25", "FEDDVDTAXCR_26", "CDNINTEREST",
    "CDNOTHERINC",    "FOREIGNGROSS", "FOREIGNTAX",    "CDNROYALTY",     "CAPGAINS",
    "ANNUITIES",      "PAYERAUTOINC", "AUTOINC",       "PRINT_T5"};

// The names come from kFields and hold no quote character, so nothing needs escaping.
std::string quoted(const char* name)
{
    return '"' + std::string(name) + '"';
}

} // namespace

SlipRecipients::SlipRecipients(DataDictionary& d) : m_d(d)
{
    const Layout<Recipient>& l = Recipient::layout();
    std::string columns;
    // m_fields and the SELECT list grow together, so result column c belongs to layout field
    // m_fields[c]; forEach() relies on that.
    for (const char* f : kFields) {
        m_fields.push_back(l.info().fieldIndex(f));
        columns += (columns.empty() ? "" : ",") + quoted(f);
    }
    const std::string table = d.qualified(d.recipient.label());
    const std::string order = " ORDER BY \"PAYERAUTOINC\",\"AUTOINC\"";
    // A NULL PRINT_T5 fails the <>0 test as well, so such a recipient is left out.
    m_sql = "SELECT " + columns + " FROM " + table +
            " WHERE \"PAYERAUTOINC\"=?1 AND \"AUTOINC\">=?2 AND \"AUTOINC\"<=?3 AND "
            "\"PRINT_T5\"<>0" +
            order;
    m_keysSql = "SELECT \"AUTOINC\" FROM " + table + " WHERE \"PAYERAUTOINC\"=?1" + order;
}

bool SlipRecipients::readFailed()
{
    // SQLite keeps only the message of the connection's latest call, so this must run before
    // another call replaces it.
    m_d.report(Msg::RetrieveError, m_d.recipient.label(),
               QString::fromUtf8(sqlite3_errmsg(m_d.connection())));
    return false;
}

bool SlipRecipients::keys(std::int32_t payer, std::vector<std::int32_t>& out)
{
    out.clear();
    Statement* s = m_d.statement(m_keysSql);
    if (!s)
        return readFailed();
    StatementUse use(*s);
    s->bindInt(1, payer);
    int rc = SQLITE_ROW;
    while ((rc = s->step()) == SQLITE_ROW)
        out.push_back(static_cast<std::int32_t>(s->columnInt(0)));
    // After a failure `out` may still hold the keys read before it.
    return rc == SQLITE_DONE || readFailed();
}

bool SlipRecipients::forEach(std::int32_t payer, const std::function<bool(const Recipient&)>& each)
{
    return forEach(payer, std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::int32_t>::max(), each);
}

bool SlipRecipients::forEach(std::int32_t payer, std::int32_t first, std::int32_t last,
                             const std::function<bool(const Recipient&)>& each)
{
    const QString label = m_d.recipient.label();
    Statement* s = m_d.statement(m_sql);
    if (!s)
        return readFailed();
    const Layout<Recipient>& l = Recipient::layout();
    StatementUse use(*s);
    s->bindInt(1, payer);
    s->bindInt(2, first);
    s->bindInt(3, last);
    // One record serves all rows: each selected field is set again for every row, and a callback
    // that keeps data must copy it.
    Recipient r;
    int rc = SQLITE_ROW;
    while ((rc = s->step()) == SQLITE_ROW) {
        for (size_t c = 0; c < m_fields.size(); ++c) {
            const int f = m_fields[c];
            const bool text = l.info().fields[f].isText();
            if (!l.set(r, f, s->column(static_cast<int>(c), text))) {
                m_d.report(Msg::RetrieveError, label,
                           QStringLiteral("The value of EMP:%1 does not fit the field")
                               .arg(QString::fromStdString(l.info().fields[f].name)));
                return false;
            }
        }
        // A stop by the callback is not reported here, so the caller must remember why it stopped.
        if (!each(r))
            return false;
    }
    return rc == SQLITE_DONE || readFailed();
}

} // namespace qb
