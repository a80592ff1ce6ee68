/*
 * Plays an ad SDK whose outcomes come from scripts: each network runs its answers one at a time on
 * its own worker thread. Delayed work waits in timed_ until a frame releases it to tasks_, which
 * the worker empties. In deterministic mode immediate work takes that route too, and the frame
 * waits for the workers to go idle. NetworkClock, shared by the networks, supplies the time and
 * drives the releases. A show that pauses the app is split, its second half running while the app
 * is in the background. mutex_ guards a network's state and is not held while callbacks run.
 */
#include "platform/sdk/ScriptedAdNetwork.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace sdk {

// These names appear in log lines and in the format field of MaxAdInfo.
const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Mrec:
            return "MREC";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "AppOpen";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "Unknown";
}

// The simulated clock the networks' latencies count, the live networks the frames release
// answers from, and the app's trips to the background while an ad covers it.
struct NetworkClock {
    static NetworkClock& Get() {
        static NetworkClock* clock = new NetworkClock();  // outlives networks destroyed at exit
        return *clock;
    }

    // Written by the frame and read by workers that post delayed work, hence atomic.
    std::atomic<double> now{0.0};
    std::atomic<bool> deterministic{true};
    std::mutex mutex;
    std::vector<ScriptedAdNetwork*> networks;
    // Ads on screen, covering the game: the rest of each show runs once the app is backgrounded.
    struct Cover {
        ScriptedAdNetwork* network;
        std::function<void()> rest;
    };
    std::mutex coverMutex;  // apart: workers post covers while a frame waits for them under `mutex`
    std::vector<Cover> covers;

    void Register(ScriptedAdNetwork* n) {
        // The static makes the hooks go in once per process, with the first network; later
        // networks only join the list.
        static const bool hooked = [] {
            engine::Runtime::AddSystemEventHook([] { Get().RunCovers(); });
            engine::Runtime::AddFrameStartHook([] { Get().FrameStart(); });
            // Networks stay registered over a reset; only the clock, the mode and the waiting
            // covers go back to their start values.
            engine::Runtime::AddResetHook([] {
                auto& c = Get();
                c.now = 0.0;
                c.deterministic = true;
                std::lock_guard lock(c.coverMutex);
                c.covers.clear();
            });
            return true;
        }();
        (void)hooked;
        std::lock_guard lock(mutex);
        networks.push_back(n);
    }
    void Unregister(ScriptedAdNetwork* n) {
        {
            // FrameStart holds this mutex throughout its releases and waits, so this blocks until
            // such a frame is done; later frames no longer find the network in the list.
            std::lock_guard lock(mutex);
            networks.erase(std::remove(networks.begin(), networks.end(), n), networks.end());
        }
        std::lock_guard lock(coverMutex);
        std::erase_if(covers, [n](const Cover& c) { return c.network == n; });
    }
    void PostCover(ScriptedAdNetwork* n, std::function<void()> rest) {
        std::lock_guard lock(coverMutex);
        covers.push_back({n, std::move(rest)});
    }
    // Main thread, at the top of a step: the app goes to the background, the ad plays out on its
    // network's thread, and the app comes back.
    void RunCovers() {
        // Swapped out so that the shows run without coverMutex. A cover posted meanwhile, by a
        // worker that needs that mutex, waits for the next round.
        std::vector<Cover> pending;
        {
            std::lock_guard lock(coverMutex);
            pending.swap(covers);
        }
        for (auto& c : pending) {
            engine::Runtime::SetApplicationPaused(true);
            // QueueNow, not Queue: in deterministic mode Queue would hold the task back for a
            // frame, WaitIdle would return at once and the app would resume before the ad had
            // closed.
            c.network->QueueNow(std::move(c.rest));
            c.network->WaitIdle();
            engine::Runtime::SetApplicationPaused(false);
        }
    }
    void WaitAll() {
        std::lock_guard lock(mutex);
        for (auto* n : networks)
            n->WaitIdle();
    }
    void FrameStart() {
        // Set before the releases, so that delays posted by the released tasks count from this
        // frame.
        now = engine::Time::realtimeSinceStartupAsDouble();
        {
            std::lock_guard lock(mutex);
            // Locks each network's mutex_ while holding the clock's, so no code may take the two
            // in the opposite order. Stop keeps to this by unregistering before it locks mutex_.
            for (auto* n : networks)
                n->ReleaseDue(now);
            // All networks are released before the first wait, so their workers run side by side.
            // Work that their callbacks queue goes to timed_ in this mode and comes out in the
            // next frame, so the wait doesn't chase it.
            if (deterministic) {
                for (auto* n : networks)
                    n->WaitIdle();
            }
        }
        // Trips to the background wait for the next frame's system events: the ad's own
        // callbacks, queued meanwhile, reach the game first (as an app keeps running a moment
        // while the ad's screen comes up).
    }
};

