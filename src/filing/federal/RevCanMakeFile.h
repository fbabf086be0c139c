#pragma once

#include "core/data/DataDictionary.h"
#include "platform/job/JobOutcome.h"
#include "platform/job/OrderedWork.h"

#include <functional>

namespace qb {

// The federal intermediate file "T5RCTTAX.001" and its work files "RCSlipT5" and "RCSumsT5", in
// the working directory: the "905" transmitter record, then for each payer the operator tagged
// for job 107 (in the tag rows' order) its "180" slips and its "381" summary. Every record is
// checked against the XML it will become before it is written: a value that cannot go into the
// filing file stops the run (failed, with a message naming the payer and recipient), and then no
// work file is left. A cancelled run keeps the files with what was written, its count fixed up.
class RevCanMakeFile {
public:
    static QString dataFile(const QString& workDir);
    static QString slipFile(const QString& workDir);
    static QString sumsFile(const QString& workDir);

    // `user` is the operator whose tagging run chose the payers, and whose contact is written.
    RevCanMakeFile(DataDictionary& d, std::int32_t user, Language language);

    // The records are made on worker threads, a piece at a time, and written in order.
    void setSplit(WorkSplit split) { m_split = split; }

    using Cancelled = std::function<bool()>;
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;
    JobOutcome run(const Cancelled& cancelled, const Progress& progress);

    // The number of summaries written by the last run.
    int summaries() const { return m_summaries; }

private:
    struct Impl;

    DataDictionary& m_d;
    std::int32_t m_user;
    Language m_language;
    int m_summaries = 0;
    WorkSplit m_split;
};

} // namespace qb
