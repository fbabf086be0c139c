#pragma once

#include "core/data/Payer.h"
#include "core/data/Recipient.h"
#include "platform/flat/FlatReader.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace qb {

// An identification number as read: its value (-1 when its text cannot be one) and its text.
struct ImportId {
    std::int64_t value = 0;
    QString text;
};

// Which shared fix-ups a record takes, beyond the postal code, slip flag, province codes and
// lookups that every record takes.
struct ImportFixups {
    bool name1 = true;
    bool name2 = false;
    // The identification numbers to check; unchecked ones stay 0.
    bool checkSin1 = true;
    bool checkSin2 = false;
    ImportId sin1;
    ImportId sin2;
};

// One outside firm's export file: its name in the working directory, its reader, and how a
// record maps into a new recipient.
class ImportFormat {
public:
    virtual ~ImportFormat();

    virtual QString fileName() const = 0;
    virtual std::unique_ptr<FlatReader> reader() const = 0;
    // A line of blanks only, skipped.
    virtual bool isBlank(FlatReader& in) const = 0;
    // A line that has its separators but no value in any of them (a spreadsheet's empty row),
    // skipped and counted.
    virtual bool holdsNoValue(FlatReader&) const { return false; }
    // Maps the reader's current record into `r`, which holds the defaults. False rejects the
    // line, `why` saying why; `notes` takes what the end report should mention of a kept line.
    virtual bool map(FlatReader& in, const Payer& payer, Recipient& r, ImportFixups& fixups,
                     QStringList& notes, QString& why) const = 0;

protected:
    // Why the reader refused its current record, naming the field.
    static QString readFailure(const FlatReader& in);
};

} // namespace qb
