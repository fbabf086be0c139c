#pragma once

#include "platform/ui/Request.h"
#include "platform/ui/Window.h"

#include <functional>
#include <vector>

namespace qb {

// The base of every update form: a request in (insert, change, delete, select, view), a response
// out (completed or cancelled). OK runs the completion checks, turns the failing fields red and
// keeps the form open; when they pass, save() writes and the form closes completed.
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
    // Checks before saving; a failing field is passed to markInvalid().
    virtual bool completionChecks() { return true; }
    // Writes the record for the request (insert, change or delete); false keeps the form open.
    virtual bool save() = 0;
    // True when the user changed something (Cancel then asks before losing it).
    virtual bool dirty() const { return false; }
    void markInvalid(QWidget* field);
    void clearInvalid();
    // View requests make every input read-only.
    void opened() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void finish(Response response);

    Request m_request;
    Response m_response = Response::None;
    std::vector<QWidget*> m_invalid;
    bool m_finishing = false;
};

} // namespace qb
