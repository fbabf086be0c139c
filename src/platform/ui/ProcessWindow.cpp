/*
 * Shows a running job's progress and then either closes or stays with its results or error. The
 * runner's signals drive showProgress and finish, while cancelRequested goes back to it. m_running
 * starts true and is cleared once, in finish; until then Esc and closing only ask the job to stop,
 * and it is finish that ends the wait.
 */
#include "platform/ui/ProcessWindow.h"

#include "platform/job/JobRunner.h"
#include "platform/ui/Controls.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb {

ProcessWindow::ProcessWindow(QString procedure, QString helpTopic, const WindowText& caption,
                             QWidget* parent)
    : Window(std::move(procedure), std::move(helpTopic), parent),
      m_texts{WindowText{"", caption.english, caption.french},
              WindowText{"PROGRESS_CANCEL", u"Cancel", u"Annuler"},
              WindowText{"PROGRESS_CLOSE", u"Close", u"&Fermer"}},
      m_bar(new QProgressBar(this)), m_userText(namedLabel(this, "PROGRESS_USERSTRING")),
      m_percentText(namedLabel(this, "PROGRESS_PCTTEXT")),
      m_results(namedLabel(this, "PROGRESS_RESULTS")), m_cancel(new QPushButton(this)),
      m_close(new QPushButton(this))
{
    m_bar->setObjectName(QStringLiteral("PROGRESS_THERMOMETER"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_cancel->setObjectName(QStringLiteral("PROGRESS_CANCEL"));
    // Enter means Cancel while the part runs; showEnd hands the default over to Close.
    m_cancel->setDefault(true);
    m_close->setObjectName(QStringLiteral("PROGRESS_CLOSE"));
    m_close->hide();
    m_results->hide();
    m_results->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_results->setWordWrap(true);
    m_percentText->setAlignment(Qt::AlignCenter);
    m_userText->setAlignment(Qt::AlignCenter);
    // The button emits the signal without setting m_goWhenStopped, unlike Esc or closing the
    // window, so a part that fails after this click still shows its error.
    connect(m_cancel, &QPushButton::clicked, this, &ProcessWindow::cancelRequested);
    connect(m_close, &QPushButton::clicked, this, &Window::closeWindow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_userText);
    layout->addWidget(m_bar);
    layout->addWidget(m_percentText);
    layout->addWidget(m_results);
    layout->addLayout(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 45);
    // Its size is its content's: the results it shows at the end make it grow.
    setSizable(false);
}

// Connect before the part can end: finish is what clears m_running, and a finished signal emitted
// earlier would leave the window waiting.
void ProcessWindow::follow(JobRunner& runner)
{
    connect(&runner, &JobRunner::progressed, this, &ProcessWindow::showProgress);
    connect(&runner, &JobRunner::finished, this, &ProcessWindow::finish);
    connect(this, &ProcessWindow::cancelRequested, &runner, &JobRunner::cancel);
}

// m_percent starts at -1, so this first 0 differs from it and the percentage text gets written.
void ProcessWindow::opened()
{
    m_userText->clear();
    showPercent(0);
}

void ProcessWindow::showPercent(int percent)
{
    // Redrawn only when the whole percent changes.
    if (percent == m_percent)
        return;
    m_percent = percent;
    m_bar->setValue(percent);
    m_percentText->setText(language() == Language::French
                               ? QStringLiteral("%1% complété").arg(percent)
                               : QStringLiteral("%1% Completed").arg(percent));
}

void ProcessWindow::showProgress(const JobProgress& progress)
{
    // A report arriving after the end must not overwrite the final text and bar.
    if (!m_running)
        return;
    if (m_userText->text() != progress.text)
        m_userText->setText(progress.text);
    showPercent(progress.percent());
}

void ProcessWindow::finish(const JobOutcome& outcome)
{
    // Only the first outcome counts; a later one would replace what the user is reading.
    if (!m_running)
        return;
    // Cleared before any closeWindow below, because closeEvent refuses to close while it is true.
    m_running = false;
    const bool french = language() == Language::French;
    // A failure after Esc or a close request skips this block and closes the window below, without
    // showing the error.
    if (outcome.status == JobStatus::Failed && !m_goWhenStopped) {
        // It stays, saying so, where the bar stopped: a failed job is never seen to vanish.
        QStringList lines;
        // The message comes first, then the results; the general sentence appears only when both
        // are empty.
        if (!outcome.message.isEmpty())
            lines << outcome.message;
        lines << outcome.results;
        if (lines.isEmpty())
            lines << (french ? QStringLiteral("Le traitement n'a pas été terminé.")
                             : QStringLiteral("The job did not complete."));
        m_percentText->setText(french ? QStringLiteral("Arrêté sur une erreur")
                                      : QStringLiteral("Stopped on an error"));
        showEnd(lines);
        return;
    }
    // Only a completed part with results gets past this point; a cancelled one, or a completed one
    // with nothing to show, closes the window.
    if (outcome.status != JobStatus::Completed || outcome.results.isEmpty()) {
        closeWindow();
        return;
    }
    // The results stay for the user to read.
    m_percent = 100;
    // Set directly, since showPercent would return early if the last report was already 100, and
    // its wording differs from the final text.
    m_bar->setValue(100);
    m_percentText->setText(french ? QStringLiteral("Fini") : QStringLiteral("100% Complete"));
    showEnd(outcome.results);
}

void ProcessWindow::showEnd(const QStringList& lines)
{
    m_results->setText(lines.join(u'\n'));
    m_results->show();
    m_cancel->hide();
    m_close->show();
    // Cancel, the default until now, is hidden, so Close takes both the default and the focus and
    // the keyboard alone can dismiss the window.
    m_close->setDefault(true);
    m_close->setFocus();
    // The window grows to show the results whole, in the frame or on its own.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->adjustSize();
    else
        adjustSize();
}

void ProcessWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc is handled wholly here and accepted, so the base class does not see it: it asks a
    // running part to stop and closes a window whose part has ended.
    if (event->key() == Qt::Key_Escape) {
        if (m_running)
            requestGoing();
        else
            closeWindow();
        event->accept();
        return;
    }
    Window::keyPressEvent(event);
}

void ProcessWindow::requestGoing()
{
    // Set before the signal: a runner that stops during the emit can call finish at once, and
    // finish reads this flag.
    m_goWhenStopped = true;
    emit cancelRequested();
}

void ProcessWindow::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        // Closing is Cancel; the window goes when the part has stopped.
        requestGoing();
        // Ignoring the event keeps the window alive to receive the outcome; the base class handles
        // a close only once the part has ended.
        event->ignore();
        return;
    }
    Window::closeEvent(event);
}

} // namespace qb
