/*
 * Runs posted tasks one at a time on a single worker thread. Post queues under the mutex and wakes
 * Run, which takes tasks from the front and signals WaitIdle once the queue is empty. Destruction
 * sets a flag that Run obeys only when nothing is left to run.
 */
#include "platform/sdk/SdkThread.h"

#include <utility>

#include "platform/engine/Debug.h"

namespace sdk {

SdkThread::SdkThread() : worker_([this] { Run(); }) {}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SdkThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void SdkThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    // The running task has already left the queue, so an empty queue alone does not mean idle.
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void SdkThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        // Unlocked while the task runs, so the task itself can call Post without deadlocking.
        lock.unlock();
        try {
            if (task)
                task();
        } catch (...) {
            // A throwing callback must not take the SDK's thread down with it.
            engine::Debug::LogError("SDK callback threw an exception");
        }
        lock.lock();
        running_ = false;
        if (tasks_.empty())
            idle_.notify_all();
    }
}

}  // namespace sdk
