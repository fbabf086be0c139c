#pragma once

#include "platform/job/JobRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <optional>

namespace qb::test {

// Runs the event loop until the runner's part ends, then deletes the windows that closed. Gives
// up after `timeoutMs` (no outcome) instead of hanging the test.
inline std::optional<JobOutcome> waitForPart(JobRunner& runner, int timeoutMs = 30000)
{
    std::optional<JobOutcome> outcome;
    QEventLoop loop;
    const auto ended =
        QObject::connect(&runner, &JobRunner::finished, &loop, [&](const JobOutcome& o) {
            outcome = o;
            loop.quit();
        });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(ended);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return outcome;
}

} // namespace qb::test
