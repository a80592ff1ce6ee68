/*
 * Keeps the policy and log flags as integer preferences and maps ad formats to sample ad units. A
 * flag is on only when its stored value is exactly 1, so a missing key reads as off. Both setters
 * save at once instead of leaving the write for later.
 */
#include "services/AdConstants.h"

#include "platform/os/SystemServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/MobileToast.h"

namespace game {

bool AdConstants::InternetAvailable() {
    return os::SystemServices::IsInternetReachable();
}

bool AdConstants::UseLogs() {
    return engine::PlayerPrefs::GetInt(kUseLogsKey, 0) == 1;
}

bool AdConstants::PolicyAccepted() {
    return engine::PlayerPrefs::GetInt(kPrivacyPolicyKey, 0) == 1;
}

void AdConstants::AcceptPolicy() {
    engine::PlayerPrefs::SetInt(kPrivacyPolicyKey, 1);
    engine::PlayerPrefs::Save();
}

void AdConstants::EnableLogs() {
    MobileToast::Show("Logs Enabled", false);
    engine::PlayerPrefs::SetInt(kUseLogsKey, 1);
    engine::PlayerPrefs::Save();
}

std::optional<std::string> AdConstants::GetAdmobTestID(AnalyticsManager::AdFormatX format) {
    using F = AnalyticsManager::AdFormatX;
    // Every case returns, so the line after the switch is reached only by a value that no case
    // lists.
    switch (format) {
        // Banner and MRec share one unit, while CollapsibleBanner has its own.
        case F::Banner:
        case F::MRec:
            return "ca-app-pub-3940256099942544/6300978111";
        case F::Interstitial:
            return "ca-app-pub-3940256099942544/1033173712";
        case F::Rewarded:
            return "ca-app-pub-3940256099942544/5224354917";
        case F::AppOpen: {
            // Without a facade its own default (on) applies.
            bool useAdmobAppopen = AdsManager::Instance ? AdsManager::Instance->UseAdmobAppopen : true;
            // The one listed format that can yield no unit, so callers must test the result before
            // using it.
            if (!useAdmobAppopen)
                return std::nullopt;
            return "ca-app-pub-3940256099942544/9257395921";
        }
        case F::NativeAd:
            return "ca-app-pub-3940256099942544/2247696110";
        case F::CollapsibleBanner:
            return "ca-app-pub-3940256099942544/2014213617";
    }
    return std::nullopt;
}

}  // namespace game
