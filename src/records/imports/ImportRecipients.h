#pragma once

#include "core/data/FileNames.h"
#include "platform/MessageSink.h"
#include "platform/job/JobOutcome.h"
#include "records/imports/ImportFormat.h"

#include <cstdint>
#include <functional>
#include <map>

namespace qb {

class DataDictionary;

// What an import takes when it starts.
struct ImportSnapshot {
    FileNames names;
    std::int32_t payer = 0; // the selected payer
    Language language = Language::English;
};

// Reads one outside firm's file from the working directory and adds each of its records as a
// new recipient of the selected payer, with the payer's counters in the same transaction. A
// malformed line is rejected whole and listed at the end with its number and reason. A line that
// cannot be read, or an error of the files, stops the import failed at that line: the recipients
// read before it stay (those of the open batch too, unless the files failed), and the end report
// says how many and which lines they came from. The messages met while a batch is open wait for
// its end: no message box holds the files' turns.
class ImportRecipients {
public:
    // Commits after the 5th recipient and every 100th after it (5, 105, 205, ...), so a crash
    // loses at most one batch.
    static constexpr int kBatch = 100;
    static constexpr int kFirstBatch = 5;

    ImportRecipients(const ImportFormat& format, ImportSnapshot snapshot);

    // `cancelled` is asked before each record; `progress` gets the recipients imported so far.
    JobOutcome run(MessageSink& sink, const std::function<bool()>& cancelled = {},
                   const std::function<void(std::int64_t)>& progress = {});

    // The shared fix-ups, in the order they run.
    static QString personName(const QString& surname, const QString& given, const QString& initial);
    static QString postalCode(const QString& code);
    static QString provinceCode(const QString& code);

private:
    // Fix-ups that need no file; false for a line to reject.
    bool fixUp(Recipient& r, const ImportFixups& f, const Payer& payer, MessageSink& sink,
               QStringList& notes, QString& why) const;
    // Province and country ids; a province not known gets "BC" and "CAN", noted.
    // The lookup file is read-only: each code is looked up once per import.
    void lookUp(DataDictionary& d, Recipient& r, QStringList& notes);
    std::int32_t lookupId(DataDictionary& d, int topic, const QString& code) const;
    bool checkedId(const ImportId& id, MessageSink& sink) const;

    struct Place {
        std::int32_t province = 0; // 0: not known
        QString country;
        std::int32_t countryId = 0;
    };

    const ImportFormat& m_format;
    ImportSnapshot m_snapshot;
    std::map<QString, Place> m_places;
};

} // namespace qb
