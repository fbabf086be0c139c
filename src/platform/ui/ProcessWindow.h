#pragma once

#include "platform/job/JobOutcome.h"
#include "platform/job/JobProgress.h"
#include "platform/ui/Window.h"

#include <array>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qb {

class JobRunner;

// "Progress...": the window of a job's worker part, with the job's caption, a bar, the
// percentage, a text of the job's and Cancel. It closes when the part ends, or, when a completed
// part leaves results, shows them with Close. A failed part leaves it open, saying that it stopped
// on an error, with the part's message and results, and Close, unless the user closed it. Closing
// it or Esc while the part runs is Cancel: the window goes when the part has stopped.
class ProcessWindow : public Window {
    Q_OBJECT
public:
    static constexpr WindowText ProcessingRecords{"", u"Processing Records",
                                                  u"Traitement des enregistrements"};

    // `caption` is a text of the window's caption (an empty object name).
    ProcessWindow(QString procedure, QString helpTopic, const WindowText& caption,
                  QWidget* parent = nullptr);

    // Shows the runner's running part and cancels it.
    void follow(JobRunner& runner);

    void showProgress(const JobProgress& progress);
    void finish(const JobOutcome& outcome);
    bool isRunning() const { return m_running; }

signals:
    void cancelRequested();

protected:
    std::span<const WindowText> texts() const override { return m_texts; }
    void opened() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPercent(int percent);
    // The lines the part ended with, and Close.
    void showEnd(const QStringList& lines);
    // Cancel, and the window goes when the part has stopped, however it ended.
    void requestGoing();

    std::array<WindowText, 3> m_texts;
    QProgressBar* m_bar;
    QLabel* m_userText;
    QLabel* m_percentText;
    QLabel* m_results;
    QPushButton* m_cancel;
    QPushButton* m_close;
    bool m_running = true;
    bool m_goWhenStopped = false; // closed or Esc while the part ran
    int m_percent = -1;
};

} // namespace qb
