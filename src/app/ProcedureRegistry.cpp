/*
 * Fills the launcher's table with one start function per procedure name. Nothing is opened here:
 * each entry is a closure that builds its window or starts its job when it is called with a mode.
 * child wraps procedures whose window is added to the frame, import wraps the outside firms'
 * files, and the rest call a job's own start function. Closures hold the message sink by
 * reference, so the sink must outlive the launcher, and they read the frame and G when started,
 * not at registration.
 */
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
#include "filing/federal/RevCanInternetFiling.h"
#include "filing/transmitter/UpdateTransmitter.h"
#include "printing/labels/MailingLabelsPayer.h"
#include "printing/labels/MailingLabelsRecipient.h"
#include "printing/slips/PrintT5Slips.h"
#include "printing/summaries/FormR3Summary.h"
#include "printing/summaries/PrintT5Summary.h"
#include "records/imports/BrannockImport.h"
#include "records/imports/ImportJob.h"
#include "records/imports/MorvaneImport.h"
#include "records/imports/QuintrelImport.h"
#include "records/imports/TallowayCorpImport.h"
#include "records/imports/TallowayPersonImport.h"
#include "records/imports/ZedraImport.h"
#include "records/operators/BrowseOperators.h"
#include "records/payers/BrowsePayers.h"
#include "records/recipients/BrowseRecipients.h"
#include "records/transfer/TransferOldWinData.h"
#include "records/transfer/TransferT4PSData.h"
#include "records/transfer/TransferWinData.h"

namespace qb {

namespace {

// A procedure that opens one window in the frame.
template <class Make> Launcher::Start child(Make make)
{
    // make is copied into the closure, as the argument is gone by the time the launcher runs it.
    // The frame is looked up first, so without one no window is built and left without an owner; a
    // null window is simply not added. The late lookup also lets the table be filled before the
    // frame exists, as main does.
    return [make](int mode) {
        if (MainFrame* frame = MainFrame::instance())
            if (Window* w = make(mode))
                frame->addChild(w);
    };
}

// An import of one outside firm's file, as a job in the frame.
template <class Format> Launcher::Start import(const char* procedure, MessageSink& sink)
{
    // Only the pointer to the name is kept, so it must point to a string that lives as long as the
    // launcher, such as a Procedure constant. Each start makes its own format object, held by
    // shared_ptr so that the job can keep it after this call.
    return [procedure, &sink](int) {
        ImportJob::start(procedure, std::make_shared<const Format>(), sink);
    };
}

} // namespace

void fillProcedureRegistry(Launcher& launcher, MessageSink& sink)
{
    namespace P = Procedure;
    const auto add = [&launcher](const char* name, Launcher::Start start) {
        launcher.add(QString::fromLatin1(name), std::move(start));
    };
    // Entries that ignore the mode leave it unnamed; only the slip and recipient label jobs are
    // handed it.
    add(P::Preferences, child([&sink](int) { return new Preferences(sink); }));
    add(P::GetDataPath, child([](int) { return new GetDataPath; }));
    add(P::AboutWindow, child([](int) { return new AboutWindow; }));
    add(P::GovtGuides, child([](int) { return new GovtGuides; }));
    add(P::InternetGateways, child([](int) { return new InternetGateways; }));
    // The transfers open their dialog (or their job's window) over the frame themselves.
    add(P::TransferOldWinData,
        [&sink](int) { TransferOldWinData::start(sink, MainFrame::instance()); });
    add(P::TransferWinData, [&sink](int) { TransferWinData::start(sink, MainFrame::instance()); });
    add(P::TransferT4PSData,
        [&sink](int) { TransferT4PSData::start(sink, MainFrame::instance()); });
    add(P::BrowseOperators, child([&sink](int) {
            // The window owns its dictionary, and so has its own connection and record buffers.
            // The file names are those G gives when the window opens, not those at registration.
            return new BrowseOperators(std::make_unique<DataDictionary>(G.fileNames(), sink),
                                       Request::None);
        }));
    add(P::ImportBrannockData, import <BrannockImport>(P::ImportBrannockData, sink));
    add(P::ImportMorvaneData, import <MorvaneImport>(P::ImportMorvaneData, sink));
    add(P::ImportTallowayPersonData,
        import <TallowayPersonImport>(P::ImportTallowayPersonData, sink));
    add(P::ImportTallowayCorpData, import <TallowayCorpImport>(P::ImportTallowayCorpData, sink));
    add(P::ImportQuintrelData, import <QuintrelImport>(P::ImportQuintrelData, sink));
    add(P::Import_Zedra_Data, import <ZedraImport>(P::Import_Zedra_Data, sink));
    add(P::BrowsePayers, child([&sink](int) {
            return new BrowsePayers(std::make_unique<DataDictionary>(G.fileNames(), sink),
                                    Request::None);
        }));
    // The frame starts it only with a payer selected; the window keeps that payer.
    add(P::BrowseRecipients, child([&sink](int) {
            // G.SelectedPayer must be read inside the closure: taken at registration, it would be
            // the value from program start.
            return new BrowseRecipients(std::make_unique<DataDictionary>(G.fileNames(), sink),
                                        G.SelectedPayer);
        }));
    // Filing: the transmitter, and the federal file, whose job opens its own dialogs.
    add(P::UpdateTransmitter, child([&sink](int) {
            return new UpdateTransmitter(std::make_unique<DataDictionary>(G.fileNames(), sink));
        }));
    add(P::RevCanInternetFiling,
        [&sink](int) { RevCanInternetFiling::start(sink, MainFrame::instance()); });
    // The T5 slip job: mode 1 tags recipients, mode 2 payers.
    add(P::PrintT5Slips, [&sink](int mode) { PrintT5Slips::start(mode, sink); });
    // Summaries and labels: each job opens its tagging window in the frame.
    add(P::PrintT5Summary, [&sink](int) { PrintT5Summary::start(sink); });
    add(P::FormR3Summary, [&sink](int) { FormR3Summary::start(sink); });
    add(P::MailingLabelsPayer, [&sink](int) { MailingLabelsPayer::start(sink); });
    add(P::MailingLabelsRecipient,
        [&sink](int mode) { MailingLabelsRecipient::start(mode, sink); });
}

} // namespace qb
