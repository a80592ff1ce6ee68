/*
 * Turns calls for ads into work for a ScriptedAdNetwork, and that network's callbacks, which run
 * on its worker thread, into events for subscribers. Banner and MREC views keep their state in
 * views_, where a generation number ties a pending load or refresh to the view that asked for it;
 * full-screen units keep no state here and rely on the network's. mutex_ guards the views, the
 * switches and the tablet flag. It is released before events are raised, so a handler may call
 * back into the same object.
 */
#include "platform/sdk/MaxSdk.h"

#include <charconv>

namespace sdk {

namespace {
// Guards the gShared pointer only; the object it points to has its own lock.
std::mutex gSharedMutex;
std::shared_ptr<MaxSdk> gShared;

// Splits the formats in two: CreateAdView accepts only these, and LoadAd accepts only the others.
bool IsView(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::Mrec;
}
}  // namespace

// The name becomes the prefix of the network's log lines, as in "MAX: initialized".
MaxSdk::MaxSdk() : network_(std::make_unique<ScriptedAdNetwork>("MAX")) {}

MaxSdk::~MaxSdk() {
    // The worker's last answers still log through network_: join it while the pointer is set.
    network_->Stop();
    // The worker is already joined, so the Stop in the network's destructor returns at once.
    network_.reset();
}

// The lock covers both the check and the creation, so two threads asking first get the same
// object. A caller that keeps the pointer keeps that instance alive past ResetShared, while the
// next call here makes a new one.
std::shared_ptr<MaxSdk> MaxSdk::Shared() {
    std::lock_guard lock(gSharedMutex);
    if (!gShared)
        gShared = std::make_shared<MaxSdk>();
    return gShared;
}

void MaxSdk::ResetShared() {
    // Takes the instance out under the lock and lets it go after the lock is released. Dropping
    // the last reference joins the worker, and a handler still running there may call Shared,
    // which needs the same lock.
    std::shared_ptr<MaxSdk> old;
    {
        std::lock_guard lock(gSharedMutex);
        old.swap(gShared);
    }
}

// --- start-up and switches -------------------------------------------------------------------------

void MaxSdk::InitializeSdk() {
    // The raw this is valid in the callback because the destructor joins the worker before the
    // events are destroyed. Two calls raise the event twice.
    network_->Initialize([this] { OnSdkInitializedEvent.Raise(); });
}

void MaxSdk::SetVerboseLogging(bool value) {
    std::lock_guard lock(mutex_);
    switches_.verboseLogging = value;
}

// Recorded for switches() only: events keep coming on the network's worker whatever the value.
void MaxSdk::SetInvokeEventsOnMainThread(bool value) {
    std::lock_guard lock(mutex_);
    switches_.invokeEventsOnMainThread = value;
}

void MaxSdk::SetDoNotSell(bool value) {
    std::lock_guard lock(mutex_);
    switches_.doNotSell = value;
}

void MaxSdk::SetHasUserConsent(bool value) {
    std::lock_guard lock(mutex_);
    switches_.hasUserConsent = value;
}

// Only marks that the debugger was asked for; the flag stays true for the life of the object.
void MaxSdk::ShowMediationDebugger() {
    std::lock_guard lock(mutex_);
    switches_.mediationDebuggerShown = true;
}

void MaxSdk::ShowCreativeDebugger() {
    std::lock_guard lock(mutex_);
    switches_.creativeDebuggerShown = true;
}

void MaxSdk::SetCreativeDebuggerEnabled(bool value) {
    std::lock_guard lock(mutex_);
    switches_.creativeDebuggerEnabled = value;
}

bool MaxSdk::IsTablet() {
    std::lock_guard lock(mutex_);
    ++switches_.tabletQuestions;
    return tablet_;
}

void MaxSdk::SetTablet(bool value) {
    std::lock_guard lock(mutex_);
    tablet_ = value;
}

// Returns a copy, so the caller sees one consistent moment and needs no lock to read it.
MaxSdk::Switches MaxSdk::switches() const {
    std::lock_guard lock(mutex_);
    return switches_;
}

// Reads the network's revenue at the time of the call and converts it from millionths: 2,500,000
// gives 2.5.
MaxAdInfo MaxSdk::Info(AdFormat format, const std::string& adUnitId) const {
    auto [micros, currency] = network_->Revenue();
    (void)currency;  // the mediation SDK reports dollars
    return MaxAdInfo{adUnitId, "AppLovin", static_cast<double>(micros) / 1e6, FormatName(format)};
}

// --- banner and MREC views -------------------------------------------------------------------------

void MaxSdk::CreateAdView(AdFormat format, const std::string& adUnitId, MaxAdViewPosition position) {
    if (!IsView(format))
        return;
    int generation = 0;
    {
        std::lock_guard lock(mutex_);
        // A destroyed view keeps its entry, so this may find an old one whose generation must
        // carry on.
        View& v = views_[{static_cast<int>(format), adUnitId}];
        // Creating a view that exists changes nothing, not even its position.
        if (v.state.created)
            return;
        v.state = MaxAdViewState{};
        v.state.created = true;
        v.state.position = position;
        v.answered = false;
        // A first creation gives 1, DestroyAdView makes it 2 and the next creation 3, so answers
        // and refreshes still pending for 1 no longer match and are dropped.
        generation = ++v.generation;
    }
    LoadView(format, adUnitId, generation);
}

// One turn of the reload loop: asks the network, raises the events for its answer and, with
// auto-refresh on, posts itself again. Runs on the caller's thread for the first load and on the
// worker for refreshes.
void MaxSdk::LoadView(AdFormat format, const std::string& adUnitId, int generation) {
    {
        std::lock_guard lock(mutex_);
        View& v = views_[{static_cast<int>(format), adUnitId}];
        // A refresh posted before the view was destroyed ends here, without a request or a count.
        if (!v.state.created || v.generation != generation)
            return;
        ++v.state.loads;
    }
    network_->Load(format, adUnitId, [this, format, adUnitId, generation](const LoadResult& result) {
        float refresh = kDefaultRefreshSeconds;
        bool autoRefresh = false;
        bool logIt = false;
        {
            std::lock_guard lock(mutex_);
            View& v = views_[{static_cast<int>(format), adUnitId}];
            // Checked again because the view may have been destroyed, or destroyed and made anew,
            // while the load was pending. Such an answer raises no event and posts no refresh,
            // which ends the old loop.
            if (!v.state.created || v.generation != generation)
                return;
            // Only the first answer of a creation is logged, good or bad; later refreshes stay
            // silent.
            logIt = !v.answered;
            v.answered = true;
            v.state.loaded = result.ok;
            // Copied under the same lock that sets answered. If a handler below starts
            // auto-refresh, StartAdViewAutoRefresh sees answered and posts the refresh itself,
            // while this copy is still false. Reading the flag after the events would start a
            // second loop.
            autoRefresh = v.state.autoRefresh;
            // Read at each answer, so a changed value counts from the next answer on. "15" gives
            // 15 seconds; "0", "-5", "abc" or a number too big for int leave the default of 10.
            // Parsing stops at the first character that is no digit, so "2.5" gives 2.
            if (auto it = v.state.extras.find("ad_refresh_seconds"); it != v.state.extras.end()) {
                int seconds = 0;
                auto [p, ec] =
                    std::from_chars(it->second.data(), it->second.data() + it->second.size(), seconds);
                if (ec == std::errc() && seconds > 0)
                    refresh = static_cast<float>(seconds);
            }
        }
        if (logIt) {
            network_->Log(
                std::string(FormatName(format)) + " " + adUnitId +
                (result.ok ? " loaded" : " failed to load (code " + std::to_string(result.errorCode) + ")"));
        }
        // From here on mutex_ is free: it is not recursive, and a handler that calls, say,
        // HideAdView would otherwise block for good.
        MaxAdViewEvents& events = ViewEvents(format);
        if (result.ok) {
            MaxAdInfo info = Info(format, adUnitId);
            events.OnAdLoadedEvent.Raise(adUnitId, info);
            events.OnAdRevenuePaidEvent.Raise(adUnitId, info);
        } else {
            events.OnAdLoadFailedEvent.Raise(adUnitId, MaxErrorInfo{result.errorCode, result.message});
        }
        // Auto-refresh also retries a failed view; without it the view keeps its ad.
        if (autoRefresh)
            network_->PostAfter(
                refresh, [this, format, adUnitId, generation] { LoadView(format, adUnitId, generation); });
    });
}

// Ignored until the view is created, and creation resets the state, so width and extra parameters
// have to be set after CreateAdView.
void MaxSdk::SetAdViewWidth(AdFormat format, const std::string& adUnitId, float width) {
    std::lock_guard lock(mutex_);
    auto it = views_.find({static_cast<int>(format), adUnitId});
    if (it != views_.end() && it->second.state.created)
        it->second.state.width = width;
}

void MaxSdk::SetAdViewExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                     const std::string& value) {
    std::lock_guard lock(mutex_);
    auto it = views_.find({static_cast<int>(format), adUnitId});
    if (it != views_.end() && it->second.state.created)
        it->second.state.extras[key] = value;
}

