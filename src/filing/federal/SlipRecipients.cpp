#include "filing/federal/SlipRecipients.h"

#include "platform/store/Statement.h"

#include <sqlite3.h>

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

std::string quoted(const char* name)
{
    return '"' + std::string(name) + '"';
}

} // namespace

SlipRecipients::SlipRecipients(DataDictionary& d) : m_d(d)
{
    const Layout<Recipient>& l = Recipient::layout();
    std::string columns;
    for (const char* f : kFields) {
        m_fields.push_back(l.info().fieldIndex(f));
        columns += (columns.empty() ? "" : ",") + quoted(f);
    }
    m_sql = "SELECT " + columns + " FROM " + d.qualified(d.recipient.label()) +
            " WHERE \"PAYERAUTOINC\"=?1 AND \"PRINT_T5\"<>0 ORDER BY \"PAYERAUTOINC\",\"AUTOINC\"";
}

bool SlipRecipients::forEach(std::int32_t payer, const std::function<bool(const Recipient&)>& each)
{
    const QString label = m_d.recipient.label();
    Statement* s = m_d.statement(m_sql);
    if (!s) {
        m_d.report(Msg::RetrieveError, label, QString::fromUtf8(sqlite3_errmsg(m_d.connection())));
        return false;
    }
    const Layout<Recipient>& l = Recipient::layout();
    StatementUse use(*s);
    s->bindInt(1, payer);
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
        if (!each(r))
            return false;
    }
    if (rc != SQLITE_DONE) {
        m_d.report(Msg::RetrieveError, label, QString::fromUtf8(sqlite3_errmsg(m_d.connection())));
        return false;
    }
    return true;
}

} // namespace qb