// The thread starts in the initializer list, so the members Run uses must be declared before
// worker_.
ScriptedAdNetwork::ScriptedAdNetwork(std::string name) : name_(std::move(name)), worker_([this] { Run(); }) {
    NetworkClock::Get().Register(this);
}

ScriptedAdNetwork::~ScriptedAdNetwork() {
    Stop();
}

// Drops answers not yet due, lets the worker finish what is already in tasks_, then joins it. A
// second call finds nothing to join and returns. It must come from another thread, since the
// worker can't join itself.
void ScriptedAdNetwork::Stop() {
    if (!worker_.joinable())
        return;
    NetworkClock::Get().Unregister(this);
    {
        std::lock_guard lock(mutex_);
        // From here QueueAt refuses work: with the network unregistered, no frame would release
        // it.
        stopping_ = true;
        timed_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

// Applies to every network in the process, not to one.
void ScriptedAdNetwork::SetDeterministic(bool value) {
    NetworkClock::Get().deterministic = value;
}

void ScriptedAdNetwork::WaitAllIdle() {
    NetworkClock::Get().WaitAll();
}

void ScriptedAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // Checked before stopping_ matters, so tasks already queued still run after Stop is
        // called.
        if (tasks_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        // Unlocked while the task runs: tasks lock mutex_ themselves and callbacks may queue more
        // work.
        lock.unlock();
        if (task)
            task();
        lock.lock();
        running_ = false;
        // Told only when the queue is empty too, the condition WaitIdle waits for.
        if (tasks_.empty())
            idle_.notify_all();
    }
}

// In deterministic mode the task gets a due time of minus infinity: any frame finds it due, and it
// sorts ahead of every timed answer. It therefore runs at the next frame start and not at some
// moment within the current frame.
void ScriptedAdNetwork::Queue(std::function<void()> task) {
    if (NetworkClock::Get().deterministic) {
        QueueAt(-std::numeric_limits<double>::infinity(), std::move(task));
        return;
    }
    QueueNow(std::move(task));
}

// Goes straight to the worker, past the frame's release.
void ScriptedAdNetwork::QueueNow(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void ScriptedAdNetwork::QueueAt(double due, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (!stopping_)
        timed_.push_back({due, std::move(task)});
}

void ScriptedAdNetwork::ReleaseDue(double now) {
    bool released = false;
    {
        std::lock_guard lock(mutex_);
        // Stable: answers due together arrive in the order they were asked for.
        auto due = std::stable_partition(timed_.begin(), timed_.end(),
                                         [now](const Timed& t) { return t.due <= now; });
        // Moves out the due part and leaves the rest in its old order. With now at 12 and due
        // times 11.5, 14, 9 and minus infinity, the last, 9 and 11.5 go out in that order and 14
        // stays.
        std::vector<Timed> ready(std::make_move_iterator(timed_.begin()), std::make_move_iterator(due));
        timed_.erase(timed_.begin(), due);
        std::stable_sort(ready.begin(), ready.end(),
                         [](const Timed& a, const Timed& b) { return a.due < b.due; });
        for (auto& t : ready)
            tasks_.push_back(std::move(t.task));
        released = !ready.empty();
    }
    // One wake-up is enough for several tasks: there is a single worker, and it goes on until the
    // queue is empty.
    if (released)
        wake_.notify_one();
}

// Covers queued and running tasks, not those still in timed_. Calling it from a task would never
// return, because running_ stays true until that task ends.
void ScriptedAdNetwork::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void ScriptedAdNetwork::Log(const std::string& text) const {
    engine::Debug::Log(name_ + ": " + text);
}

// --- script --------------------------------------------------------------------------------------

void ScriptedAdNetwork::SetInitializes(bool value) {
    std::lock_guard lock(mutex_);
    initializes_ = value;
}

void ScriptedAdNetwork::SetScript(AdFormat format, AdUnitScript script) {
    std::lock_guard lock(mutex_);
    State(format).script = std::move(script);
}

void ScriptedAdNetwork::SetUnitScript(const std::string& adUnitId, AdUnitScript script) {
    std::lock_guard lock(mutex_);
    unitScripts_[adUnitId] = std::move(script);
}

// The caller must hold mutex_. A unit's own script replaces the format's script whole; the two are
// not merged.
AdUnitScript ScriptedAdNetwork::ScriptLocked(AdFormat format, const std::string& adUnitId) const {
    auto it = unitScripts_.find(adUnitId);
    return it != unitScripts_.end() ? it->second : State(format).script;
}

AdUnitScript ScriptedAdNetwork::Script(AdFormat format, const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    return ScriptLocked(format, adUnitId);
}

// Changes the format's script only, so a unit with its own script keeps its outcome. The same
// holds for SetShowFails and SetEarnsReward.
void ScriptedAdNetwork::SetFill(AdFormat format, bool fills, std::string message) {
    std::lock_guard lock(mutex_);
    State(format).script.fills = fills;
    State(format).script.message = std::move(message);
}

void ScriptedAdNetwork::SetShowFails(AdFormat format, bool fails) {
    std::lock_guard lock(mutex_);
    State(format).script.showFails = fails;
}

void ScriptedAdNetwork::SetEarnsReward(bool value) {
    std::lock_guard lock(mutex_);
    State(AdFormat::Rewarded).script.earnsReward = value;
}

void ScriptedAdNetwork::SetRevenue(std::int64_t valueMicros, std::string currency) {
    std::lock_guard lock(mutex_);
    revenueMicros_ = valueMicros;
    currency_ = std::move(currency);
}

std::pair<std::int64_t, std::string> ScriptedAdNetwork::Revenue() const {
    std::lock_guard lock(mutex_);
    return {revenueMicros_, currency_};
}

// Sets readiness directly: no load is counted or logged, and no callback runs.
void ScriptedAdNetwork::SetLoaded(AdFormat format, bool loaded) {
    std::lock_guard lock(mutex_);
    Unit(format, "").ready = loaded;
}

// --- SDK calls -----------------------------------------------------------------------------------

void ScriptedAdNetwork::Initialize(std::function<void()> onInitialized) {
    Queue([this, cb = std::move(onInitialized)] {
        {
            std::lock_guard lock(mutex_);
            // Read when the task runs, not when Initialize was called. A network scripted not to
            // start stays silent: no log line and no callback.
            if (!initializes_)
                return;
            initialized_ = true;
        }
        Log("initialized");
        if (cb)
            cb();
    });
}

bool ScriptedAdNetwork::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

// Counts and logs the request at once on the caller's thread; the answer comes later on the
// worker. Latency and whether an answer comes are fixed now, but fill or failure is read when the
// answer runs, so a script changed in between decides the outcome.
void ScriptedAdNetwork::Load(AdFormat format, std::string adUnitId,
                             std::function<void(const LoadResult&)> onResult) {
    float latency = 0.0f;
    bool answers = true;
    {
        std::lock_guard lock(mutex_);
        State(format).loads++;
        State(format).lastUnit = adUnitId;
        Unit(format, adUnitId).loads++;
        latency = ScriptLocked(format, adUnitId).latency;
        answers = ScriptLocked(format, adUnitId).answers;
    }
    const bool view = format == AdFormat::Banner || format == AdFormat::Mrec;
    if (!view)  // views reload every few seconds; they log their own first answer
        Log(std::string("request ") + FormatName(format) + " " + adUnitId);
    auto answer = [this, view, format, unit = std::move(adUnitId), cb = std::move(onResult)] {
        LoadResult result;
        {
            std::lock_guard lock(mutex_);
            AdUnitScript script = ScriptLocked(format, unit);
            if (script.fills) {
                // Set before the callback, so a handler already finds the unit ready. A failed
                // load leaves an earlier ad in place.
                Unit(format, unit).ready = true;
                result.ok = true;
            } else {
                result.errorCode = script.errorCode;
                result.message = script.message;
            }
        }
        if (!view) {
            Log(std::string(FormatName(format)) + " " + unit +
                (result.ok ? " loaded"
                           : " failed to load (code " + std::to_string(result.errorCode) + ": " +
                                 result.message + ")"));
        }
        if (cb)
            cb(result);
    };
    // The request stays counted, but its callback is never called.
    if (!answers)
        return;
    // With the clock at 10 and a latency of 2.5 the answer is due at 12.5, and the first frame at
    // or past that time releases it, in either mode.
    if (latency > 0.0f)
        QueueAt(NetworkClock::Get().now + latency, std::move(answer));
    else
        Queue(std::move(answer));
}

// Looks the unit up with find, so asking about an unknown unit gives false and adds no entry.
bool ScriptedAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find({static_cast<int>(format), adUnitId});
    return it != units_.end() && it->second.ready;
}

bool ScriptedAdNetwork::IsReady(AdFormat format) const {
    std::lock_guard lock(mutex_);
    for (const auto& [key, unit] : units_) {
        if (key.first == static_cast<int>(format) && unit.ready)
            return true;
    }
    return false;
}

void ScriptedAdNetwork::Discard(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    auto it = units_.find({static_cast<int>(format), adUnitId});
    if (it != units_.end())
        it->second.ready = false;
}

void ScriptedAdNetwork::Show(AdFormat format, ShowCallbacks callbacks) {
    std::string unit;
    {
        // Only picks a unit, the first ready one in the order of units_. Readiness is checked
        // again when the queued show runs, so a unit discarded in between fails to show.
        std::lock_guard lock(mutex_);
        for (const auto& [key, state] : units_) {
            if (key.first == static_cast<int>(format) && state.ready) {
                unit = key.second;
                break;
            }
        }
    }
    Show(format, std::move(unit), std::move(callbacks));
}

// Queues the whole show. A unit that is ready calls opened, impression, paid and, if scripted,
// clicked, then rewarded and closed; any other calls failedToShow alone. Each callback may be left
// empty.
void ScriptedAdNetwork::Show(AdFormat format, std::string adUnitId, ShowCallbacks callbacks) {
    Queue([this, format, unit = std::move(adUnitId), cb = std::move(callbacks)] {
        bool ok = false;
        AdUnitScript script;
        std::int64_t micros = 0;
        std::string currency;
        {
            std::lock_guard lock(mutex_);
            script = ScriptLocked(format, unit);
            UnitState& u = Unit(format, unit);
            ok = u.ready && !script.showFails;
            // A show uses up the ad even when it is scripted to fail, so another load has to come
            // before the next show. Only successful shows are counted.
            u.ready = false;
            if (ok)
                State(format).shows++;
            micros = revenueMicros_;
            currency = currency_;
        }
        const std::string what = std::string(FormatName(format)) + " " + unit;
        if (!ok) {
            Log(what + " failed to show");
            if (cb.failedToShow)
                cb.failedToShow("Ad failed to show");
            return;
        }
        Log("show " + what);
        if (cb.opened)
            cb.opened();
        if (cb.impression)
            cb.impression();
        if (cb.paid)
            cb.paid(micros, currency);
        if (script.clicked && cb.clicked)
            cb.clicked();
        // Copies what it needs, because it may run after this task and its callbacks are gone.
        auto rest = [this, format, what, earns = script.earnsReward, rewarded = cb.rewarded,
                     closed = cb.closed] {
            // The reward comes before the close, and only for the rewarded format, whatever the
            // script of another format says.
            if (format == AdFormat::Rewarded && earns) {
                Log("reward " + what);
                if (rewarded)
                    rewarded();
            }
            Log("close " + what);
            if (closed)
                closed();
        };
        // The game sees the ad open before the ad's screen sends it to the background.
        if (script.pausesApp)
            NetworkClock::Get().PostCover(this, std::move(rest));
        else
            rest();
    });
}

void ScriptedAdNetwork::Post(std::function<void()> fn) {
    Queue(std::move(fn));
}

// A delay of zero or less is treated as immediate work and follows Queue's rules; any other counts
// from the last frame's time.
void ScriptedAdNetwork::PostAfter(float seconds, std::function<void()> fn) {
    if (seconds <= 0.0f) {
        Queue(std::move(fn));
        return;
    }
    QueueAt(NetworkClock::Get().now + seconds, std::move(fn));
}

// --- observation ---------------------------------------------------------------------------------

int ScriptedAdNetwork::LoadCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return State(format).loads;
}

// Counts requests, answered or not; a unit never asked for gives 0.
int ScriptedAdNetwork::LoadCount(AdFormat format, const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = units_.find({static_cast<int>(format), adUnitId});
    return it != units_.end() ? it->second.loads : 0;
}

int ScriptedAdNetwork::ShowCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return State(format).shows;
}

// The unit named in the latest Load of this format, even if that load failed or got no answer;
// shows don't change it.
std::string ScriptedAdNetwork::LastAdUnit(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return State(format).lastUnit;
}

}  // namespace sdk
