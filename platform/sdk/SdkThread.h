#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

/// The callback thread of a fake SDK: tasks run one at a time, in the order posted, on a thread
/// that is never the caller's. Safe from any thread. The destructor runs what is queued, then joins.
class SdkThread {
public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    /// Queues `task` for the SDK's thread.
    void Post(std::function<void()> task);
    /// Blocks until everything posted so far (and whatever it posted) has run. Not from the SDK's thread.
    void WaitIdle();
    [[nodiscard]] std::thread::id id() const { return worker_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace sdk
