/*
 * Runs a banner that keeps reloading itself. LoadAd copies the request and the event handlers into
 * a shared State and starts a load; State::Load asks the network, and Answer stores the result,
 * raises the events and schedules the next load. One mutex guards the changing state, and handlers
 * run with it released. Callbacks given to the network hold the State weakly, and a generation
 * number tells them whether they still belong to the current LoadAd.
 */
#include "platform/sdk/AdmobBannerView.h"

#include <utility>

namespace sdk {

// Shared with the view's pending answers, which may outlive the view. Only a plain pointer to the
// network: its answers run while it lives, and nothing on its worker may own it.
struct AdmobBannerView::State {
    ScriptedAdNetwork* network = nullptr;
    std::string unit;
    AdFormat format = AdFormat::Banner;
    std::mutex mutex;
    AdmobPosition position = AdmobPosition::Bottom;
    bool hidden = false;
    bool loaded = false;
    bool collapsible = false;
    bool expanded = false;
    bool destroyed = false;
    bool answered = false;  // the first answer of the view was logged
    int generation = 0;     // a new LoadAd or Destroy stops the older refresh chain
    int loads = 0;
    AdRequest request;
    std::function<void()> loadedHandler, clickedHandler, closedHandler;
    std::function<void(const LoadResult&)> failedHandler;
    std::function<void(const AdValue&)> paidHandler;

    static void Load(const std::shared_ptr<State>& s, int generation) {
        {
            std::lock_guard lock(s->mutex);
            // Ends a superseded chain: after a second LoadAd raises the generation from 1 to 2, a
            // refresh still waiting with 1 returns here and schedules nothing more.
            if (s->destroyed || generation != s->generation)
                return;
            ++s->loads;
        }
        std::weak_ptr<State> weak = s;
        // Called with the mutex released because Answer locks the same one. Format and unit can be
        // read without it, as they are set only in the view's constructor.
        s->network->Load(s->format, s->unit, [weak, generation](const LoadResult& result) {
            if (auto st = weak.lock())
                st->Answer(st, generation, result);
        });
    }

    void Answer(const std::shared_ptr<State>& self, int gen, const LoadResult& result) {
        std::function<void()> onLoaded;
        std::function<void(const LoadResult&)> onFailed;
        std::function<void(const AdValue&)> onPaid;
        bool logIt = false;
        {
            std::lock_guard lock(mutex);
            // A stale answer raises no event and posts no refresh, so at most one chain goes on.
            if (destroyed || gen != generation)
                return;
            logIt = !answered;
            answered = true;
            // A failed load leaves the loaded and collapsible flags alone, so a banner from an
            // earlier load stays visible.
            if (result.ok) {
                // The previous value decides whether this ad opens expanded: false then true
                // expands it, true then true folds it. A plain ad in between sets it back to
                // false, so the next collapsible one expands again.
                const bool wasCollapsible = collapsible;
                loaded = true;
                collapsible =
                    !request.Extra("collapsible").empty() && network->Script(format, unit).collapsible;
                // Only the first collapsible ad of a request opens expanded; refreshes come folded.
                expanded = collapsible && !wasCollapsible;
                // Copied under the lock and called after it, so a handler may call Hide, LoadAd or
                // Destroy, which lock this non-recursive mutex.
                onLoaded = loadedHandler;
                onPaid = paidHandler;
            } else {
                onFailed = failedHandler;
            }
        }
        if (logIt) {
            network->Log(
                std::string(FormatName(format)) + " " + unit +
                (result.ok ? " loaded" : " failed to load (code " + std::to_string(result.errorCode) + ")"));
        }
        if (result.ok) {
            if (onLoaded)
                onLoaded();
            if (onPaid) {
                auto [micros, currency] = network->Revenue();
                onPaid(AdValue{micros, currency});
            }
        } else if (onFailed) {
            onFailed(result);
        }
        // Reached after success and failure alike. If a handler has just called LoadAd or Destroy,
        // this generation is already old and the delayed Load does nothing.
        std::weak_ptr<State> weak = self;
        network->PostAfter(kRefreshSeconds, [weak, gen] {
            if (auto st = weak.lock())
                Load(st, gen);
        });
    }
};

AdmobBannerView::AdmobBannerView(std::shared_ptr<AdmobSdk> sdk, std::string adUnitId, AdmobAdSize size,
                                 AdmobPosition position)
    : sdk_(std::move(sdk)), unit_(std::move(adUnitId)), size_(size), state_(std::make_shared<State>()) {
    state_->network = &sdk_->network();
    state_->unit = unit_;
    // Exactly 300 x 250 counts as an MREC; any other size, such as 320 x 50, is loaded as a
    // banner.
    state_->format = (size.width == 300 && size.height == 250) ? AdFormat::Mrec : AdFormat::Banner;
    state_->position = position;
}

AdmobBannerView::~AdmobBannerView() {
    Destroy();
}

void AdmobBannerView::LoadAd(const AdRequest& request) {
    int generation = 0;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->destroyed)
            return;
        generation = ++state_->generation;
        state_->request = request;
        // Cleared so that the first collapsible answer to this request opens expanded. The loaded
        // flag is kept, so an earlier banner stays visible while the new load is pending.
        state_->collapsible = false;
        state_->expanded = false;
        // Handlers assigned to the view after this point take effect only at the next LoadAd.
        state_->loadedHandler = OnBannerAdLoaded;
        state_->failedHandler = OnBannerAdLoadFailed;
        state_->clickedHandler = OnAdClicked;
        state_->paidHandler = OnAdPaid;
        state_->closedHandler = OnAdFullScreenContentClosed;
    }
    sdk_->RecordRequest(state_->format, request);
    State::Load(state_, generation);
}

