#pragma once

#include "platform/OwnMessage.h"

#include <QString>
#include <QStringList>

namespace qb {

// A value the user must correct before the recipient can be kept: the window shows the message,
// turns the `red` controls red and puts the focus on `focus`.
struct FieldProblem {
    QString field;   // the record field at fault, as the layout names it: "DVDTAXABLE_11"
    QString focus;   // object name of the control to correct: "EMP_DVDACTUAL_10"
    QStringList red; // object names of the controls that turn red
    OwnMessage message;
};

} // namespace qb
