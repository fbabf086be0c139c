#pragma once

namespace qb {

class MessageSink;

// Mailing Labels > Recipients: one label for each listed recipient of the chosen kinds, of the
// tagged recipients of the selected payer (mode 1) or of the tagged payers (mode 2).
class MailingLabelsRecipient {
public:
    static void start(int mode, MessageSink& sink);
};

} // namespace qb
