#pragma once

#include <functional>

namespace game {

/// Polls the device's internet reachability every 2 seconds of unscaled time and reports changes.
/// Main thread only.
class QV_CheckInternet {
public:
    using StatusChanged = std::function<void(bool)>;

    /// Called by the frame pump each frame.
    void CheckInternet();
    /// Replaces the status-change callback (empty = none).
    void SetCallback(StatusChanged onStatusChange) { statusChanged = std::move(onStatusChange); }
    /// The last reported reachability (online at start).
    [[nodiscard]] bool Status() const { return status; }

private:
    StatusChanged statusChanged;
    float timer = -1.0f;
    bool status = true;
};

}  // namespace game
