/*
 * Starts the desktop program in a fixed order: application names, folders, start-up work,
 * language, procedure table, main frame, then the event loop. The folders are kept in the global
 * qb::G, which is then handed to start-up, the language switch and the data path report. One
 * message sink serves start-up, the procedures and that report. The report and the splash wait in
 * a zero-delay timer, so they come after the frame is shown.
 */
#include "app/ProcedureRegistry.h"
#include "core/frame/LanguageSwitch.h"
#include "core/frame/MainFrame.h"
#include "core/frame/ProcedureNames.h"
#include "core/lookup/LookupFiles.h"
#include "core/startup/SplashStart.h"
#include "core/startup/StartUp.h"
#include "platform/UiContext.h"
#include "platform/help/HelpViewer.h"
#include "platform/ui/GeometryStore.h"
#include "platform/ui/ShowMessage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Olvex"));
    QCoreApplication::setApplicationName(QStringLiteral("QB09"));

    // AppDataLocation is built from the organisation and application names, so both must be set
    // before this call.
    qb::G.ProgramPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    qb::G.ConfigPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/Olvex");
    QDir().mkpath(qb::G.ProgramPath);
    QDir().mkpath(qb::G.ConfigPath);
    qb::uiContext().geometryFile = [] {
        return QDir(qb::G.ConfigPath).filePath(QStringLiteral("QB09Windows.ini"));
    };
    qb::setHelpDirectory(QFileInfo(qb::suppliedFile(QStringLiteral("help"))).absoluteFilePath());

    qb::CatalogueSink sink;
    const qb::StartUpResult started = qb::runStartUp(qb::G, sink);
    qb::applyLanguage(qb::G, qb::G.Language);

    qb::Launcher launcher;
    qb::fillProcedureRegistry(launcher, sink);
    qb::MainFrame frame(launcher);
    frame.resize(1024, 720);
    qb::restoreWindowGeometry(frame.objectName(), &frame);
    qb::keepOnScreen(&frame);
    frame.show();
    // The captures by reference hold because the timer fires inside exec(), while the locals of
    // main are still alive.
    QTimer::singleShot(0, &frame, [&launcher, &started, &sink] {
        if (started.dataPathUnusable)
            qb::reportUnusableDataPath(qb::G, sink);
        // The splash leads a new installation to the operators when it closes.
        auto* splash = new qb::SplashStart(
            [&launcher] { launcher.start(QString::fromLatin1(qb::Procedure::BrowseOperators), 0); },
            5000, started.operatorFileOpened);
        splash->open();
        splash->show();
    });
    app.exec();
    // Nothing after start-up ends the program but the frame: the exit code is always 0.
    return 0;
}
