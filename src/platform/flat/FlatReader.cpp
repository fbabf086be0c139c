/*
 * Steps through a flat file one record at a time and decodes the current record on request. open()
 * resets the state and calls start(), next() moves on through advance(), and read() then decodes
 * the record by whichever layout it is given. Two kinds of failure are kept apart: a file failure
 * sets m_failed and ends reading until another open(), while a record or field failure only fills
 * m_error, so next() can go on.
 */
#include "platform/flat/FlatReader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qb {

FlatReader::FlatReader(FlatEncoding encoding, FlatError::Unit unit)
    : m_codec(encoding), m_unit(unit)
{
    m_error.unit = unit;
}

FlatReader::~FlatReader() = default;

bool FlatReader::open(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!QFileInfo::exists(path))
        return fileFails(QStringLiteral("File not found (%1)").arg(QDir::toNativeSeparators(path)));
    if (!file->open(QIODevice::ReadOnly))
        return fileFails(
            QStringLiteral("%1 (%2)").arg(file->errorString(), QDir::toNativeSeparators(path)));
    // Kept only once it is open. m_device will point to this object, so it has to live as long as
    // records are read from it.
    m_file = std::move(file);
    return open(*m_file);
}

bool FlatReader::open(QIODevice& device)
{
    m_device = &device;
    m_number = 0;
    m_failed = false;
    m_error = FlatError{m_unit};
    return start(device);
}

bool FlatReader::start(QIODevice&)
{
    return true;
}

bool FlatReader::next()
{
    if (!m_device || m_failed)
        return false;
    m_error = FlatError{m_unit};
    if (!advance(*m_device))
        return false;
    // Counted only after advance() succeeds, so the first record is 1, and 0 tells startRead()
    // that none has been reached.
    ++m_number;
    m_error.number = m_number; // for the errors of reading it
    return true;
}

bool FlatReader::read(const TableInfo& table, std::vector<FieldValue>& values)
{
    // Decoded into a copy, so that a malformed record leaves `values` as it was.
    std::vector<FieldValue> decoded = values;
    if (!decodeInto(table, decoded))
        return false;
    values = std::move(decoded);
    return true;
}

bool FlatReader::recordBytes(const FlatRecord&, QByteArrayView&)
{
    return recordFails(QStringLiteral("the line has no fixed columns"));
}

// Each number goes into m_numbers at the index of its layout field. The slots of text fields are
// not written here, as the caller takes texts from `bytes` or m_text.
bool FlatReader::check(const FlatRecord& record, QByteArrayView bytes)
{
    const TableInfo& t = record.table();
    m_numbers.resize(t.fields.size());
    // A record with characters of the encoding's own table is decoded once, whole.
    m_plain = m_codec.isPlain(bytes);
    if (!m_plain && !m_codec.decode(bytes, m_text))
        return recordFails(QStringLiteral("the bytes are not %1 text").arg(m_codec.name()));
    for (const FlatField* place : record.places()) {
        const FlatField& f = *place;
        if (f.kind == FlatKind::Text)
            continue;
        std::int64_t& n = m_numbers[f.field];
        if (!record.decodeNumber(bytes, f, n, m_error))
            return false;
        const FieldInfo& field = t.fields[f.field];
        // With a field maximum of 255, a place that yields 300 parses but is refused here, which
        // is why the caller can ignore the result of set().
        if (!record.alwaysFits(f) && (n < field.minimum() || n > field.maximum()))
            return valueFails(t, f.field, n, NumberError::OutOfRange);
    }
    return true;
}

void FlatReader::copyText(QStringView from, QString& to)
{
    if (to.size() != from.size())
        to.resize(from.size());
    std::copy(from.begin(), from.end(), to.begin());
}

bool FlatReader::startRead()
{
    m_error = FlatError{m_unit, m_number};
    if (m_number == 0 || m_failed)
        return recordFails(QStringLiteral("no record has been read"));
    return true;
}

bool FlatReader::decodeInto(const TableInfo& table, std::vector<FieldValue>& values)
{
    return startRead() && decode(recordOf(table), values);
}

bool FlatReader::valueFails(const TableInfo& table, int field, const FieldValue& value,
                            NumberError why)
{
    const QString text = std::holds_alternative<QString>(value)
                             ? std::get<QString>(value)
                             : QString::number(std::get<std::int64_t>(value));
    return fieldFails(table, field,
                      QStringLiteral("\"%1\" is %2 for the field").arg(text, numberErrorText(why)));
}

bool FlatReader::fileFails(const QString& reason, qint64 line)
{
    m_failed = true;
    m_error = FlatError{m_unit, line, QString(), reason};
    return false;
}

bool FlatReader::recordFails(const QString& reason)
{
    m_error = FlatError{m_unit, m_number, QString(), reason};
    return false;
}

bool FlatReader::fieldFails(const TableInfo& table, int field, const QString& reason)
{
    m_error =
        FlatError{m_unit, m_number,
                  table.prefix + u':' + QString::fromStdString(table.fields[field].name), reason};
    return false;
}

const FlatRecord& FlatReader::recordOf(const TableInfo& table)
{
    // Layouts are matched by address, not by content, so a TableInfo must outlive the reader.
    // Holding the records by pointer keeps a returned reference valid when the vector grows.
    for (const auto& r : m_records)
        if (&r->table() == &table)
            return *r;
    m_records.push_back(std::make_unique<FlatRecord>(table));
    return *m_records.back();
}

} // namespace qb