// Keeps one reload loop per view. Before the first answer it only sets the flag, and that answer
// posts the refresh; after it, the loop has to be started here. A second call finds the flag set
// and does nothing.
void MaxSdk::StartAdViewAutoRefresh(AdFormat format, const std::string& adUnitId) {
    int generation = 0;
    bool restart = false;
    {
        std::lock_guard lock(mutex_);
        auto it = views_.find({static_cast<int>(format), adUnitId});
        if (it == views_.end() || !it->second.state.created || it->second.state.autoRefresh)
            return;
        it->second.state.autoRefresh = true;
        // A view whose first answer already came has no refresh pending: start one.
        restart = it->second.answered;
        generation = it->second.generation;
    }
    if (restart) {
        float refresh = kDefaultRefreshSeconds;
        network_->PostAfter(refresh,
                            [this, format, adUnitId, generation] { LoadView(format, adUnitId, generation); });
    }
}

void MaxSdk::ShowAdView(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    auto it = views_.find({static_cast<int>(format), adUnitId});
    if (it != views_.end() && it->second.state.created)
        it->second.state.visible = true;
}

// Needs no check for created: a destroyed view is already hidden.
void MaxSdk::HideAdView(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    auto it = views_.find({static_cast<int>(format), adUnitId});
    if (it != views_.end())
        it->second.state.visible = false;
}

