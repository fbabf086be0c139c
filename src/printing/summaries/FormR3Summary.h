#pragma once

namespace qb {

class MessageSink;

// Relevé 3 > Summary: the RL-3 summary of each tagged payer on plain paper, in the payer's
// language.
class FormR3Summary {
public:
    static void start(MessageSink& sink);
};

} // namespace qb
