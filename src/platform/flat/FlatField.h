#pragma once

#include <string>
#include <vector>

namespace qb {

struct TableInfo;

// How a field is written in fixed-record, line and comma-separated files.
enum class FlatKind {
    Text,   // left-aligned, padded with blanks to its width
    Digits, // a whole number of exactly its width in digits, zero-padded, no sign
    Amount, // digits with the field's decimals implied; a negative one starts with '-'
    Packed, // packed decimal: two digits a byte, the sign in the last half byte
    Filler, // blanks, read and never kept
    Group,  // a name over the bytes of the fields it holds
};

// What happens to a text longer than its place in the file.
enum class Overflow {
    Refuse, // an error naming the record and field
    Cut,    // the text keeps its first characters, where the file's description says so
};

struct FlatField {
    std::string name;
    int field = -1; // the layout's field, -1 for a filler or group
    int offset = 0; // bytes from the start of the record
    int width = 0;  // bytes in the record (characters of a line)
    FlatKind kind = FlatKind::Text;
    int decimals = 0; // of an amount
    Overflow overflow = Overflow::Refuse;
};

// The place of `table`'s field `field` at `offset`, in the kind its type gives (text, digits,
// or an amount with the field's decimals implied), or packed.
FlatField flatFieldOf(const TableInfo& table, int field, int offset, Overflow overflow,
                      bool packed = false);
// Adds a place to a table's record; throws std::logic_error when it overlaps another one, or
// lies across the edge of a group.
void addFlatField(TableInfo& table, FlatField place);
// Bytes of a record: the end of its last place.
int flatLength(const std::vector<FlatField>& places);

} // namespace qb
