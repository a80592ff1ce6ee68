#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sdk {

/// Ad formats a network serves.
enum class AdFormat { Banner = 0, Mrec = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4 };

/// Outcome of a load.
struct LoadResult {
    bool ok = false;
    int errorCode = 0;
    std::string message;
};

/// What a show reports, in order: opened, paid, rewarded (rewarded videos that were watched),
/// closed; or only failedToShow. Any of them may be empty.
struct ShowCallbacks {
    std::function<void()> opened;
    std::function<void(std::int64_t valueMicros, const std::string& currency)> paid;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void(const std::string& message)> failedToShow;
};

/// A fake ad-network SDK with the real ones' shape: start-up, loads and shows answer
/// asynchronously, and every callback arrives on the network's own worker thread (never the
/// caller's), so the game's main-thread queue is exercised for real. Tests script what it
/// answers: whether it starts, which formats fill, whether shows fail, rewards and revenue.
/// Every member is safe from any thread. The destructor runs what is still queued, then joins.
class ScriptedAdNetwork {
public:
    explicit ScriptedAdNetwork(std::string name);
    ~ScriptedAdNetwork();
    ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
    ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }

    // --- script ---
    /// Whether Initialize reports ready (default true); when false it never reports.
    void SetInitializes(bool value);
    /// Whether loads of `format` succeed (default true); failures report code 3 and `message`.
    void SetFill(AdFormat format, bool fills, std::string message = "No fill");
    /// Whether showing `format` fails even with an ad loaded (default false).
    void SetShowFails(AdFormat format, bool fails);
    /// Whether rewarded videos are watched to the end and earn the reward (default true).
    void SetEarnsReward(bool value);
    /// Value reported by each paid impression (default 2500 micros, "USD").
    void SetRevenue(std::int64_t valueMicros, std::string currency);
    /// Makes `format` loaded at once, without a load or a callback.
    void SetLoaded(AdFormat format, bool loaded);

    // --- SDK calls ---
    /// Starts the SDK; `onInitialized` runs on the worker (unless scripted not to start).
    void Initialize(std::function<void()> onInitialized);
    [[nodiscard]] bool initialized() const;
    /// Loads an ad of `format` for `adUnitId`; `onResult` runs on the worker.
    void Load(AdFormat format, std::string adUnitId, std::function<void(const LoadResult&)> onResult);
    /// An ad of `format` is loaded and not yet shown.
    [[nodiscard]] bool IsReady(AdFormat format) const;
    /// Shows the loaded ad of `format` (consuming it); the callbacks run on the worker.
    void Show(AdFormat format, ShowCallbacks callbacks);
    /// Runs `fn` on the worker, as an SDK report of the test's own making.
    void Post(std::function<void()> fn);

    // --- observation ---
    [[nodiscard]] int LoadCount(AdFormat format) const;
    [[nodiscard]] int ShowCount(AdFormat format) const;
    [[nodiscard]] std::string LastAdUnit(AdFormat format) const;
    /// Blocks until everything queued so far (and whatever it queued) has run.
    void WaitIdle();
    [[nodiscard]] std::thread::id workerId() const { return worker_.get_id(); }

private:
    struct FormatState {
        bool fills = true;
        std::string noFillMessage = "No fill";
        bool showFails = false;
        bool loaded = false;
        int loads = 0;
        int shows = 0;
        std::string lastUnit;
    };
    void Run();
    void Queue(std::function<void()> task);
    FormatState& State(AdFormat f) { return formats_[static_cast<std::size_t>(f)]; }
    const FormatState& State(AdFormat f) const { return formats_[static_cast<std::size_t>(f)]; }

    const std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;  // a task is executing on the worker
    bool stopping_ = false;
    bool initializes_ = true;
    bool initialized_ = false;
    bool earnsReward_ = true;
    std::int64_t revenueMicros_ = 2500;
    std::string currency_ = "USD";
    std::array<FormatState, 5> formats_{};
    std::thread worker_;
};

}  // namespace sdk
