#pragma once
// Functions that other threads (the HTTP worker) hand to the main thread. The
// director drains the queue at the start of every frame; posting is
// thread-safe, running happens only on the thread that calls drain.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& shared();

    void post(std::function<void()> fn);
    // As post(), and `queued` rises in the same step as the function enters
    // the queue: a thread that reads it raised finds the function there at
    // its next drain (a frame that waits for an answer counted this way
    // cannot start before the answer is there to run).
    void post(std::function<void()> fn, std::atomic<std::size_t>& queued);
    // Runs what was queued before the call, in posting order; functions posted
    // while draining wait for the next drain. Returns how many ran.
    std::size_t drain();
    std::size_t pending() const;
    // Drops everything queued without running it (test resets).
    void discard();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
