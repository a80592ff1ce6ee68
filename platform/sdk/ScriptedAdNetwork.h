#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sdk {

/// Ad formats a network serves.
enum class AdFormat { Banner = 0, Mrec = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4 };

/// "Banner", "MREC", "Interstitial", "Rewarded", "AppOpen".
[[nodiscard]] const char* FormatName(AdFormat format);

/// Outcome of a load.
struct LoadResult {
    bool ok = false;
    int errorCode = 0;
    std::string message;
};

/// How a network answers for one ad unit (or for every unit of a format).
struct AdUnitScript {
    /// Loads fill; when not, they fail with `errorCode` and `message`.
    bool fills = true;
    int errorCode = 3;
    std::string message = "No fill";
    /// Seconds of simulated real time between a request and its answer.
    float latency = 0.0f;
    /// Requests are answered at all (false: they go unanswered, as on a dead connection).
    bool answers = true;
    /// Showing fails even with an ad loaded.
    bool showFails = false;
    /// Rewarded videos are watched to the end and earn the reward.
    bool earnsReward = true;
    /// A full-screen show covers the app: once the game has seen it open, the app goes to the
    /// background at the next step, the ad plays out (reward, close) and the app comes back.
    bool pausesApp = true;
    /// A banner requested as collapsible is served collapsible (expanded first).
    bool collapsible = true;
    /// The player taps the full-screen ad while it shows.
    bool clicked = false;
};

/// What a show reports, in order: opened, impression, paid, clicked (when scripted), rewarded
/// (rewarded videos that were watched), closed; or only failedToShow. Any of them may be empty.
struct ShowCallbacks {
    std::function<void()> opened;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(std::int64_t valueMicros, const std::string& currency)> paid;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void(const std::string& message)> failedToShow;
};

