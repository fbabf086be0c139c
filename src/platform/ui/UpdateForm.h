#pragma once

#include "platform/ui/FormBindingBase.h"
#include "platform/ui/Request.h"
#include "platform/ui/Window.h"

#include <functional>
#include <vector>

class QLayout;

namespace qb {

// The base of every update form: a request in (insert, change, delete, select, view), a response
// out (completed or cancelled). OK runs the rules of the bound fields, then the completion
// checks; a failing field turns red, takes the focus and keeps the form open; when all pass,
// save() writes and the form closes completed.
class UpdateForm : public Window {
    Q_OBJECT
public:
    UpdateForm(QString procedure, QString helpTopic, Request request, QWidget* parent = nullptr);

    Request request() const { return m_request; }
    Response response() const { return m_response; }
    // Told the response when the form closes, however it closes.
    std::function<void(Response)> onFinished;

    // The buttons. They return true when the form closed.
    bool ok();
    bool cancel();

    // The fields that failed the last completion checks.
    const std::vector<QWidget*>& invalidFields() const { return m_invalid; }

signals:
    void finished(Response response);

protected:
    // The form's bound fields: their rules run first on OK, and they answer dirty().
    void setBinding(FormBindingBase* binding) { m_binding = binding; }
    // The form's own checks, after the field rules passed; a failing field is passed to
    // markInvalid().
    virtual bool completionChecks() { return true; }
    // Writes the record for the request (insert, change or delete); false keeps the form open.
    virtual bool save() = 0;
    // True when the user changed something (Cancel then asks before losing it).
    virtual bool dirty() const { return m_binding && m_binding->dirty(); }
    // The OK (default) and Cancel buttons, right-aligned, wired to ok() and cancel().
    QLayout* okCancelButtons();
    void markInvalid(QWidget* field);
    // Takes the red away from one field (a rule corrected it).
    void unmarkInvalid(QWidget* field);
    void clearInvalid();
    // View requests make every input read-only.
    void opened() override;
    // Enter is OK and Escape is Cancel, as in a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void finish(Response response);

    Request m_request;
    Response m_response = Response::None;
    FormBindingBase* m_binding = nullptr;
    std::vector<QWidget*> m_invalid;
    bool m_finishing = false;
};

} // namespace qb
