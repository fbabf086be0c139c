/*
 * Picks the contact and the certification title by separate payer flags, so the operator's name
 * can stand with the payer's own title.
 */
#include "printing/summaries/SummaryContact.h"

#include "platform/Text.h"

namespace qb {

SummaryContact SummaryContact::of(const Payer& payer, const Users* op)
{
    SummaryContact c;
    if (payer.CONTACTDEFAULT) {
        // Without an operator record the name stays empty and the phone 0.
        if (op) {
            c.name = rightTrimmed(op->CONTACTGIVENNAME) + u' ' + op->CONTACTSURNAME;
            c.phone = op->CONTACTPHONE;
        }
    } else {
        c.name = payer.CONTACTNAME;
        c.phone = payer.CONTACTPHONE;
    }
    if (payer.CERTIFYDEFAULT)
        c.title = op ? op->CERTIFYTITLE : QString();
    else
        c.title = payer.CERTIFYTITLE;
    // An operator without a given name gives no leading blank.
    c.name = c.name.trimmed();
    return c;
}

} // namespace qb
