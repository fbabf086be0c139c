/*
 * Carries an update form from opening to its response. The buttons and keys call ok() or cancel(),
 * which end in finish() unless a check, a failed save or the user's No keeps the form open. The
 * close box arrives in closeEvent() instead. Both ways share m_finishing, which marks the response
 * as given, so that it is reported once and the close that finish() starts asks nothing.
 */
#include "platform/ui/UpdateForm.h"

#include "platform/MessageSink.h"
#include "platform/ui/ShowMessage.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace qb {

namespace {

// Colour 255 of the old palette: red.
const char* kInvalidStyle = "color: rgb(255, 0, 0);";

} // namespace

UpdateForm::UpdateForm(QString procedure, QString helpTopic, Request request, QWidget* parent)
    : Window(std::move(procedure), std::move(helpTopic), parent), m_request(request)
{
}

void UpdateForm::opened()
{
    // Read-only entries still let the user select and copy their text. A combo box has no
    // read-only state, so it is disabled. Only controls that exist by now are reached.
    if (m_request != Request::View)
        return;
    for (auto* e : findChildren<QLineEdit*>())
        e->setReadOnly(true);
    for (auto* e : findChildren<QPlainTextEdit*>())
        e->setReadOnly(true);
    for (auto* e : findChildren<QTextEdit*>())
        e->setReadOnly(true);
    for (auto* e : findChildren<QAbstractSpinBox*>())
        e->setReadOnly(true);
    for (auto* e : findChildren<QComboBox*>())
        e->setEnabled(false);
}

QLayout* UpdateForm::okCancelButtons()
{
    // The buttons are made without captions; the object names are what applyTexts() finds them by.
    // The layout returned has no parent yet, so the caller must add it to its own.
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("CANCEL"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, [this] { this->ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { this->cancel(); });
    return buttons;
}

void UpdateForm::markInvalid(QWidget* field)
{
    // Each field is listed once, in the order it failed, so unmarkInvalid() has one entry to erase
    // and ok() can focus the front one.
    if (!field || std::find(m_invalid.begin(), m_invalid.end(), field) != m_invalid.end())
        return;
    field->setProperty("invalid", true);
    field->setStyleSheet(QString::fromLatin1(kInvalidStyle));
    m_invalid.push_back(field);
}

void UpdateForm::unmarkInvalid(QWidget* field)
{
    const auto it = std::find(m_invalid.begin(), m_invalid.end(), field);
    if (it == m_invalid.end())
        return;
    field->setProperty("invalid", false);
    field->setStyleSheet(QString());
    m_invalid.erase(it);
}

void UpdateForm::clearInvalid()
{
    for (QWidget* w : m_invalid) {
        w->setProperty("invalid", false);
        w->setStyleSheet(QString());
    }
    m_invalid.clear();
}

bool UpdateForm::ok()
{
    // A view has nothing to check or write, so OK closes it as cancelled, yet returns true because
    // the form closed.
    if (m_request == Request::View) {
        finish(Response::Cancelled);
        return true;
    }
    // Marks of the previous attempt go first, or a field since corrected would stay red and could
    // take the focus.
    clearInvalid();
    // A record can be deleted even when its fields break the rules.
    if (m_request != Request::Delete) {
        // The first field rule that fails stops the checks; the form's own run only after.
        QWidget* failed = m_binding ? m_binding->firstFailure() : nullptr;
        if (failed)
            markInvalid(failed);
        if (failed || !completionChecks()) {
            // A completion check may fail without marking a field; the focus then stays where it
            // is.
            if (!m_invalid.empty())
                focusControl(m_invalid.front());
            return false;
        }
    }
    if (!save())
        return false;
    finish(Response::Completed);
    return true;
}

bool UpdateForm::cancel()
{
    if (m_request != Request::View && dirty()) {
        // "Changes will be lost!" in the language in force.
        const Message m = MessageCatalogue::format(10, language(), {});
        OwnMessage q;
        q.title = m.title;
        q.text = m.text;
        q.brokenLines = true;
        q.icon = MessageIcon::Question;
        q.buttons = MessageButtons::YesNo;
        // Enter pressed without reading keeps the changes.
        q.defaultButton = Answer::No;
        q.questionBeep = true;
        if (showMessage(q) != Answer::Yes)
            return false;
    }
    finish(Response::Cancelled);
    return true;
}

void UpdateForm::keyPressEvent(QKeyEvent* event)
{
    // Only keys that no control used reach the form: an entry passes Enter on once it took its
    // text, a drop list Escape once its list is closed.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == 0;
    // The keypad's Enter carries KeypadModifier, which is masked out above. With Shift, Ctrl or
    // Alt held, the key goes on to Window.
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        ok();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        event->accept();
        cancel();
        return;
    }
    Window::keyPressEvent(event);
}

void UpdateForm::finish(Response response)
{
    if (m_finishing)
        return;
    // Set before anyone is told and before closeWindow(), since a listener may call back into the
    // form and the close comes round to closeEvent().
    m_finishing = true;
    m_response = response;
    if (onFinished)
        onFinished(response);
    emit finished(response);
    closeWindow();
}

void UpdateForm::closeEvent(QCloseEvent* event)
{
    // The close box is a Cancel.
    if (!m_finishing) {
        // On No, cancel() returns false and the event is ignored, so the form stays. On Yes,
        // finish() has already reported the response and only the closing is left.
        if (m_request != Request::View && dirty()) {
            if (!cancel()) {
                event->ignore();
                return;
            }
        } else {
            // Nothing to lose: reports as finish() does, but without closeWindow(), as the close
            // is already under way.
            m_finishing = true;
            m_response = Response::Cancelled;
            if (onFinished)
                onFinished(m_response);
            emit finished(m_response);
        }
    }
    Window::closeEvent(event);
}

} // namespace qb
