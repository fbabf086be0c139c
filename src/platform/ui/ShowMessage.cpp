/*
 * Turns an OwnMessage into a modal message box, and the button pressed into an Answer. Calls go
 * through showMessage(), which hands the message to the presenter that setMessagePresenter() left
 * in presenter(), or to a BoxPresenter when that pointer is null. CatalogueSink ends in the same
 * function, so a replaced presenter receives the catalogue's messages too.
 */
#include "platform/ui/ShowMessage.h"

#include "platform/UiContext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace qb {

namespace {

// A box narrower than its title has the title cut ("Modification…nt perdues!"): the title bar
// is the window manager's, so the box makes room for it, in the bold font title bars use, with
// the bar's buttons beside it.
void widenToTitle(QMessageBox& box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 120;
    // A message box sizes itself from its layout, so a plain resize() would not hold. An item of
    // no height in a new last row, spanning all columns, sets the least width instead.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

class BoxPresenter : public MessagePresenter {
public:
    Answer present(const OwnMessage& m) override
    {
        QApplication::beep();
        QMessageBox box;
        box.setWindowTitle(m.title);
        box.setText(m.lines());
        switch (m.icon) {
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        }
        QMessageBox::StandardButtons buttons;
        switch (m.buttons) {
        case MessageButtons::Ok:
            buttons = QMessageBox::Ok;
            break;
        case MessageButtons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        case MessageButtons::OkCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MessageButtons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        }
        // The buttons must exist before setDefaultButton() below, which ignores a button the box
        // does not have.
        box.setStandardButtons(buttons);
        widenToTitle(box);
        box.setDefaultButton(standard(m.defaultButton));
        // Ok has no case of its own: it reaches the default, which gives Answer::Ok for an Ok or
        // OkCancel box.
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            // Closing a Yes/No box without a choice answers No, never Yes.
            return m.buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
        }
    }

private:
    static QMessageBox::StandardButton standard(Answer a)
    {
        switch (a) {
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Ok:
            break;
        }
        return QMessageBox::Ok;
    }
};

MessagePresenter*& presenter()
{
    // Built on first use, so a presenter can be set even while other static objects are being
    // built. The reference returned lets one function serve both reading and setting.
    static MessagePresenter* p = nullptr;
    return p;
}

} // namespace

Answer showMessage(const OwnMessage& message)
{
    if (MessagePresenter* p = presenter())
        return p->present(message);
    // Has no state of its own, so one object serves every call, even a message raised while
    // another box is open.
    static BoxPresenter boxes;
    return boxes.present(message);
}

void setMessagePresenter(MessagePresenter* p)
{
    // Only the pointer is kept: the caller owns the presenter and must set another, or nullptr,
    // before destroying it.
    presenter() = p;
}

Answer CatalogueSink::report(int id, const MessageArgs& args)
{
    return showMessage(catalogueMessage(id, uiContext().language(), args));
}

Answer CatalogueSink::show(const OwnMessage& message)
{
    return showMessage(message);
}

} // namespace qb
