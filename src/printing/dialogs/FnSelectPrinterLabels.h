#pragma once

#include "platform/MessageSink.h"
#include "printing/dialogs/LabelChoice.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace qb {

// The dialog of the label jobs: label sheet, what to label, extra and skipped labels, printer
// and tray. On Continue the choices are saved in section "Labels" and returned; Cancel, Escape
// or the close box leave the settings file as it was.
class FnSelectPrinterLabels : public QDialog {
    Q_OBJECT
public:
    using SelectPrinter = std::function<std::optional<std::pair<QString, int>>(QWidget*)>;

    FnSelectPrinterLabels(LabelChoice choice, QString iniPath, MessageSink& sink,
                          QWidget* parent = nullptr);

    static std::optional<LabelChoices> run(int job, const QString& iniPath, Language language,
                                           MessageSink& sink, QWidget* parent = nullptr);

    std::optional<LabelChoices> choices() const { return m_saved; }
    void setSelectPrinter(SelectPrinter select) { m_selectPrinter = std::move(select); }

private:
    void showPrinter();
    void continuePressed();

    LabelChoice m_choice;
    QString m_iniPath;
    MessageSink& m_sink;
    SelectPrinter m_selectPrinter;
    std::optional<LabelChoices> m_saved;
    QComboBox* m_formType = nullptr;
    QCheckBox* m_onFile = nullptr;
    QCheckBox* m_t5 = nullptr;
    QCheckBox* m_r3 = nullptr;
    QSpinBox* m_extra = nullptr;
    QSpinBox* m_skip = nullptr;
    QLabel* m_printer = nullptr;
    QLabel* m_tray = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace qb