void AdmobBannerView::Show() {
    std::lock_guard lock(state_->mutex);
    state_->hidden = false;
}

void AdmobBannerView::Hide() {
    std::lock_guard lock(state_->mutex);
    // Only the flag changes; the refresh chain keeps loading while the banner is hidden.
    state_->hidden = true;
}

void AdmobBannerView::Destroy() {
    std::lock_guard lock(state_->mutex);
    state_->destroyed = true;
    state_->expanded = false;
    // Makes pending answers and refreshes stale. Calling Destroy again is harmless, which the
    // destructor relies on after an explicit call.
    ++state_->generation;
}

void AdmobBannerView::SetPosition(AdmobPosition position) {
    std::lock_guard lock(state_->mutex);
    state_->position = position;
}

bool AdmobBannerView::IsCollapsible() const {
    std::lock_guard lock(state_->mutex);
    return state_->collapsible;
}

bool AdmobBannerView::visible() const {
    std::lock_guard lock(state_->mutex);
    return state_->loaded && !state_->hidden && !state_->destroyed;
}

bool AdmobBannerView::loaded() const {
    std::lock_guard lock(state_->mutex);
    return state_->loaded;
}

bool AdmobBannerView::expanded() const {
    std::lock_guard lock(state_->mutex);
    return state_->expanded;
}

bool AdmobBannerView::destroyed() const {
    std::lock_guard lock(state_->mutex);
    return state_->destroyed;
}

AdmobPosition AdmobBannerView::position() const {
    std::lock_guard lock(state_->mutex);
    return state_->position;
}

void AdmobBannerView::Click() {
    std::function<void()> handler;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->destroyed || !state_->loaded || state_->hidden)
            return;
        handler = state_->clickedHandler;
    }
    // The task carries its own copy of the handler and never touches the State, so it can still
    // run after the view is gone.
    state_->network->Post([handler] {
        if (handler)
            handler();
    });
}

void AdmobBannerView::Collapse() {
    std::function<void()> handler;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->expanded || state_->destroyed)
            return;
        // Cleared before the event is posted, so a second Collapse returns early and the closed
        // event is raised once per expansion.
        state_->expanded = false;
        handler = state_->closedHandler;
    }
    state_->network->Post([handler] {
        if (handler)
            handler();
    });
}

}  // namespace sdk
