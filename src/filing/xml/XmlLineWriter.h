#pragma once

#include "platform/Money.h"
#include "platform/flat/FlatWriter.h"

#include <QString>

namespace qb {

// Writes an XML file one line at a time: each line indented by its level in blanks, ended by
// CRLF, in a single-byte encoding, through a temporary file renamed into place by commit(), or
// into memory when collecting.
// Without open() it only checks what it would write, so that a record can be refused before
// any of the file is made. A value that the encoding cannot hold, that XML forbids, or that the
// schema would reject (a required text left blank, a negative amount in an unsigned box) stops
// the writer with an error naming the element and its field; nothing is ever cut.
class XmlLineWriter : public FlatWriter {
public:
    enum class Presence {
        Optional, // left out when blank
        Required, // blank is an error
    };
    enum class Sign { Unsigned, Signed };

    explicit XmlLineWriter(FlatEncoding encoding);

    // Only checks from now on: writes nothing.
    void checkOnly() { m_checkOnly = true; }
    // The field named in errors, "SLIP:GIVEN_1" from its prefix and name (kept as pointers:
    // the text is made only for an error); none with nullptr.
    void setSource(const char16_t* prefix, const char16_t* field)
    {
        m_prefix = prefix;
        m_field = field;
    }

    // A line written as it stands (the declaration, the root's opening lines).
    bool rawLine(int level, QStringView text);
    bool open(int level, QStringView name);
    bool close(int level, QStringView name);
    // <name>value</name> with the value escaped and without its trailing blanks.
    bool leaf(int level, QStringView name, QStringView value, Presence presence);
    // An amount as "1234.50"; 0 is left out.
    bool amount(int level, QStringView name, Money value, Sign sign);

    // "&", "<", '"', ">" and "'" as their entities; false for a character XML forbids.
    static bool escape(QStringView value, QString& out);
    // The text of an amount: "1234.50", "0.50", "-12.00".
    static QString amountText(Money value);

    const QString& errorText() const { return m_error.reason; }
    using FlatWriter::open;

protected:
    bool encode(const FlatRecord& record, const FlatValues& values, QByteArray& out) override;
    bool flush() override;

private:
    bool writeLine();
    void appendTag(QStringView name, bool closing);
    bool refuse(QStringView name, const QString& why);
    QString source() const;
    // The value as written: itself when it needs no entity, else escaped into m_escaped.
    bool escaped(QStringView value, QStringView& out);

    bool m_checkOnly = false;
    const char16_t* m_prefix = nullptr;
    const char16_t* m_field = nullptr;
    QString m_line;
    QString m_escaped;
    QByteArray m_bytes; // lines held back, written out in large blocks
};

} // namespace qb
