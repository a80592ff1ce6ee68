#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

/// A multicast event of a fake SDK: handlers are added and removed from any thread, and raising it
/// (on the SDK's thread) runs a copy of the handlers taken under the lock, in the order added.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds `handler`; the returned id removes it.
    int Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    /// Removes the handler `id` (nothing when it is gone already).
    void Remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    [[nodiscard]] int Count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(handlers_.size());
    }
    /// Runs every handler with `args`; a handler added or removed meanwhile counts from the next raise.
    void Raise(const Args&... args) const {
        std::vector<std::pair<int, Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (auto& [id, handler] : snapshot) {
            if (handler)
                handler(args...);
        }
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace sdk
