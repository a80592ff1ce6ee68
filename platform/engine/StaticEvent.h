#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A multicast list of callbacks without arguments, like the game's static events. Raising
/// runs a snapshot of the subscribers in subscription order, so handlers may subscribe or
/// unsubscribe during the raise (a handler removed mid-raise still runs this time).
/// Subscriptions are keyed by an owner pointer so a component can remove its own.
/// Events declared as statics of game classes are cleared by Runtime::Reset.
class StaticEvent {
public:
    StaticEvent();
    ~StaticEvent();
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

    /// Adds a handler for `owner` (owner may be null for anonymous handlers).
    void Subscribe(const void* owner, std::function<void()> handler) {
        handlers_.push_back({owner, std::move(handler), nextId_++});
    }
    /// Removes every handler `owner` added.
    void Unsubscribe(const void* owner) {
        std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Raise() const {
        auto snapshot = handlers_;
        for (auto& entry : snapshot)
            entry.handler();
    }
    void Clear() { handlers_.clear(); }
    [[nodiscard]] int count() const { return static_cast<int>(handlers_.size()); }
    [[nodiscard]] bool HasSubscriber(const void* owner) const {
        return std::any_of(handlers_.begin(), handlers_.end(),
                           [owner](const Entry& e) { return e.owner == owner; });
    }

private:
    struct Entry {
        const void* owner;
        std::function<void()> handler;
        std::uint64_t id;
    };
    std::vector<Entry> handlers_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
