#pragma once

#include <QString>

namespace qb {

// The choices of a slip or summary job's printer dialog, as the job prints with them.
struct PrinterChoices {
    int formType = 1; // the entry of the form-type list, from 1, as the settings keep it
    bool governmentForm = true;
    QString printer; // a queue or a PDF file; empty when neither is chosen
    int paperTray = 265;
    bool govt = false;
    bool rcpt = false;
    bool payer = false;
    bool office = false;
    bool extra = false;
};

} // namespace qb
