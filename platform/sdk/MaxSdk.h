#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/ScriptedAdNetwork.h"
#include "platform/sdk/SdkEvent.h"

namespace sdk {

/// What the mediation SDK reports about one impression.
struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    /// In US dollars.
    double revenue = 0.0;
    std::string format;
};

struct MaxErrorInfo {
    int code = 0;
    std::string message;
};

/// Banner and MREC positions as the mediation SDK numbers them.
enum class MaxAdViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// Events of the full-screen formats; the first argument is the ad unit id.
struct MaxFullScreenEvents {
    SdkEvent<std::string, MaxAdInfo> OnAdLoadedEvent, OnAdDisplayedEvent, OnAdHiddenEvent,
        OnAdRevenuePaidEvent, OnAdReceivedRewardEvent;
    SdkEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    SdkEvent<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
};

/// Events of the banner and MREC views.
struct MaxAdViewEvents {
    SdkEvent<std::string, MaxAdInfo> OnAdLoadedEvent, OnAdRevenuePaidEvent, OnAdClickedEvent;
    SdkEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
};

/// What a banner or MREC view of the SDK is doing (for tests and the runner).
struct MaxAdViewState {
    bool created = false;
    bool visible = false;
    bool loaded = false;
    bool autoRefresh = false;
    float width = 0.0f;  // 0: the SDK's default width
    MaxAdViewPosition position = MaxAdViewPosition::BottomCenter;
    std::map<std::string, std::string> extras;
    int loads = 0;
};

/// The fake mediation SDK: start-up, privacy flags, debuggers, the tablet test, auto-refreshing
/// banner and MREC views, and interstitial, rewarded and app-open units keyed by ad unit id. Every
/// event is raised on the SDK's worker thread. Views refresh every "ad_refresh_seconds" (extra
/// parameter; 10 by default) from creation until destroyed. One shared instance serves the content
/// and the runner (Shared); tests may make their own.
class MaxSdk {
public:
    static constexpr float kDefaultRefreshSeconds = 10.0f;

    MaxSdk();
    /// Stops the worker first: its pending answers use this object.
    ~MaxSdk();
    MaxSdk(const MaxSdk&) = delete;
    MaxSdk& operator=(const MaxSdk&) = delete;

    [[nodiscard]] static std::shared_ptr<MaxSdk> Shared();
    /// Drops the process's instance (the test fixture does this between tests).
    static void ResetShared();
    [[nodiscard]] ScriptedAdNetwork& network() { return *network_; }

    // --- start-up and switches ---
    SdkEvent<> OnSdkInitializedEvent;
    /// Starts the SDK; OnSdkInitializedEvent follows on the worker (unless scripted not to start).
    void InitializeSdk();
    [[nodiscard]] bool IsInitialized() const { return network_->initialized(); }
    void SetVerboseLogging(bool value);
    void SetInvokeEventsOnMainThread(bool value);
    void SetDoNotSell(bool value);
    void SetHasUserConsent(bool value);
    void ShowMediationDebugger();
    void ShowCreativeDebugger();
    void SetCreativeDebuggerEnabled(bool value);
    /// The device is a tablet (scripted with SetTablet; false by default). Counts the questions.
    [[nodiscard]] bool IsTablet();
    void SetTablet(bool value);

    struct Switches {
        bool verboseLogging = false;
        bool invokeEventsOnMainThread = true;
        bool doNotSell = false;
        bool hasUserConsent = false;
        bool mediationDebuggerShown = false;
        bool creativeDebuggerShown = false;
        bool creativeDebuggerEnabled = false;
        int tabletQuestions = 0;
    };
    [[nodiscard]] Switches switches() const;

    // --- banner and MREC views (format Banner or Mrec) ---
    MaxAdViewEvents BannerEvents, MrecEvents;
    /// Creates the view; it starts loading at once and shows once loaded unless hidden.
    void CreateAdView(AdFormat format, const std::string& adUnitId, MaxAdViewPosition position);
    void SetAdViewWidth(AdFormat format, const std::string& adUnitId, float width);
    void SetAdViewExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                 const std::string& value);
    void StartAdViewAutoRefresh(AdFormat format, const std::string& adUnitId);
    void ShowAdView(AdFormat format, const std::string& adUnitId);
    void HideAdView(AdFormat format, const std::string& adUnitId);
    void DestroyAdView(AdFormat format, const std::string& adUnitId);
    void UpdateAdViewPosition(AdFormat format, const std::string& adUnitId, MaxAdViewPosition position);
    [[nodiscard]] MaxAdViewState AdView(AdFormat format, const std::string& adUnitId) const;
    /// The player taps the visible view (the clicked event follows on the worker).
    void ClickAdView(AdFormat format, const std::string& adUnitId);

    // --- interstitial, rewarded and app-open units ---
    MaxFullScreenEvents InterstitialEvents, RewardedEvents, AppOpenEvents;
    void LoadAd(AdFormat format, const std::string& adUnitId);
    [[nodiscard]] bool IsAdReady(AdFormat format, const std::string& adUnitId) const;
    void ShowAd(AdFormat format, const std::string& adUnitId);

private:
    struct View {
        MaxAdViewState state;
        int generation = 0;
        bool answered = false;
    };
    MaxFullScreenEvents& FullScreen(AdFormat format);
    MaxAdViewEvents& ViewEvents(AdFormat format) {
        return format == AdFormat::Mrec ? MrecEvents : BannerEvents;
    }
    void LoadView(AdFormat format, const std::string& adUnitId, int generation);
    MaxAdInfo Info(AdFormat format, const std::string& adUnitId) const;

    std::unique_ptr<ScriptedAdNetwork> network_;
    mutable std::mutex mutex_;
    Switches switches_;
    bool tablet_ = false;
    std::map<std::pair<int, std::string>, View> views_;
};

}  // namespace sdk
