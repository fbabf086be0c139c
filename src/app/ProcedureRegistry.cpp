#include "app/ProcedureRegistry.h"

#include "core/data/DataDictionary.h"
#include "core/frame/MainFrame.h"
#include "core/frame/ProcedureNames.h"
#include "core/settings/Globals.h"
#include "core/startup/GetDataPath.h"
#include "core/windows/AboutWindow.h"
#include "core/windows/GovtGuides.h"
#include "core/windows/InternetGateways.h"
#include "core/windows/Preferences.h"
#include "records/operators/BrowseOperators.h"
#include "records/recipients/BrowseRecipients.h"

namespace qb {

namespace {

// A procedure that opens one window in the frame.
template <class Make> Launcher::Start child(Make make)
{
    return [make](int mode) {
        if (MainFrame* frame = MainFrame::instance())
            if (Window* w = make(mode))
                frame->addChild(w);
    };
}

} // namespace

void fillProcedureRegistry(Launcher& launcher, MessageSink& sink)
{
    namespace P = Procedure;
    const auto add = [&launcher](const char* name, Launcher::Start start) {
        launcher.add(QString::fromLatin1(name), std::move(start));
    };
    add(P::Preferences, child([&sink](int) { return new Preferences(sink); }));
    add(P::GetDataPath, child([](int) { return new GetDataPath; }));
    add(P::AboutWindow, child([](int) { return new AboutWindow; }));
    add(P::GovtGuides, child([](int) { return new GovtGuides; }));
    add(P::InternetGateways, child([](int) { return new InternetGateways; }));
    add(P::BrowseOperators, child([&sink](int) {
            return new BrowseOperators(std::make_unique<DataDictionary>(G.fileNames(), sink),
                                       Request::None);
        }));
    // The frame starts it only with a payer selected; the window keeps that payer.
    add(P::BrowseRecipients, child([&sink](int) {
            return new BrowseRecipients(std::make_unique<DataDictionary>(G.fileNames(), sink),
                                        G.SelectedPayer);
        }));
}

} // namespace qb
