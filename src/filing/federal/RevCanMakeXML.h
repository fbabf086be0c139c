#pragma once

#include "filing/FilingFile.h"
#include "platform/MessageCatalogue.h"
#include "platform/MessageSink.h"
#include "platform/job/JobOutcome.h"
#include "platform/job/OrderedWork.h"

#include <functional>

namespace qb {

// The T619/T5 XML file from "T5RCTTAX.001": the T619 header, then one Return of T5 slips and
// their summary per payer. The file is written whole or not at all: on Cancel or any error the
// job ends cancelled or failed, and a previous file of that name is left as it was.
class RevCanMakeXML {
public:
    RevCanMakeXML(QString workDir, FilingFile xml, Language language, MessageSink& sink);

    // The records are made on worker threads, a piece at a time, and written in order.
    void setSplit(WorkSplit split) { m_split = split; }

    using Cancelled = std::function<bool()>;
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;
    JobOutcome run(const Cancelled& cancelled, const Progress& progress);

private:
    JobOutcome fail(const QString& file, const QString& why);

    QString m_workDir;
    FilingFile m_xml;
    Language m_language;
    MessageSink& m_sink;
    WorkSplit m_split;
};

} // namespace qb
