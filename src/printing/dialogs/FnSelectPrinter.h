#pragma once

#include "platform/MessageSink.h"
#include "platform/settings/IniFile.h"
#include "printing/dialogs/PrinterChoice.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;

namespace qb {

// The printer dialog of the slip and summary jobs: form type, copies, printer and tray. On
// Continue the choices are saved in the job's section and returned; Cancel, Escape or the
// close box leave the settings file as it was.
class FnSelectPrinter : public QDialog {
    Q_OBJECT
public:
    // A printer chosen in the printer's set-up dialog: its name and bin; nullopt when cancelled.
    using SelectPrinter = std::function<std::optional<std::pair<QString, int>>(QWidget*)>;

    FnSelectPrinter(PrinterChoice choice, QString iniPath, MessageSink& sink,
                    QWidget* parent = nullptr);

    // Opens the dialog for `job` on the settings file and the current printer; the saved
    // choices, or nullopt when the operator did not continue.
    static std::optional<PrinterChoices> run(int job, const QString& iniPath, Language language,
                                             MessageSink& sink, QWidget* parent = nullptr);

    std::optional<PrinterChoices> choices() const { return m_choices; }
    void setSelectPrinter(SelectPrinter select) { m_selectPrinter = std::move(select); }

private:
    void show_();
    void selectPrinter();
    void continuePressed();

    PrinterChoice m_choice;
    QString m_iniPath;
    MessageSink& m_sink;
    SelectPrinter m_selectPrinter;
    std::optional<PrinterChoices> m_choices;
    QComboBox* m_formType = nullptr;
    QCheckBox* m_copies[PrinterChoice::CopyCount] = {};
    QLabel* m_printer = nullptr;
    QLabel* m_tray = nullptr;
    QLabel* m_paper = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace qb
