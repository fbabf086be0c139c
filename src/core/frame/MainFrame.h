#pragma once

#include "core/frame/Launcher.h"
#include "core/frame/MainMenu.h"
#include "platform/MessageCatalogue.h"
#include "platform/ui/Window.h"

#include <QMainWindow>

#include <map>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace qb {

// The frame: the MDI window with the menus that start every command, the toolbar that acts on
// the active window, and the status bar.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(const Launcher& launcher, QWidget* parent = nullptr);
    ~MainFrame() override;

    // Shows a window of a procedure as a child of the frame, in the language in force.
    void addChild(Window* window);
    // Shows a job's window in the frame, or on its own where there is none (as in tests);
    // with `DeleteOnClose` it is deleted when it closes.
    enum class OnClose { Keep, Delete };
    static void showChild(Window* window, OnClose onClose = OnClose::Keep);
    Window* activeChild() const;
    QMdiArea* mdiArea() const { return m_mdi; }

    // Status zone 2: the data directory or the selected payer. Safe from any thread: a write
    // from elsewhere is posted to the GUI thread.
    void setStatusZone2(const QString& text);
    QString statusZone2() const;
    void showDataDirStatus();

    // The menu texts in a language; `retexting` gives the English re-texting's wording.
    void applyMenuTexts(Language language, bool retexting);
    // File > Français / English.
    void switchLanguage();
    // Browse > Recipients: "Payer Required" when no payer is selected.
    void browseRecipients();

    QAction* item(const char* name) const;
    QMenu* menu(const char* name) const;

    static MainFrame* instance();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void trigger(const MenuItemDef& def);
    void frameAction(FrameAction action);
    void toolbarPressed(ToolbarButton button);
    void arrangeIcons();
    void listChildWindows();
    void showFrameHelp(const QString& topic);

    const Launcher& m_launcher;
    QMdiArea* m_mdi = nullptr;
    QLabel* m_zone1 = nullptr;
    QLabel* m_zone2 = nullptr;
    std::map<QString, QAction*> m_items;
    std::map<QString, QMenu*> m_menus;
    std::vector<std::pair<QAction*, int>> m_toolbar;
    std::vector<QAction*> m_windowItems; // the Window menu's list of open windows
};

// "Payer Required" in the language in force.
void showPayerRequired();

} // namespace qb
