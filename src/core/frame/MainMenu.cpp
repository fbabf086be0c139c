/*
 * Describes the frame's menus as two constant tables, one row for a menu and one for a command,
 * and hands both out as read-only spans. The tables are joined by object name: an item names its
 * menu and a submenu names its parent, as plain strings the compiler does not check, so renaming a
 * menu means changing each row that refers to it. A command row carries either a procedure with a
 * mode number or a frame action; only the prior-year import carries both. Nothing here creates a
 * widget or starts a command.
 */
#include "core/frame/MainMenu.h"

#include "core/frame/ProcedureNames.h"

namespace qb {

namespace {

using A = FrameAction;
namespace P = Procedure;

// A null parent puts the menu on the menu bar. A submenu's row comes after its parent's, as
// FORMST5 does after FORMS, so a reader creating menus in table order finds the parent already
// there; keep that order when adding rows. FORMS and REPORTMENU hold submenus alone, and no item
// row names them. An ampersand marks the letter that opens the menu. The help topic may be left
// off and is then null.
constexpr MenuDef kMenus[] = {
    {"FILEMENU", nullptr, u"&File", u"&Fichier"},
    {"EDITMENU", nullptr, u"&Edit", u"&Modifier"},
    {"BROWSEMENU", nullptr, u"&Browse", u"&Parcourir"},
    {"FORMS", nullptr, u"&Forms", u"&Formulaires"},
    {"FORMST5", "FORMS", u"T5", nullptr},
    {"FORMSR3SLIPS", "FORMS", u"Relevé 3", nullptr},
    {"FORMSLABELS", "FORMS", u"&Mailing Labels", u"&Étiquettes d'Adresse"},
    {"REPORTMENU", nullptr, u"&Reports", u"&Rapports"},
    {"RPTAUDIT", "REPORTMENU", u"&Audit", u"&Vérification"},
    {"RPTRECON", "REPORTMENU", u"&Reconciliations", u"&Réconciliations"},
    {"RPTSTATUS", "REPORTMENU", u"&Payer Status", u"Condition des &payeurs"},
    {"RPTRCPTLIST", "REPORTMENU", u"Recipient &List", u"&Liste des bénéficiaires"},
    {"DISKFILE", nullptr, u"&Internet", nullptr, "XML_Service.htm"},
    {"WINDOWMENU", nullptr, u"&Window", u"&Fenêtre"},
    {"HELPMENU", nullptr, u"&Help", u"&Aide"},
};

// Columns are positional: the action and help topic at the end may be left off and default to None
// and null, so a row with a help topic must spell out its action too, as FILEFRENCH does. The mode
// lets one procedure serve several rows: RPTSTATUSFEDNAME starts RptPayerStatus with 1,
// RPTSTATUSQUENAME starts it with 3. The re-texted English is set only where the wording differs:
// HELPGUIDES has "&Government Guides" first and "Internet &Guides" as its re-text. FILEFRENCH
// names the language to switch to, so its English text is "&Français".
constexpr MenuItemDef kItems[] = {
    // File
    {"FILEMENU", "FILEFRENCH", u"&Français", u"&English", nullptr, nullptr, 0, A::Language,
     "Franglais.htm"},
    {"FILEMENU", "DATAPATH", u"&Datapath", u"&Chemin de données", nullptr, P::GetDataPath, 0},
    {"FILEMENU", "FILEPREFERENCES", u"P&references", u"P&références", nullptr, P::Preferences, 0},
    {"FILEMENU", "FILECOPYPAYERDATA", u"&Copy Payer Data", u"&Copier données - payeur", nullptr,
     P::TransferWinData, 0},
    {"FILEMENU", "FILEIMPORTWINDATA", u"&Import 2008 Data", nullptr, nullptr, P::TransferOldWinData,
     0, A::PriorYearImport},
    {"FILEMENU", "FILEIMPORTBRANNOCKDATA", u"Import &Brannock Data", nullptr, nullptr,
     P::ImportBrannockData, 0},
    {"FILEMENU", "FILEIMPORTMORVANEDATA", u"Import &Morvane Data", nullptr, nullptr,
     P::ImportMorvaneData, 0},
    {"FILEMENU", "FILEIMPORTTALLOWAYPERSONDATA", u"Import &Talloway Person Data", nullptr, nullptr,
     P::ImportTallowayPersonData, 0},
    {"FILEMENU", "FILEIMPORTTALLOWAYCOMPANYDATA", u"Import &Talloway Company Data", nullptr,
     nullptr, P::ImportTallowayCorpData, 0},
    {"FILEMENU", "FILEIMPORTQUINTRELDATA", u"Import &Quintrel Data", nullptr, nullptr,
     P::ImportQuintrelData, 0},
    {"FILEMENU", "FILEIMPORTZEDRADATA", u"Import Z&edra Data", nullptr, nullptr,
     P::Import_Zedra_Data, 0},
    {"FILEMENU", "FILEIMPORTT4PSDATA", u"Import &T4PS Data", nullptr, nullptr, P::TransferT4PSData,
     0},
    {"FILEMENU", "PRINTSETUP", u"&Print Setup ...", u"&Configurer imprimante ...", nullptr, nullptr,
     0, A::PrintSetup},
    {"FILEMENU", "EXIT", u"E&xit", u"&Quitter", nullptr, nullptr, 0, A::Exit},
    // Edit
    {"EDITMENU", "CUT", u"Cu&t", u"Co&uper", nullptr, nullptr, 0, A::Cut},
    {"EDITMENU", "COPY", u"&Copy", u"&Copier", nullptr, nullptr, 0, A::Copy},
    {"EDITMENU", "PASTE", u"&Paste", u"&Co&ller", nullptr, nullptr, 0, A::Paste},
    // Browse
    {"BROWSEMENU", "BROWSEPAYERS", u"&Payers", u"&Payeurs", nullptr, P::BrowsePayers, 0},
    {"BROWSEMENU", "BROWSERECIPIENTS", u"&Recipients", u"&Bénéficiaires", nullptr,
     P::BrowseRecipients, 0},
    {"BROWSEMENU", "BROWSEOPERATORS", u"&Operators", u"&Opérateurs", nullptr, P::BrowseOperators,
     0},
    // Forms
    {"FORMST5", "FORMST5SUM", u"Summary", u"&Sommaire", nullptr, P::PrintT5Summary, 0},
    {"FORMST5", "FORMST5ALL", u"Slips - Select &Payers", u"Feuillet - Choisir &Payeurs", nullptr,
     P::PrintT5Slips, 2},
    {"FORMST5", "FORMST5SOME", u"Slips - Select &Individuals", u"Feuillet - Choisir &Bénéficiaires",
     nullptr, P::PrintT5Slips, 1},
    {"FORMSR3SLIPS", "FORMSR3SUM", u"Summary", u"&Sommaire", nullptr, P::FormR3Summary, 0},
    {"FORMSR3SLIPS", "FORMSR3ALL", u"Slips - Select &Payers", u"Feuillet - Choisir &Payeurs",
     nullptr, P::PrintR3Slips, 2},
    {"FORMSR3SLIPS", "FORMSR3SOME", u"Slips - Select &Individuals",
     u"Feuillet - Choisir &Bénéficiaires", nullptr, P::PrintR3Slips, 1},
    {"FORMSLABELS", "FORMSLABELSPAYER", u"Payer &Address", u"&Adresse des Payeurs", nullptr,
     P::MailingLabelsPayer, 0},
    {"FORMSLABELS", "FORMSLABELSALL", u"Recipients - Select &Payers",
     u"Bénéficiaires - Choisir &Payeurs", nullptr, P::MailingLabelsRecipient, 2},
    {"FORMSLABELS", "FORMSLABELSSOME", u"Recipients - Select &Individuals",
     u"Bénéficiaires - Choisir &Bénéficiaires", nullptr, P::MailingLabelsRecipient, 1},
    // Reports
    {"RPTAUDIT", "RPTAUDITFED", u"&T5", nullptr, nullptr, P::RptAuditFed, 0},
    {"RPTAUDIT", "RPTAUDITQUE", u"&Quebec", nullptr, nullptr, P::RptAuditQue, 0},
    {"RPTRECON", "RPTRECONNAME", u"Ordered by &Name", u"En ordre &Nom", nullptr, P::RptRecon, 1},
    {"RPTRECON", "RPTRECONIDENTIFIER", u"Ordered by &Identifier", u"En ordre &Code de tri", nullptr,
     P::RptRecon, 2},
    {"RPTSTATUS", "RPTSTATUSFEDNAME", u"&T5 - Ordered by Name", u"&T5 - en ordre &Nom", nullptr,
     P::RptPayerStatus, 1},
    {"RPTSTATUS", "RPTSTATUSFEDIDENTIFIER", u"&T5 - Ordered by Identifier",
     u"&T5 - en ordre &Code de tri", nullptr, P::RptPayerStatus, 2},
    {"RPTSTATUS", "RPTSTATUSQUENAME", u"&Quebec - Ordered by Name", u"&Quebec - en ordre &Nom",
     nullptr, P::RptPayerStatus, 3},
    {"RPTSTATUS", "RPTSTATUSQUEIDENTIFIER", u"&Quebec - Ordered by Identifier",
     u"&Quebec - en ordre &Code de tri", nullptr, P::RptPayerStatus, 4},
    {"RPTRCPTLIST", "RPTRCPTLISTNAME", u"Ordered by &Name", u"En ordre - &Nom", nullptr,
     P::RptRcptList, 1},
    {"RPTRCPTLIST", "RPTRCPTLISTIDENTIFIER", u"Ordered by &Identifier", u"En ordre - &Code de tri",
     nullptr, P::RptRcptList, 2},
    // Internet
    {"DISKFILE", "DISKFILETRANSMITTER", u"&Transmitter", u"&Transmetteur", nullptr,
     P::UpdateTransmitter, 0},
    {"DISKFILE", "DISKFILEREVCAN", u"Make Rev&Can T5  file", u"Créer le fichier &T5",
     u"Make Rev&Can T5 file", P::RevCanInternetFiling, 0},
    {"DISKFILE", "DISKFILEREVQUE", u"Make Rev&Que RL-3 file", u"Créer le fichier &RL-3", nullptr,
     P::RevQueInternetFiling, 0},
    {"DISKFILE", "DISKFILEGATEWAYS", u"&Filing Gateways", u"&Passerelles Internet", nullptr,
     P::InternetGateways, 0},
    // Window
    {"WINDOWMENU", "TILE", u"T&ile", u"&Mosaique", nullptr, nullptr, 0, A::Tile},
    {"WINDOWMENU", "CASCADE", u"&Cascade", u"&Cascade", nullptr, nullptr, 0, A::Cascade},
    {"WINDOWMENU", "ARRANGE", u"&Arrange Icons", u"&Aligner icônes", nullptr, nullptr, 0,
     A::Arrange},
    // Help
    {"HELPMENU", "HELPINDEX", u"&Contents", u"&Contenu", nullptr, nullptr, 0, A::HelpIndex},
    {"HELPMENU", "HELPSEARCH", u"&Search for Help On...", u"&Recherche dans l'aide ...",
     u"&Search for Help On ...", nullptr, 0, A::HelpSearch},
    {"HELPMENU", "HELPONHELP", u"&How to Use Help", u"Comment &utiliser l'aide", nullptr, nullptr,
     0, A::HelpContents},
    {"HELPMENU", "HELPGUIDES", u"&Government Guides", u"&Guides sur Internet", u"Internet &Guides",
     P::GovtGuides, 0},
    {"HELPMENU", "HELPABOUT", u"&About Olvex ...", u"À &propos Olvex ...", u"About &Olvex ...",
     P::AboutWindow, 0},
};

} // namespace

// The span covers a constant that lives as long as the program, so a caller may keep it and the
// texts it points to. Its length comes from the array: a new row needs no count changed.
std::span<const MenuDef> frameMenus()
{
    return kMenus;
}

// Rows of one menu stand next to each other, in table order. To tell whether a row names a
// procedure, test the procedure pointer rather than the action: the prior-year import has an
// action other than None and still names one.
std::span<const MenuItemDef> frameMenuItems()
{
    return kItems;
}

} // namespace qb
