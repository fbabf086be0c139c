#pragma once

#include "platform/ui/Texts.h"

#include <QString>
#include <QWidget>

#include <span>

class QMdiArea;
class QMdiSubWindow;

namespace qb {

// The buttons of the frame's toolbar, which act on the active window.
enum class ToolbarButton {
    Top,
    PageUp,
    Up,
    Locate,
    Down,
    PageDown,
    Bottom,
    Select,
    Insert,
    Change,
    Delete,
    History,
    Help
};

// The base of every window of the program: an MDI child that takes its texts in the language in
// force when it opens, has a help topic, and keeps its geometry under its procedure's name.
class Window : public QWidget {
    Q_OBJECT
public:
    Window(QString procedure, QString helpTopic, QWidget* parent = nullptr);

    const QString& procedure() const { return m_procedure; }
    const QString& helpTopic() const { return m_helpTopic; }
    // The help file the window took when it opened.
    const QString& helpFile() const { return m_helpFile; }
    Language language() const { return m_language; }

    // Applies the texts in the language in force; the frame calls it when it adds the window.
    void open();
    // Opens the window as a child of `area`, in the language in force, at the size its content
    // asks for; the geometry saved under the procedure's name is taken only where it still
    // shows the whole window inside the area.
    QMdiSubWindow* openIn(QMdiArea* area);
    void saveGeometryOf(const QWidget* target) const;

    // False for a window sized by its content alone (a progress window): the user neither
    // resizes nor maximizes it, and it opens normal and framed even while others are maximized.
    bool sizable() const { return m_sizable; }

    // A toolbar button pressed on the frame while this window is active; false when the window
    // does not use it.
    virtual bool toolbar(ToolbarButton button);
    void showHelp(const QString& topic = {});
    // Closes the window, with its MDI frame when it has one.
    void closeWindow();

signals:
    void closed();

protected:
    // The window's own texts; the base applies them when the window opens, after the texts of
    // its kind of window (a browse's standard buttons).
    virtual std::span<const WindowText> texts() const { return {}; }
    virtual std::span<const WindowText> baseTexts() const { return {}; }
    // Runs after the texts were applied (list formats, computed captions).
    virtual void opened() {}
    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    void setSizable(bool sizable) { m_sizable = sizable; }
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A window that closes in front gives the front to the one used before it, as the caller
    // of a form expects to be back where it was.
    void activatePreviousWindow() const;
    QMdiSubWindow* fixedIfNotSizable(QMdiSubWindow* sub) const;

    QString m_procedure;
    QString m_helpTopic;
    QString m_helpFile;
    Language m_language = Language::English;
    bool m_sizable = true;
};

// An entry wide enough for its field's characters.
void sizeToChars(QWidget* entry, int chars);
// Gives the first control of a window that just opened the focus.
void focusFirstControl(QWidget* window);
// Gives a control the focus, bringing the tab pages that hold it to the front first.
void focusControl(QWidget* control);

// The page of the help window to show.
enum class HelpPage { Topic, Contents, Index, Search };

// Opens a help file at a topic (the contents when it is empty) or at one of its lists,
// reporting a failure with a message.
bool openHelp(const QString& helpFile, const QString& topic, Language language,
              HelpPage page = HelpPage::Topic);

} // namespace qb
