#include "platform/sdk/ScriptedAdNetwork.h"

#include <utility>

namespace sdk {

ScriptedAdNetwork::ScriptedAdNetwork(std::string name) : name_(std::move(name)), worker_([this] { Run(); }) {}

ScriptedAdNetwork::~ScriptedAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ScriptedAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        if (task)
            task();
        lock.lock();
        running_ = false;
        if (tasks_.empty())
            idle_.notify_all();
    }
}

void ScriptedAdNetwork::Queue(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void ScriptedAdNetwork::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void ScriptedAdNetwork::SetInitializes(bool value) {
    std::lock_guard lock(mutex_);
    initializes_ = value;
}

void ScriptedAdNetwork::SetFill(AdFormat format, bool fills, std::string message) {
    std::lock_guard lock(mutex_);
    State(format).fills = fills;
    State(format).noFillMessage = std::move(message);
}

void ScriptedAdNetwork::SetShowFails(AdFormat format, bool fails) {
    std::lock_guard lock(mutex_);
    State(format).showFails = fails;
}

void ScriptedAdNetwork::SetEarnsReward(bool value) {
    std::lock_guard lock(mutex_);
    earnsReward_ = value;
}

void ScriptedAdNetwork::SetRevenue(std::int64_t valueMicros, std::string currency) {
    std::lock_guard lock(mutex_);
    revenueMicros_ = valueMicros;
    currency_ = std::move(currency);
}

void ScriptedAdNetwork::SetLoaded(AdFormat format, bool loaded) {
    std::lock_guard lock(mutex_);
    State(format).loaded = loaded;
}

void ScriptedAdNetwork::Initialize(std::function<void()> onInitialized) {
    Queue([this, cb = std::move(onInitialized)] {
        {
            std::lock_guard lock(mutex_);
            if (!initializes_)
                return;
            initialized_ = true;
        }
        if (cb)
            cb();
    });
}

bool ScriptedAdNetwork::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void ScriptedAdNetwork::Load(AdFormat format, std::string adUnitId,
                             std::function<void(const LoadResult&)> onResult) {
    {
        std::lock_guard lock(mutex_);
        State(format).loads++;
        State(format).lastUnit = adUnitId;
    }
    Queue([this, format, cb = std::move(onResult)] {
        LoadResult result;
        {
            std::lock_guard lock(mutex_);
            auto& s = State(format);
            if (s.fills) {
                s.loaded = true;
                result.ok = true;
            } else {
                result.errorCode = 3;
                result.message = s.noFillMessage;
            }
        }
        if (cb)
            cb(result);
    });
}

bool ScriptedAdNetwork::IsReady(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return State(format).loaded;
}

void ScriptedAdNetwork::Show(AdFormat format, ShowCallbacks callbacks) {
    Queue([this, format, cb = std::move(callbacks)] {
        bool ok = false;
        bool reward = false;
        std::int64_t micros = 0;
        std::string currency;
        {
            std::lock_guard lock(mutex_);
            auto& s = State(format);
            ok = s.loaded && !s.showFails;
            s.loaded = false;
            if (ok)
                s.shows++;
            reward = format == AdFormat::Rewarded && earnsReward_;
            micros = revenueMicros_;
            currency = currency_;
        }
        if (!ok) {
            if (cb.failedToShow)
                cb.failedToShow("Ad failed to show");
            return;
        }
        if (cb.opened)
            cb.opened();
        if (cb.paid)
            cb.paid(micros, currency);
        if (reward && cb.rewarded)
            cb.rewarded();
        if (cb.closed)
            cb.closed();
    });
}

void ScriptedAdNetwork::Post(std::function<void()> fn) {
    Queue(std::move(fn));
}

int ScriptedAdNetwork::LoadCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return State(format).loads;
}

int ScriptedAdNetwork::ShowCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return State(format).shows;
}

std::string ScriptedAdNetwork::LastAdUnit(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return State(format).lastUnit;
}

}  // namespace sdk
