#pragma once

#include "platform/MessageSink.h"
#include "platform/ui/Request.h"
#include "platform/ui/ShowMessage.h"
#include "platform/ui/Window.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace qb {

// File > Datapath, "Data files": chooses the directory of the payer and recipient files.
class GetDataPath : public Window {
    Q_OBJECT
public:
    explicit GetDataPath(QWidget* parent = nullptr);

    // Replaceable for tests: the directory chooser and the directory-creation dialog, each given
    // the directory to start from and answering the chosen one (empty: none chosen).
    std::function<QString(const QString&)> chooseDirectory;
    std::function<QString(const QString&)> createDirectory;

    // The buttons. ok() and cancel() return true when the window closed.
    bool ok();
    bool cancel();
    void select();
    void create();

    Response response() const { return m_response; }
    QLineEdit* entry() const { return m_entry; }

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The typed directory, normalised; empty with a message when it is refused.
    QString checkedDirectory();
    // The decisions of OK and Cancel, without closing: true when the window may close.
    bool accepted();
    bool cancelled();

    QLineEdit* m_entry;
    QPushButton* m_select;
    QString m_start;
    CatalogueSink m_sink;
    Response m_response = Response::None;
};

} // namespace qb
