#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace qb {

// Controls named as the windows' text tables and the tests find them.
QLabel* namedLabel(QWidget* parent, const QString& objectName);
QLabel* namedLabel(QWidget* parent, const char* objectName);
QFrame* separatorLine(QWidget* parent, const char* objectName);

} // namespace qb
