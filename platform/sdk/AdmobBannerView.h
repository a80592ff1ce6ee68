#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/AdmobSdk.h"

namespace sdk {

/// A banner (or MREC) view of the fake AdMob SDK. Created hidden-until-loaded at a position; a
/// load shows it unless hidden, and the view reloads by itself every kRefreshSeconds (also after a
/// failed load) until destroyed. A request with the extra "collapsible" is served collapsible when
/// the unit's script says so: it opens expanded, and the player's Collapse raises the closed event.
/// Events run on the SDK's worker; set them before LoadAd.
class AdmobBannerView {
public:
    static constexpr float kRefreshSeconds = 60.0f;

    AdmobBannerView(std::shared_ptr<AdmobSdk> sdk, std::string adUnitId, AdmobAdSize size,
                    AdmobPosition position);
    ~AdmobBannerView();
    AdmobBannerView(const AdmobBannerView&) = delete;
    AdmobBannerView& operator=(const AdmobBannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Stops refreshing and raises nothing more.
    void Destroy();
    void SetPosition(AdmobPosition position);
    /// The last load was served as a collapsible banner.
    [[nodiscard]] bool IsCollapsible() const;

    // --- observation and player actions ---
    [[nodiscard]] bool visible() const;
    [[nodiscard]] bool loaded() const;
    [[nodiscard]] bool expanded() const;
    [[nodiscard]] bool destroyed() const;
    [[nodiscard]] AdmobPosition position() const;
    [[nodiscard]] AdmobAdSize size() const { return size_; }
    [[nodiscard]] const std::string& adUnitId() const { return unit_; }
    /// The player taps the banner (the clicked event follows on the worker).
    void Click();
    /// The player collapses the expanded collapsible banner (the closed event follows).
    void Collapse();

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const LoadResult&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdClicked;
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdFullScreenContentClosed;

private:
    struct State;

    std::shared_ptr<AdmobSdk> sdk_;
    const std::string unit_;
    const AdmobAdSize size_;
    std::shared_ptr<State> state_;
};

}  // namespace sdk
