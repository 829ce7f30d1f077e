/*
 * Threads meet at one mutex-guarded vector, and the lock is held only to append, count or swap, so
 * no queued function runs under it.
 */
#include "engine/base/MainThreadQueue.h"

#include "engine/base/ResetRegistry.h"

namespace engine {

MainThreadQueue& MainThreadQueue::shared() {
    static MainThreadQueue* queue = [] {
        auto* q = new MainThreadQueue();  // never destroyed: workers may post during exit
        registerStateReset("engine.MainThreadQueue", [q] { q->discard(); });
        return q;
    }();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThreadQueue::post(std::function<void()> fn, std::atomic<std::size_t>& queued) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
    ++queued;
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Leaves queue_ empty for new posts; running the batch after the unlock lets a function
        // call post() without deadlocking.
        running.swap(queue_);
    }
    for (auto& fn : running) fn();
    return running.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void MainThreadQueue::discard() {
    // Declared before the lock, so destroyed after its release: destructors of captured objects
    // may themselves post.
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(queue_);
}

}  // namespace engine
