/*
 * Shows the program's name and rights notice in a frameless window that closes by itself. The
 * timer, a mouse click and the loss of focus all lead to closeWindow(), so what must happen at the
 * end is gathered in closeEvent. There the timer is stopped and, once only, the operator file is
 * checked; if it holds no records, the callback given to the constructor is run.
 */
#include "core/startup/SplashStart.h"

#include "core/data/DataDictionary.h"
#include "core/settings/Globals.h"
#include "core/settings/ProgramInfo.h"
#include "platform/ui/ShowMessage.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr WindowText kTexts[] = {
    {"STRING1", u"QB", nullptr},
};

// Whether the operator file is empty; false when it cannot be opened (already reported), as
// the operator browse could not open it either.
bool noOperators()
{
    CatalogueSink sink;
    DataDictionary d(G.fileNames(), sink);
    if (!d.users.open())
        return false;
    const bool none = d.users.records() == 0;
    d.users.close();
    return none;
}

} // namespace

SplashStart::SplashStart(std::function<void()> startOperators, int closeAfterMs,
                         bool operatorFileUsable, QWidget* parent)
    : Window(QStringLiteral("SplashStart"), QString(), parent),
      m_startOperators(std::move(startOperators)), m_operatorFileUsable(operatorFileUsable)
{
    // Without a frame there is no title bar or close box.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("STRING1"));
    name->setAlignment(Qt::AlignCenter);
    QFont f = name->font();
    f.setPointSize(f.pointSize() * 3);
    f.setBold(true);
    name->setFont(f);
    auto* rights = new QLabel(this);
    rights->setObjectName(QStringLiteral("STRING2"));
    rights->setAlignment(Qt::AlignCenter);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(32, 24, 32, 24);
    inner->addWidget(name);
    inner->addWidget(rights);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    // The timer is only set up here. It starts in opened(), so time spent before the window opens
    // does not shorten the display.
    m_timer.setSingleShot(true);
    m_timer.setInterval(closeAfterMs);
    connect(&m_timer, &QTimer::timeout, this, &Window::closeWindow);
}

std::span<const WindowText> SplashStart::texts() const
{
    return kTexts;
}

void SplashStart::opened()
{
    // The label is found by the object name given in the constructor, so the two names must stay
    // the same.
    findChild<QLabel*>(QStringLiteral("STRING2"))
        ->setText(loadProgramInfo(programInfoPath()).rightsNotice.in(language()));
    m_timer.start();
}

void SplashStart::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    // Only a window without a parent is centred here.
    if (parentWidget() || !screen())
        return;
    QRect r = frameGeometry();
    // The area available excludes panels and docks. In one 1000 pixels wide, a window 400 wide
    // gets its left edge at 300.
    r.moveCenter(screen()->availableGeometry().center());
    move(r.topLeft());
}

void SplashStart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        event->accept();
        closeWindow();
        return;
    }
    Window::mousePressEvent(event);
}

void SplashStart::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click here, not to mousePressEvent. No button is
    // tested.
    event->accept();
    closeWindow();
}

void SplashStart::changeEvent(QEvent* event)
{
    Window::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Only a window that had the focus can lose it.
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive)
        closeWindow();
}

void SplashStart::closeEvent(QCloseEvent* event)
{
    m_timer.stop();
    Window::closeEvent(event);
    if (m_closed)
        return;
    // Set before the callback runs, so that another close event raised meanwhile cannot start the
    // operator browse twice.
    m_closed = true;
    // The order matters: noOperators() opens the file only if start-up could, and the callback is
    // tested last because calling an empty std::function throws.
    if (m_operatorFileUsable && noOperators() && m_startOperators)
        m_startOperators();
}

} // namespace qb