void MaxSdk::DestroyAdView(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    auto it = views_.find({static_cast<int>(format), adUnitId});
    if (it == views_.end())
        return;
    // The entry is reset rather than erased. Erasing it would start the next view at generation 1
    // again, and a late answer for the first view would pass as its own.
    int generation = it->second.generation + 1;
    it->second = View{};
    it->second.generation = generation;
}

void MaxSdk::UpdateAdViewPosition(AdFormat format, const std::string& adUnitId, MaxAdViewPosition position) {
    std::lock_guard lock(mutex_);
    auto it = views_.find({static_cast<int>(format), adUnitId});
    if (it != views_.end() && it->second.state.created)
        it->second.state.position = position;
}

// Gives a copy; an unknown or destroyed view reads as the default state, with created false.
MaxAdViewState MaxSdk::AdView(AdFormat format, const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = views_.find({static_cast<int>(format), adUnitId});
    return it == views_.end() ? MaxAdViewState{} : it->second.state;
}

// Whether the tap counts is decided now, on the caller's thread: a hidden view, or one whose last
// load failed, gives no event.
void MaxSdk::ClickAdView(AdFormat format, const std::string& adUnitId) {
    {
        std::lock_guard lock(mutex_);
        auto it = views_.find({static_cast<int>(format), adUnitId});
        if (it == views_.end() || !it->second.state.visible || !it->second.state.loaded)
            return;
    }
    network_->Post([this, format, adUnitId] {
        ViewEvents(format).OnAdClickedEvent.Raise(adUnitId, Info(format, adUnitId));
    });
}

// --- full-screen units -----------------------------------------------------------------------------

MaxFullScreenEvents& MaxSdk::FullScreen(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return RewardedEvents;
        case AdFormat::AppOpen:
            return AppOpenEvents;
        // Interstitials come here, as would any format without a case of its own; LoadAd turns
        // views away before it asks.
        default:
            return InterstitialEvents;
    }
}

void MaxSdk::LoadAd(AdFormat format, const std::string& adUnitId) {
    if (IsView(format))
        return;
    // The network has already logged the answer and marked the unit ready when this runs, so a
    // handler of the loaded event may call ShowAd at once.
    network_->Load(format, adUnitId, [this, format, adUnitId](const LoadResult& result) {
        MaxFullScreenEvents& events = FullScreen(format);
        if (result.ok)
            events.OnAdLoadedEvent.Raise(adUnitId, Info(format, adUnitId));
        else
            events.OnAdLoadFailedEvent.Raise(adUnitId, MaxErrorInfo{result.errorCode, result.message});
    });
}

bool MaxSdk::IsAdReady(AdFormat format, const std::string& adUnitId) const {
    return network_->IsReady(format, adUnitId);
}

// Maps the network's callbacks to events, in the order the network calls them: displayed, revenue
// paid, reward if earned, hidden. A failed show raises the display-failed event alone.
void MaxSdk::ShowAd(AdFormat format, const std::string& adUnitId) {
    ShowCallbacks cb;
    cb.opened = [this, format, adUnitId] {
        FullScreen(format).OnAdDisplayedEvent.Raise(adUnitId, Info(format, adUnitId));
    };
    // Ignores the amount passed in; Info reads the network's revenue and gives it in dollars, as
    // in the other events.
    cb.paid = [this, format, adUnitId](std::int64_t, const std::string&) {
        FullScreen(format).OnAdRevenuePaidEvent.Raise(adUnitId, Info(format, adUnitId));
    };
    cb.rewarded = [this, format, adUnitId] {
        FullScreen(format).OnAdReceivedRewardEvent.Raise(adUnitId, Info(format, adUnitId));
    };
    cb.closed = [this, format, adUnitId] {
        FullScreen(format).OnAdHiddenEvent.Raise(adUnitId, Info(format, adUnitId));
    };
    // The network passes only a message, so the code is the same for every failed show.
    cb.failedToShow = [this, format, adUnitId](const std::string& message) {
        FullScreen(format).OnAdDisplayFailedEvent.Raise(adUnitId, MaxErrorInfo{-23, message},
                                                        Info(format, adUnitId));
    };
    network_->Show(format, adUnitId, std::move(cb));
}

}  // namespace sdk
