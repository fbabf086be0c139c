#pragma once

#include <atomic>

namespace qb {

// The Cancel of a running job: set on the GUI thread, read by the worker between records.
class CancelToken {
public:
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

private:
    std::atomic<bool> m_cancelled{false};
};

} // namespace qb
