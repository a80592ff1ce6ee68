/*
 * Brings up analytics and remote configuration after an asynchronous dependency check, and
 * publishes the result in hasInitialized. The check's callback only forwards the status through
 * ThreadDispatcher, so the start-up steps and the caller's callback run on the main thread.
 */
#include "services/FirebaseInitializer.h"

#include <utility>

#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdConstants.h"
#include "services/DebugAds.h"
#include "services/FirebaseAnalytics.h"
#include "services/FirebaseRemote.h"
#include "services/ThreadDispatcher.h"

namespace game {

void FirebaseInitializer::Initialize(std::function<void()> onInitialized) {
    sdk::ScriptedAnalytics::SetLogLevel(AdConstants::UseLogs() ? sdk::LogLevel::Info : sdk::LogLevel::Error);
    DebugAds::Log(DebugTag::Firebase, "Initializing...");
    hasInitialized.store(false);
    sdk::ScriptedAnalytics::CheckAndFixDependenciesAsync(
        [onInitialized = std::move(onInitialized)](sdk::DependencyStatus status) mutable {
            ThreadDispatcher::Enqueue([status, onInitialized = std::move(onInitialized)] {
                if (status == sdk::DependencyStatus::Available) {
                    DebugAds::Log(DebugTag::Firebase, "Successfully initialized");
                    FirebaseAnalytics::InitAnalytics();
                    FirebaseRemote::InitRemoteConfig();
                    sdk::ScriptedAnalytics::SetAnalyticsCollectionEnabled(true);
                    // Set after both services were started, because other code takes it as leave
                    // to call them. The remote fetch may still be running at this point.
                    hasInitialized.store(true);
                }
                // Outside the status test, so the caller's start-up continues after a failure too;
                // it must read hasInitialized to tell the cases apart.
                if (onInitialized)
                    onInitialized();
            });
        });
}

}  // namespace game
