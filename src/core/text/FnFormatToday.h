#pragma once

#include "platform/MessageCatalogue.h"

#include <QDate>
#include <QString>

namespace qb {

// Today's date as printed on reports: "5 Mar 2010" / "5 Mars 2010", blank-padded to 20.
QString FnFormatToday(Language language, const QDate& today = QDate::currentDate());

} // namespace qb