/// The core of the fake ad-network SDKs: start-up, loads and shows answer asynchronously, and
/// every callback arrives on the network's own worker thread (never the caller's), so the game's
/// main-thread queue is exercised for real. Tests and the runner script what it answers per ad
/// unit or per format (AdUnitScript). Latencies count simulated real time: the engine's frames
/// release answers that are due. Every member is safe from any thread. The destructor drops
/// answers still waiting for their time, runs what is queued, then joins.
class ScriptedAdNetwork {
public:
    explicit ScriptedAdNetwork(std::string name);
    ~ScriptedAdNetwork();
    ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
    /// Drops answers still waiting for their time, runs what is queued, then joins the worker.
    /// Idempotent; an owner whose callbacks reach back through its pointer calls this before
    /// letting the pointer go.
    void Stop();
    ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }

    // --- script ---
    /// Whether Initialize reports ready (default true); when false it never reports.
    void SetInitializes(bool value);
    /// The script of every unit of `format` that has none of its own.
    void SetScript(AdFormat format, AdUnitScript script);
    /// The script of one ad unit, above its format's.
    void SetUnitScript(const std::string& adUnitId, AdUnitScript script);
    /// The script in force for `adUnitId` of `format`.
    [[nodiscard]] AdUnitScript Script(AdFormat format, const std::string& adUnitId) const;
    /// Shorthands on the format's script: whether loads fill (failures report code 3 and `message`),
    /// whether shows fail, whether rewarded videos earn the reward.
    void SetFill(AdFormat format, bool fills, std::string message = "No fill");
    void SetShowFails(AdFormat format, bool fails);
    void SetEarnsReward(bool value);
    /// Value reported by each paid impression (default 2500 micros, "USD").
    void SetRevenue(std::int64_t valueMicros, std::string currency);
    /// Makes the ad unit "" of `format` loaded (or not) at once, without a load or a callback.
    void SetLoaded(AdFormat format, bool loaded);

    // --- SDK calls ---
    /// Starts the SDK; `onInitialized` runs on the worker (unless scripted not to start).
    void Initialize(std::function<void()> onInitialized);
    [[nodiscard]] bool initialized() const;
    /// Loads an ad of `format` for `adUnitId`; `onResult` runs on the worker after the unit's
    /// latency. A load that fills leaves the unit ready until it is shown or discarded.
    void Load(AdFormat format, std::string adUnitId, std::function<void(const LoadResult&)> onResult);
    /// An ad of `format` is ready for `adUnitId` / for any unit.
    [[nodiscard]] bool IsReady(AdFormat format, const std::string& adUnitId) const;
    [[nodiscard]] bool IsReady(AdFormat format) const;
    /// Shows the ready ad of the unit (consuming it); the callbacks run on the worker. Without a
    /// ready ad, or scripted to fail, only failedToShow runs.
    void Show(AdFormat format, std::string adUnitId, ShowCallbacks callbacks);
    /// Shows the ready ad of the first ready unit of `format`.
    void Show(AdFormat format, ShowCallbacks callbacks);
    /// Forgets the ready ad of the unit (the game destroyed its ad object).
    void Discard(AdFormat format, const std::string& adUnitId);
    /// Runs `fn` on the worker, as an SDK report of the test's own making.
    void Post(std::function<void()> fn);
    /// Runs `fn` on the worker once `seconds` of simulated real time have passed.
    void PostAfter(float seconds, std::function<void()> fn);
    /// The paid value of one impression as scripted (read on the worker).
    [[nodiscard]] std::pair<std::int64_t, std::string> Revenue() const;
    /// Logs "NAME: TEXT" (the SDK's own log lines).
    void Log(const std::string& text) const;

    // --- observation ---
    [[nodiscard]] int LoadCount(AdFormat format) const;
    [[nodiscard]] int ShowCount(AdFormat format) const;
    [[nodiscard]] int LoadCount(AdFormat format, const std::string& adUnitId) const;
    [[nodiscard]] std::string LastAdUnit(AdFormat format) const;
    /// Blocks until everything queued so far (and whatever it queued) has run; answers still
    /// waiting for their latency do not count.
    void WaitIdle();
    [[nodiscard]] std::thread::id workerId() const { return worker_.get_id(); }

    /// In step with the simulated clock (the default, and after every engine reset): every answer,
    /// also an immediate one, waits for the next frame start, and that frame waits until the
    /// networks have delivered it (still on their own threads), so runs repeat exactly. Off, the
    /// workers answer as soon as they can (concurrency tests). Main thread.
    static void SetDeterministic(bool value);
    /// Waits until every live network is idle.
    static void WaitAllIdle();

private:
    struct FormatState {
        AdUnitScript script;
        int loads = 0;
        int shows = 0;
        std::string lastUnit;
    };
    struct UnitState {
        bool ready = false;
        int loads = 0;
    };
    struct Timed {
        double due;
        std::function<void()> task;
    };
    friend struct NetworkClock;

    void Run();
    void Queue(std::function<void()> task);
    void QueueNow(std::function<void()> task);  // to the worker, also in step with the clock
    void QueueAt(double due, std::function<void()> task);
    /// Moves answers due at `now` to the worker (main thread, at frame start).
    void ReleaseDue(double now);
    AdUnitScript ScriptLocked(AdFormat format, const std::string& adUnitId) const;
    FormatState& State(AdFormat f) { return formats_[static_cast<std::size_t>(f)]; }
    const FormatState& State(AdFormat f) const { return formats_[static_cast<std::size_t>(f)]; }
    UnitState& Unit(AdFormat f, const std::string& id) { return units_[{static_cast<int>(f), id}]; }

    const std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    std::vector<Timed> timed_;
    bool running_ = false;  // a task is executing on the worker
    bool stopping_ = false;
    bool initializes_ = true;
    bool initialized_ = false;
    std::int64_t revenueMicros_ = 2500;
    std::string currency_ = "USD";
    std::array<FormatState, 5> formats_{};
    std::map<std::string, AdUnitScript> unitScripts_;
    std::map<std::pair<int, std::string>, UnitState> units_;
    std::thread worker_;
};

}  // namespace sdk
