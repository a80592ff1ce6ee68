#include "services/MethodInvoker.h"

#include <exception>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "services/DebugAds.h"

namespace game {

namespace {
std::vector<MethodInvoker::DelayedActionData>& Pending() {
    static std::vector<MethodInvoker::DelayedActionData> actions = [] {
        std::vector<MethodInvoker::DelayedActionData> v;
        v.reserve(8);
        return v;
    }();
    return actions;
}

const engine::ResetHook kReset{[] { MethodInvoker::Clear(); }};
}  // namespace

bool MethodInvoker::DelayedActionData::CountDown() {
    delay -= ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    return delay <= 0.0f;
}

void MethodInvoker::InvokeDelayed(Action action, float delay, bool ignoreTimeScale) {
    engine::AssertMainThread("MethodInvoker::InvokeDelayed");
    Pending().emplace_back(std::move(action), delay, ignoreTimeScale);
}

void MethodInvoker::ExecuteDelayedActions() {
    auto& pending = Pending();
    // Only the calls pending when the pass starts are counted; those an action schedules wait for
    // the next pass (a call that reschedules itself with no delay can't spin this loop forever).
    std::size_t count = pending.size();
    for (std::size_t i = 0; i < count && i < pending.size();) {
        if (!pending[i].CountDown()) {
            ++i;
            continue;
        }
        // Take the entry out before it runs: the action may schedule more calls.
        Action action = std::move(pending[i].action);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        --count;
        if (!action)
            continue;
        try {
            action();
        } catch (const std::exception& e) {
            DebugAds::LogException(DebugTag::Dispatcher, e);
        } catch (...) {
            DebugAds::LogUnknownException(DebugTag::Dispatcher);
        }
    }
}

int MethodInvoker::Count() {
    return static_cast<int>(Pending().size());
}

void MethodInvoker::Clear() {
    Pending().clear();
}

}  // namespace game
