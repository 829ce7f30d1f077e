/*
 * Runs posted jobs from one mutex-guarded queue, on threads started as a backlog forms. Jobs start
 * in posting order but may finish in another. A separate atomic count lets callers poll for
 * completion without taking the lock.
 */
#include "engine/base/Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace workers {

namespace {

class Pool {
public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void post(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++pending_;
            jobs_.push_back(std::move(job));
            // Threads start with the first jobs; a few are enough, the frame keeps the rest.
            const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
            // Counts queued jobs, not running ones: with one thread busy, a single waiting job
            // starts no second thread, but two waiting do. An unknown core count (0) is raised to
            // 2, giving one thread.
            if (threads_.size() < std::min<std::size_t>(4, cores - 1) && threads_.size() < jobs_.size())
                threads_.emplace_back([this] { run(); });
        }
        wake_.notify_one();
    }

    std::size_t pending() const { return pending_.load(std::memory_order_acquire); }

private:
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // Reached with an empty queue only when stopping, so jobs already queued still run
                // before the destructor's join returns.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
            // Destroys the job's captures before the count drops, so pending() at 0 means they are
            // gone too.
            job = nullptr;
            pending_.fetch_sub(1, std::memory_order_acq_rel);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::atomic<std::size_t> pending_{0};
    bool stopping_ = false;
};

Pool& pool() {
    static Pool instance;
    return instance;
}

}  // namespace

void post(std::function<void()> job) { pool().post(std::move(job)); }

std::size_t pending() { return pool().pending(); }

}  // namespace workers
}  // namespace engine
