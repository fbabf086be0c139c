/*
 * Builds labels and horizontal rules that carry their object name from creation; a non-null parent
 * owns and deletes them.
 */
#include "platform/ui/Controls.h"

#include <QFrame>
#include <QLabel>

namespace qb {

QLabel* namedLabel(QWidget* parent, const QString& objectName)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    return l;
}

QLabel* namedLabel(QWidget* parent, const char* objectName)
{
    // Latin-1 makes one character of each byte, so a UTF-8 name beyond ASCII would be garbled.
    return namedLabel(parent, QString::fromLatin1(objectName));
}

QFrame* separatorLine(QWidget* parent, const char* objectName)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(objectName));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace qb
