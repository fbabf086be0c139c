#pragma once

#include "platform/flat/FlatCodec.h"
#include "platform/flat/FlatError.h"
#include "platform/store/Layout.h"

#include <QByteArray>
#include <QStringList>

#include <string_view>
#include <vector>

namespace qb {

// One record's values by layout field, without copies: the texts of the text places and the
// numbers of the others (in units of their last decimal).
struct FlatValues {
    std::vector<QStringView> texts;
    std::vector<std::int64_t> numbers;
};

// A layout's record in flat files: its values (in layout order, as Layout::get gives them) to and
// from the bytes of a fixed record (DOS and ASCII files) or the texts of a comma-separated line
// (BASIC files, one text per field place in declaration order). A failure names the field in
// `error` and says why; the line or record number is the caller's.
class FlatRecord {
public:
    // Throws std::logic_error when the layout declares no places.
    explicit FlatRecord(const TableInfo& table);

    const TableInfo& table() const { return m_table; }
    int length() const { return m_length; }
    bool hasPacked() const { return m_packed; }
    // Values on a comma-separated line.
    int textCount() const { return static_cast<int>(m_fields.size()); }

    // Writes length() bytes to `out` (its buffer reused). With `line`, a text may not hold a line
    // break or Ctrl-Z.
    bool encode(const FlatValues& values, FlatCodec& codec, QByteArray& out, FlatError& error,
                bool line = false) const;
    // The values of Layout::get as FlatValues, viewing their texts; false when one is of the
    // other kind than its place.
    bool view(const std::vector<FieldValue>& values, FlatValues& out, FlatError& error) const;
    // Reads `record` (a shorter one as if padded with blanks) into the placed fields of
    // `values`, which holds one value per layout field.
    bool decode(QByteArrayView record, FlatCodec& codec, std::vector<FieldValue>& values,
                FlatError& error) const;

    // Texts of a comma-separated line: numbers with their point, text as it stands. With a
    // codec, each text is checked to be writable in it and to hold no line break or Ctrl-Z.
    bool toTexts(const FlatValues& values, QStringList& out, FlatError& error,
                 FlatCodec* codec = nullptr) const;
    bool fromTexts(const QStringList& texts, std::vector<FieldValue>& values,
                   FlatError& error) const;

    // For readers that fill a record in place. The places of layout fields in declaration
    // order, and the layout fields that have none.
    const std::vector<const FlatField*>& places() const { return m_fields; }
    const std::vector<int>& unplaced() const { return m_unplaced; }
    // True when every number the place can hold fits its layout field, so that a reader need
    // not check it again.
    bool alwaysFits(const FlatField& place) const { return m_alwaysFits[place.field]; }
    // `record` itself, or a copy padded with blanks to length() in `padded`.
    QByteArrayView padTo(QByteArrayView record, QByteArray& padded) const;
    // The text or number at a place of a record of length().
    bool decodeText(QByteArrayView record, const FlatField& place, FlatCodec& codec, QString& out,
                    FlatError& error) const;
    bool decodeNumber(QByteArrayView record, const FlatField& place, std::int64_t& n,
                      FlatError& error) const;

    // The text of a place of `record`, a field or a group ("TRANSMITTERID"); empty when unknown.
    QString text(QByteArrayView record, std::string_view place, FlatCodec& codec) const;

private:
    QString nameOf(const FlatField& f) const;
    // Throws std::logic_error unless there is one value per layout field.
    void needsOnePerField(size_t values) const;
    // Cuts or refuses a text longer than its place; with `line`, refuses a line break or Ctrl-Z;
    // with a codec, refuses a character it lacks (the bytes written to `out` when given).
    bool fitText(const FlatField& f, QStringView& s, FlatCodec* codec, bool line, char* out,
                 FlatError& error) const;
    bool decodePacked(QByteArrayView bytes, const FlatField& f, std::int64_t& n,
                      FlatError& error) const;
    bool fail(FlatError& error, const FlatField& f, const QString& reason) const;

    const TableInfo& m_table;
    std::vector<const FlatField*> m_fields; // the places of layout fields, in declaration order
    std::vector<int> m_unplaced;
    std::vector<bool> m_alwaysFits; // by layout field
    int m_length = 0;
    bool m_packed = false;
};

} // namespace qb
