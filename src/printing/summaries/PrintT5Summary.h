#pragma once

namespace qb {

class MessageSink;

// Forms > T5 > Summary: the T5 Summary of each tagged payer, on the government form or on
// plain paper.
class PrintT5Summary {
public:
    static void start(MessageSink& sink);
};

} // namespace qb
