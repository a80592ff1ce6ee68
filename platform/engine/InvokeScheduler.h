#pragma once

// Internal to platform/engine: delayed calls by name (MonoBehaviour::Invoke and friends).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MonoBehaviour;

/// Delayed and repeating calls of registered methods, in game time. A call is never run in the
/// frame it was scheduled in; due calls run in order of their due time, then of scheduling.
/// Main thread only.
class InvokeScheduler {
public:
    /// Calls `method` on `target` at game time `due`, then every `period` seconds if it is above 0.
    void Add(MonoBehaviour* target, std::string method, double due, float period, int frame);
    /// Cancels every call of `target`.
    void Cancel(const MonoBehaviour* target);
    /// Cancels the calls of `method` on `target`.
    void Cancel(const MonoBehaviour* target, std::string_view method);
    [[nodiscard]] bool IsInvoking(const MonoBehaviour* target) const;
    [[nodiscard]] bool IsInvoking(const MonoBehaviour* target, std::string_view method) const;
    /// Runs the calls due at game time `now` in frame `frame`; an unknown method logs an error.
    void RunPass(double now, int frame);
    /// Drops every pending call.
    void Reset() { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t id;
        MonoBehaviour* target;
        std::string method;
        double due;
        float period;  // <= 0: once
        int createdFrame;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
