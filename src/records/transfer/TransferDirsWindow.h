#pragma once

#include "platform/ui/Request.h"
#include "platform/ui/ShowMessage.h"
#include "platform/ui/Window.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qb {

// What the two transfer dialogs share: a From and a To directory, each with "..." to choose it,
// Continue and Cancel. It opens as a modal window over its owner (the frame), and tells
// `onContinue` when Continue was accepted; Cancel, Esc and the close box leave it without.
class TransferDirsWindow : public Window {
    Q_OBJECT
public:
    // Replaceable for tests: the directory chooser (given the directory shown, answering the
    // chosen one or empty) and the creation of a missing To directory (CreateNewDir: answering
    // the created directory, or anything else when the user gave up).
    std::function<QString(const QString&)> chooseDirectory;
    std::function<QString(const QString&)> createDirectory;
    std::function<void()> onContinue;

    // Opens it modal over `owner` (modal to the whole program without one).
    void openModal(QWidget* owner);

    // The buttons. continueTransfer() returns true when the window closed.
    void chooseFrom();
    void chooseTo();
    bool continueTransfer();
    void cancel();
    Response response() const { return m_response; }

    QLineEdit* fromEntry() const { return m_from; }
    QLineEdit* toEntry() const { return m_to; }

protected:
    // `toChosen`: the To directory has its own "..."; otherwise it is shown, not changed.
    TransferDirsWindow(QString procedure, QString helpTopic, bool toChosen,
                       QWidget* parent = nullptr);

    // The decisions of Continue, each refusal with its message and the focus where to correct.
    virtual bool accepted() = 0;
    std::span<const WindowText> baseTexts() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Where the dialog's own controls go, between the directories and the buttons.
    QVBoxLayout* extras() const { return m_extras; }
    // The typed directories as absolute paths with one trailing separator.
    QString fromDirectory() const;
    QString toDirectory() const;
    // "No Data Available" unless `payerFile` is there with data; the focus goes to From's "...".
    bool fromHasData(const QString& payerFile);
    // The To directory, canonical, when it can be written: a missing one is offered for
    // creation, one that cannot be written is refused. Empty when refused.
    QString usableTo();
    QPushButton* fromButton() const { return m_fromButton; }
    QPushButton* toButton() const { return m_toButton; }

private:
    void choose(QLineEdit* entry);

    QLineEdit* m_from;
    QLineEdit* m_to;
    QPushButton* m_fromButton;
    QPushButton* m_toButton;
    QVBoxLayout* m_extras;
    bool m_toChosen;
    Response m_response = Response::None;
};

} // namespace qb
