#pragma once

#include "platform/MessageSink.h"
#include "records/transfer/T4PSTransfer.h"

class QObject;

namespace qb {

class TransferJob;

// File > Import T4PS Data: the T4PS transfer as a job, from the directory of DataPathQBY08
// (the working directory unless set), which it only reads.
class TransferT4PSData {
public:
    static TransferJob* start(MessageSink& sink, QObject* owner);
    // What the job takes from the settings and the data directory in force.
    static T4PSSnapshot snapshot();
};

} // namespace qb
