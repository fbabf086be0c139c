/*
 * Works out the places of fields in a flat record. flatFieldOf() derives kind and width from the
 * field's type, addFlatField() tests a place against those already in the table before adding it,
 * and flatLength() gives the bytes they span. A faulty declaration throws std::logic_error.
 */
#include "platform/flat/FlatField.h"

#include "platform/store/Layout.h"

#include <algorithm>
#include <stdexcept>

namespace qb {

namespace {

// Counts by dividing by ten: 32767 goes through 3276, 327, 32 and 3, which makes 5. Zero counts as
// one digit; n must not be negative.
int digitsOf(std::int64_t n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

bool overlaps(const FlatField& a, const FlatField& b)
{
    // The end is exclusive, so places that only touch do not overlap: offset 0 with width 5, then
    // offset 5.
    return a.offset < b.offset + b.width && b.offset < a.offset + a.width;
}

bool inside(const FlatField& inner, const FlatField& outer)
{
    return inner.offset >= outer.offset && inner.offset + inner.width <= outer.offset + outer.width;
}

} // namespace

FlatField flatFieldOf(const TableInfo& table, int field, int offset, Overflow overflow, bool packed)
{
    if (field < 0 || field >= static_cast<int>(table.fields.size()))
        throw std::logic_error("a place in the file needs a field declared before it");
    const FieldInfo& f = table.fields[field];
    FlatField p{f.name, field, offset, f.width, FlatKind::Text, 0, overflow};
    if (f.isText()) {
        if (packed)
            throw std::logic_error("a text field cannot be packed: " + f.name);
        return p;
    }
    // Whole numbers of the integer types take as many digits as their largest value.
    const int digits = f.type == FieldType::Decimal ? f.width : digitsOf(f.maximum());
    if (packed) {
        p.kind = FlatKind::Packed;
        // Half a byte for each digit and for the sign, rounded up to whole bytes: 7 digits take 4
        // bytes, 8 digits take 5.
        p.width = digits / 2 + 1;
        p.decimals = f.scale;
    } else if (f.scale > 0) {
        p.kind = FlatKind::Amount;
        p.width = digits;
        p.decimals = f.scale;
    } else {
        p.kind = FlatKind::Digits;
        p.width = digits;
    }
    return p;
}

void addFlatField(TableInfo& table, FlatField place)
{
    if (place.offset < 0 || place.width <= 0)
        throw std::logic_error("a place in the file needs an offset and a width: " + place.name);
    for (const FlatField& other : table.flat) {
        if (other.name == place.name && other.field < 0)
            throw std::logic_error("duplicate place in the file: " + place.name);
        if (place.field >= 0 && other.field == place.field)
            throw std::logic_error("a field placed twice in the file: " + place.name);
        if (!overlaps(place, other))
            continue;
        const bool placeGroup = place.kind == FlatKind::Group;
        const bool otherGroup = other.kind == FlatKind::Group;
        if (!placeGroup && !otherGroup)
            throw std::logic_error("places in the file overlap: " + place.name + ", " + other.name);
        // A group holds whole fields (or whole smaller groups), never a part of one.
        if (!inside(place, other) && !inside(other, place))
            throw std::logic_error("a place lies across the edge of a group: " + place.name + ", " +
                                   other.name);
    }
    table.flat.push_back(std::move(place));
}

int flatLength(const std::vector<FlatField>& places)
{
    // Places may be added in any order, so the furthest end counts, not that of the place added
    // last. No places give 0.
    int end = 0;
    for (const FlatField& p : places)
        end = std::max(end, p.offset + p.width);
    return end;
}

} // namespace qb
