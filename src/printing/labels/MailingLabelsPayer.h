#pragma once

namespace qb {

class MessageSink;

// Mailing Labels > Payer Address: labels for the tagged payers, as many each as its largest
// chosen count plus the extras.
class MailingLabelsPayer {
public:
    static void start(MessageSink& sink);
};

} // namespace qb
