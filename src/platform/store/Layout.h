#pragma once

#include "platform/Money.h"
#include "platform/NumberText.h"
#include "platform/flat/FlatField.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qb {

// The storage types of a record layout.
enum class FieldType {
    String,  // STRING(n): text of at most n characters, stored without trailing blanks
    Byte,    // BYTE
    Short,   // SHORT
    UShort,  // USHORT
    Long,    // LONG
    ULong,   // ULONG
    Decimal, // DECIMAL(d, s): Money when s = 2, a whole number when s = 0
};

// A field value in transit between a record and a file.
using FieldValue = std::variant<std::int64_t, QString>;

struct FieldInfo {
    std::string name; // without prefix: "SUMNAME"
    FieldType type;
    int width = 0; // characters of a STRING, digits of a DECIMAL
    int scale = 0; // decimals of a DECIMAL

    bool isText() const { return type == FieldType::String; }
    // The smallest and largest value the field holds (integers and decimals in their units).
    std::int64_t minimum() const;
    std::int64_t maximum() const;
};

enum KeyFlag : unsigned {
    Duplicates = 0,
    Unique = 1,
    Optional = 2, // leaves out records whose components are all blank or zero
    Primary = 4,
    AutoNumber = 8, // one LONG component numbered on insertion
    Covering = 16,  // its index holds every field, so a page in its order reads no row
};

struct KeyInfo {
    std::string name;        // "KeySumName"
    std::vector<int> fields; // indexes into the layout's fields
    unsigned flags = Duplicates;
    QString description; // for messages: "PYR:KeySumName"

    bool unique() const { return flags & Unique; }
    bool optional() const { return flags & Optional; }
    bool primary() const { return flags & Primary; }
    bool autoNumber() const { return flags & AutoNumber; }
    bool covering() const { return flags & Covering; }
};

// What a file's schema needs to know of a layout, without the record type.
struct TableInfo {
    std::string table; // "Payer"
    QString prefix;    // "PYR"
    int year = 2009;   // PRAGMA user_version of files with this layout
    std::vector<FieldInfo> fields;
    std::vector<KeyInfo> keys;
    // Where the fields lie in fixed-record, line and comma-separated files, when declared.
    std::vector<FlatField> flat;

    int fieldIndex(std::string_view name) const;
    const KeyInfo* primaryKey() const;
    // The auto-numbered field, or -1.
    int autoNumberField() const;
};

