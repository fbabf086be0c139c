#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qb {

// How a job splits its work: on how many threads, in pieces of how many records. Zero takes the
// job's own choice (a thread a core).
struct WorkSplit {
    int threads = 0;
    int piece = 0;

    int threadsOr(int n) const { return threads > 0 ? threads : n; }
    int pieceOr(int n) const { return piece > 0 ? piece : n; }
};

// Runs the pieces of a long job on a few worker threads and hands their results back in the
// order the pieces were given, so that the caller writes them out in order as if it had made
// them itself. Each worker thread has a context of its own (a connection, a writer), made on that
// thread at its first piece. The caller keeps the number of pieces in hand bounded by taking the
// oldest result before giving more (see pending()). An exception of a piece is thrown again by
// take(). Destruction waits for the pieces running and drops those not started.
template <class Context, class Result> class OrderedWork {
public:
    using Piece = std::function<Result(Context&)>;
    using MakeContext = std::function<std::unique_ptr<Context>()>;

    OrderedWork(int threads, MakeContext makeContext) : m_make(std::move(makeContext))
    {
        const int n = threads < 1 ? 1 : threads;
        for (int i = 0; i < n; ++i)
            m_threads.emplace_back([this] { work(); });
    }
    ~OrderedWork()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // A worker thread for each core, from one to eight: beyond eight the job's own thread, which
    // reads and writes in order, is the bound, and each worker holds its pieces in memory.
    static int threadsForCores()
    {
        const unsigned n = std::thread::hardware_concurrency();
        return n == 0 ? 1 : static_cast<int>(std::min(n, 8u));
    }

    int threads() const { return static_cast<int>(m_threads.size()); }
    void give(Piece piece)
    {
        std::packaged_task<Result(Context&)> task(std::move(piece));
        m_results.push_back(task.get_future());
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(task));
        }
        m_wake.notify_one();
    }
    // The pieces given whose results are not taken yet.
    int pending() const { return static_cast<int>(m_results.size()); }
    // The result of the oldest piece not taken, waiting for it; pending() must be above 0.
    Result take()
    {
        std::future<Result> f = std::move(m_results.front());
        m_results.pop_front();
        return f.get();
    }

private:
    void work()
    {
        std::unique_ptr<Context> context;
        for (;;) {
            std::packaged_task<Result(Context&)> task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_stopping)
                    return;
                task = std::move(m_queue.front());
                m_queue.pop_front();
            }
            if (!context)
                context = m_make();
            task(*context);
        }
    }

    MakeContext m_make;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::deque<std::packaged_task<Result(Context&)>> m_queue;
    std::deque<std::future<Result>> m_results; // the caller's only
    std::vector<std::thread> m_threads;
};

} // namespace qb
