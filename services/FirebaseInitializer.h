#pragma once

#include <atomic>
#include <functional>

#include "platform/engine/Runtime.h"

namespace game {

/// Starts the analytics and remote-configuration service for the monetization layer.
class FirebaseInitializer {
public:
    /// The service reported that it can run and analytics and remote configuration were started.
    /// Read from the ad networks' reporting threads too.
    static inline std::atomic<bool> hasInitialized{false};

    /// Checks and starts the service, then calls `onInitialized` exactly once on the main thread,
    /// whether or not the service could start.
    static void Initialize(std::function<void()> onInitialized);

private:
    static inline engine::ResetHook resetStatics{[] { hasInitialized.store(false); }};
};

}  // namespace game