// One record layout: the table description plus access to the members of a record struct R.
template <class R> class Layout {
public:
    using Member =
        std::variant<QString R::*, std::int64_t R::*, std::int32_t R::*, std::int16_t R::*,
                     std::uint16_t R::*, std::uint8_t R::*, std::uint32_t R::*, Money R::*>;

    Layout(std::string table, QString prefix, int year = 2009)
    {
        m_info.table = std::move(table);
        m_info.prefix = std::move(prefix);
        m_info.year = year;
    }

    Layout& text(const char* name, QString R::*m, int width)
    {
        return add(name, FieldType::String, width, 0, m);
    }
    Layout& byte(const char* name, std::uint8_t R::*m)
    {
        return add(name, FieldType::Byte, 0, 0, m);
    }
    Layout& shortInt(const char* name, std::int16_t R::*m)
    {
        return add(name, FieldType::Short, 0, 0, m);
    }
    Layout& ushortInt(const char* name, std::uint16_t R::*m)
    {
        return add(name, FieldType::UShort, 0, 0, m);
    }
    Layout& longInt(const char* name, std::int32_t R::*m)
    {
        return add(name, FieldType::Long, 0, 0, m);
    }
    Layout& ulongInt(const char* name, std::uint32_t R::*m)
    {
        return add(name, FieldType::ULong, 0, 0, m);
    }
    // DECIMAL(digits, 0): identifiers and telephone numbers.
    Layout& number(const char* name, std::int64_t R::*m, int digits)
    {
        return add(name, FieldType::Decimal, digits, 0, m);
    }
    // DECIMAL(digits, 2): an amount.
    Layout& money(const char* name, Money R::*m, int digits)
    {
        return add(name, FieldType::Decimal, digits, 2, m);
    }

    // Keys are declared in the order of the record's key enumeration.
    Layout& key(int id, const char* name, std::initializer_list<const char*> components,
                unsigned flags, QString description = {})
    {
        if (id != static_cast<int>(m_info.keys.size()))
            throw std::logic_error("keys must be declared in enumeration order");
        KeyInfo k;
        k.name = name;
        k.flags = flags;
        k.description =
            description.isEmpty() ? m_info.prefix + u':' + QString::fromLatin1(name) : description;
        for (const char* c : components) {
            const int i = m_info.fieldIndex(c);
            if (i < 0)
                throw std::logic_error(std::string("unknown key component ") + c);
            k.fields.push_back(i);
        }
        m_info.keys.push_back(std::move(k));
        return *this;
    }

    // Fixed-record files (platform/flat): the field declared last lies at byte `offset` of a
    // record, as text, digits or an amount by its type.
    Layout& at(int offset, Overflow overflow = Overflow::Refuse)
    {
        addFlatField(m_info, flatFieldOf(m_info, fieldCount() - 1, offset, overflow));
        return *this;
    }
    // ... as a packed decimal of the field's digits.
    Layout& packedAt(int offset)
    {
        addFlatField(m_info, flatFieldOf(m_info, fieldCount() - 1, offset, Overflow::Refuse, true));
        return *this;
    }
    // Blanks of the file's own, with no field in the record.
    Layout& filler(const char* name, int offset, int width)
    {
        addFlatField(m_info, FlatField{name, -1, offset, width, FlatKind::Filler});
        return *this;
    }
    // A name over the fields that lie in its bytes.
    Layout& group(const char* name, int offset, int width)
    {
        addFlatField(m_info, FlatField{name, -1, offset, width, FlatKind::Group});
        return *this;
    }

    const TableInfo& info() const { return m_info; }
    int fieldCount() const { return static_cast<int>(m_members.size()); }

    // The field stored in `member`, or -1.
    template <class M> int fieldOf(M R::*member) const
    {
        for (int i = 0; i < fieldCount(); ++i)
            if (const auto* m = std::get_if<M R::*>(&m_members[i]); m && *m == member)
                return i;
        return -1;
    }

    FieldValue get(const R& r, int field) const
    {
        return std::visit(
            [&r](auto m) -> FieldValue {
                using T = std::remove_cvref_t<decltype(r.*m)>;
                if constexpr (std::is_same_v<T, QString>)
                    return r.*m;
                else if constexpr (std::is_same_v<T, Money>)
                    return (r.*m).cents();
                else
                    return static_cast<std::int64_t>(r.*m);
            },
            m_members[field]);
    }

    // Text goes into a STRING as it stands; a number, or a text read as one (parseNumber, in the
    // field's decimals), into a numeric field. False when it is not a number or does not fit:
    // the field is unchanged, `why` says why.
    [[nodiscard]] bool set(R& r, int field, const FieldValue& v, NumberError* why = nullptr) const
    {
        const FieldInfo& f = m_info.fields[field];
        std::int64_t n = 0;
        NumberError error = NumberError::None;
        if (f.isText()) {
            // Text as it stands; a number as its digits.
        } else if (const auto* text = std::get_if<QString>(&v)) {
            const ParsedNumber p = parseNumber(*text, {f.scale, f.minimum(), f.maximum()});
            n = p.value;
            error = p.error;
        } else if (n = std::get<std::int64_t>(v); n < f.minimum() || n > f.maximum()) {
            error = NumberError::OutOfRange;
        }
        if (error != NumberError::None) {
            if (why)
                *why = error;
            return false;
        }
        std::visit(
            [&](auto m) {
                using T = std::remove_cvref_t<decltype(r.*m)>;
                if constexpr (std::is_same_v<T, QString>) {
                    r.*m = std::holds_alternative<QString>(v)
                               ? std::get<QString>(v)
                               : QString::number(std::get<std::int64_t>(v));
                } else if constexpr (std::is_same_v<T, Money>) {
                    r.*m = Money::fromCents(n);
                } else {
                    r.*m = static_cast<T>(n);
                }
            },
            m_members[field]);
        return true;
    }

    // Every field blank or zero (not the initial values: those are R's member initialisers).
    void clear(R& r) const
    {
        for (int i = 0; i < fieldCount(); ++i)
            clear(r, i);
    }
    void clear(R& r, int field) const
    {
        const bool text = m_info.fields[field].isText();
        (void)set(r, field, text ? FieldValue(QString()) : FieldValue(std::int64_t{0})); // fits
    }
    // The member of a STRING field, for flat files that read and write it without a copy.
    QString& textMember(R& r, int field) const
    {
        return r.*std::get<QString R::*>(m_members[field]);
    }
    const QString& textMember(const R& r, int field) const
    {
        return r.*std::get<QString R::*>(m_members[field]);
    }

private:
    template <class M> Layout& add(const char* name, FieldType t, int width, int scale, M m)
    {
        if (m_info.fieldIndex(name) >= 0)
            throw std::logic_error(std::string("duplicate field ") + name);
        m_info.fields.push_back(FieldInfo{name, t, width, scale});
        m_members.push_back(m);
        return *this;
    }

    TableInfo m_info;
    std::vector<Member> m_members;
};

// The name of the first field, in layout order, that `check(record, name)` fails; empty if none.
template <class R, class Check>
std::string_view firstFailingField(const Layout<R>& layout, const R& record, Check check)
{
    for (const auto& f : layout.info().fields)
        if (!check(record, f.name))
            return f.name;
    return {};
}

// Copy by field names: clears `to`, then copies every field whose name both layouts have. Returns
// the name of the first field whose value does not fit `to` (left blank or zero); empty if none.
template <class A, class B>
[[nodiscard]] std::string_view copyByNames(const Layout<A>& fromLayout, const A& from,
                                           const Layout<B>& toLayout, B& to)
{
    toLayout.clear(to);
    std::string_view failed;
    for (int i = 0; i < toLayout.fieldCount(); ++i) {
        const int j = fromLayout.info().fieldIndex(toLayout.info().fields[i].name);
        if (j >= 0 && !toLayout.set(to, i, fromLayout.get(from, j)) && failed.empty())
            failed = toLayout.info().fields[i].name;
    }
    return failed;
}

} // namespace qb
