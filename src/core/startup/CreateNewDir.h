#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace qb {

// "Can't create this directory", in the language in force.
void reportCannotCreateDirectory();

// "Directory to Create": makes every level of a typed absolute path. Its window is English in
// both languages; its messages follow the language.
class CreateNewDir : public QDialog {
    Q_OBJECT
public:
    CreateNewDir(const QString& startPath, QWidget* parent = nullptr);

    // The created directory with a trailing separator, or the start path when the user cancels
    // or closes the window.
    QString result() const { return m_result; }

    // Do it: false (with a message) when the path is refused or cannot be made.
    bool doIt();
    void cancel();
    QLineEdit* entry() const { return m_entry; }

    // Runs the dialog and returns its result.
    static QString run(QWidget* parent, const QString& startPath);

    // Closing the window any other way than "Do it" is a cancel.
    void reject() override;

private:
    QLineEdit* m_entry;
    QString m_start;
    QString m_result;
};

} // namespace qb
