#include "core/AboutWindow.h"
#include "core/DataDictionary.h"
#include "core/GetDataPath.h"
#include "core/LanguageSwitch.h"
#include "core/Launcher.h"
#include "core/LookupFiles.h"
#include "core/MainFrame.h"
#include "core/Preferences.h"
#include "core/SplashStart.h"
#include "core/StartUp.h"
#include "core/WebLinks.h"
#include "platform/help/HelpViewer.h"
#include "platform/ui/GeometryStore.h"
#include "platform/ui/OwnMessage.h"
#include "platform/ui/UiContext.h"
#include "records/BrowseOperators.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Every procedure the frame can start, by name.
void fillLauncher(qb::Launcher& launcher, qb::MainFrame*& frame, qb::MessageSink& sink)
{
    launcher.add(QStringLiteral("Preferences"),
                 [&frame, &sink](int) { frame->addChild(new qb::Preferences(sink)); });
    launcher.add(QStringLiteral("GetDataPath"),
                 [&frame](int) { frame->addChild(new qb::GetDataPath); });
    launcher.add(QStringLiteral("AboutWindow"),
                 [&frame](int) { frame->addChild(new qb::AboutWindow); });
    launcher.add(QStringLiteral("GovtGuides"),
                 [&frame](int) { frame->addChild(new qb::GovtGuides); });
    launcher.add(QStringLiteral("InternetGateways"),
                 [&frame](int) { frame->addChild(new qb::InternetGateways); });
    launcher.add(QStringLiteral("BrowseOperators"), [&frame, &sink](int) {
        frame->addChild(new qb::BrowseOperators(
            std::make_unique<qb::DataDictionary>(
                qb::G.fileNames(), sink),
            qb::Request::None));
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Olvex"));
    QCoreApplication::setApplicationName(QStringLiteral("QB09"));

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
    qb::MainFrame* framePtr = nullptr;
    fillLauncher(launcher, framePtr, sink);
    qb::MainFrame frame(launcher);
    framePtr = &frame;
    frame.resize(1024, 720);
    qb::restoreWindowGeometry(frame.objectName(), &frame);
    frame.show();
    QTimer::singleShot(0, &frame, [&launcher, &started] {
        if (started.dataPathUnusable)
            qb::reportUnusableDataPath(qb::G);
        // The splash leads a new installation to the operators when it closes.
        auto* splash = new qb::SplashStart(
            [&launcher] { launcher.start(QStringLiteral("BrowseOperators"), 0); });
        splash->open();
        splash->show();
    });
    app.exec();
    // Nothing after start-up ends the program but the frame: the exit code is always 0.
    return 0;
}
