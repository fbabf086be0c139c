/*
 * Gives the procedure names as constants, so that a misspelt name fails to compile instead of
 * silently matching nothing at run time. The text is separate from the identifier: renaming a
 * constant leaves its string, and whatever is kept under it, unchanged.
 */
#pragma once

namespace qb::Procedure {

// The procedures the frame starts, each name written once: the menu table, the windows (their
// geometry is kept under this name) and the procedure registry use these.
inline constexpr char GetDataPath[] = "GetDataPath";
inline constexpr char Preferences[] = "Preferences";
inline constexpr char TransferWinData[] = "TransferWinData";
// Its menu row also carries the PriorYearImport action, because the item's text depends on the tax
// year.
inline constexpr char TransferOldWinData[] = "TransferOldWinData";
inline constexpr char ImportBrannockData[] = "ImportBrannockData";
inline constexpr char ImportMorvaneData[] = "ImportMorvaneData";
inline constexpr char ImportTallowayPersonData[] = "ImportTallowayPersonData";
inline constexpr char ImportTallowayCorpData[] = "ImportTallowayCorpData";
inline constexpr char ImportQuintrelData[] = "ImportQuintrelData";
inline constexpr char Import_Zedra_Data[] = "Import_Zedra_Data";
inline constexpr char TransferT4PSData[] = "TransferT4PSData";
inline constexpr char BrowsePayers[] = "BrowsePayers";
inline constexpr char BrowseRecipients[] = "BrowseRecipients";
inline constexpr char BrowseOperators[] = "BrowseOperators";
inline constexpr char PrintT5Summary[] = "PrintT5Summary";
// Serves two menu items: mode 2 selects payers, mode 1 individuals. PrintR3Slips and
// MailingLabelsRecipient use the same two numbers.
inline constexpr char PrintT5Slips[] = "PrintT5Slips";
inline constexpr char FormR3Summary[] = "FormR3Summary";
inline constexpr char PrintR3Slips[] = "PrintR3Slips";
inline constexpr char MailingLabelsPayer[] = "MailingLabelsPayer";
inline constexpr char MailingLabelsRecipient[] = "MailingLabelsRecipient";
inline constexpr char RptAuditFed[] = "RptAuditFed";
inline constexpr char RptAuditQue[] = "RptAuditQue";
inline constexpr char RptRecon[] = "RptRecon";
// The mode picks both form and order: 1 and 2 are T5 by name and by identifier, 3 and 4 Quebec
// likewise.
inline constexpr char RptPayerStatus[] = "RptPayerStatus";
inline constexpr char RptRcptList[] = "RptRcptList";
inline constexpr char UpdateTransmitter[] = "UpdateTransmitter";
inline constexpr char RevCanInternetFiling[] = "RevCanInternetFiling";
inline constexpr char RevQueInternetFiling[] = "RevQueInternetFiling";
inline constexpr char InternetGateways[] = "InternetGateways";
inline constexpr char GovtGuides[] = "GovtGuides";
inline constexpr char AboutWindow[] = "AboutWindow";

} // namespace qb::Procedure
