#pragma once

#include <QObject>

#include <cstdint>

namespace qb {

// Tells the open windows that a payer's counters moved on file, whichever window or job wrote
// them, so that a payer browse shows the new counts at once. Safe from any thread: a receiver on
// another thread gets the signal queued.
class PayerChanges : public QObject {
    Q_OBJECT
public:
    static PayerChanges& instance();
    // Called after the commit that moved the counters of `payer`.
    static void countersMoved(std::int32_t payer);

signals:
    void countersChanged(qint32 payer);

private:
    PayerChanges() = default;
};

} // namespace qb
