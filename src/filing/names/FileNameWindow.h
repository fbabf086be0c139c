#pragma once

#include "filing/FilingFile.h"
#include "platform/ui/Window.h"

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace qb {

// "Magnetic Media File Name": what the federal and Quebec dialogs share. The constant part of
// the name (the return type, the tax year), the operator's part (a submission number, 1 to 999),
// the name as it is built, OK and Cancel. It opens modal over its owner and tells `onClosed`
// the result: the file when OK found the values valid, nothing after Cancel or the close box.
class FileNameWindow : public Window {
    Q_OBJECT
public:
    std::function<void(std::optional<FilingFile>)> onClosed;

    void openModal(QWidget* owner);
    // OK: true when the values were valid and the window closed.
    bool accept();
    void cancel();

    QLineEdit* submissionEntry() const { return m_submission; }
    QString shortName() const;

protected:
    FileNameWindow(QString procedure, const char16_t* returnType, QWidget* parent = nullptr);

    virtual QString buildName(std::uint16_t submission) const = 0;
    // The dialog's own checks on OK; the submission number is checked after them.
    virtual bool valuesValid() { return true; }
    std::span<const WindowText> baseTexts() const override;
    void opened() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Rows of the two groups for the dialog's own values.
    QGridLayout* constants() const { return m_constants; }
    QGridLayout* variables() const { return m_variables; }
    void rebuild();
    static void markError(QWidget* field, bool error);
    std::uint16_t submission() const;

private:
    void finish(std::optional<FilingFile> result);

    QGridLayout* m_constants;
    QGridLayout* m_variables;
    QLineEdit* m_submission;
    QLineEdit* m_name;
    bool m_done = false;
};

} // namespace qb
