/*
 * Gives scripts their coroutines, delayed calls and calls by name. Coroutines and delayed calls
 * are kept in EngineState under the script as owner, so they can be stopped together when it goes
 * away; the script itself holds the table of registered methods that CallMethod searches. Messages
 * are passed on to the game object.
 */
#include "platform/engine/MonoBehaviour.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SendMessageOptions.h"

namespace engine {

MonoBehaviour::MonoBehaviour() = default;

// Registered methods are copied, so calls by name work on a clone. The list positions and the
// override mask stay at their defaults, because the clone is listed separately when it is
// attached.
MonoBehaviour::MonoBehaviour(const MonoBehaviour& other) : Behaviour(other), methods_(other.methods_) {}

MonoBehaviour::~MonoBehaviour() = default;

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
    AssertMainThread("StartCoroutine");
    if (!routine.valid())
        return {};
    if (!gameObject() || !gameObject()->activeInHierarchy() || IsPendingDestroy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + name() +
                        "' is inactive!");
        return {};  // the routine's frame dies with `routine`
    }
    // Release gives the routine's frame to the scheduler, with this script recorded as the owner.
    return RoutineHandle{EngineState::Get().routines.Start(this, routine.Release(), 0)};
}

void MonoBehaviour::StopCoroutine(RoutineHandle routine) {
    auto& routines = EngineState::Get().routines;
    auto* r = routines.Find(routine.id);
    // A handle from another script is ignored, as is one whose routine is no longer found.
    if (r && r->owner == this)
        routines.Stop(routine.id);
}

void MonoBehaviour::StopAllCoroutines() {
    EngineState::Get().routines.StopAllOf(this);
}

void MonoBehaviour::Invoke(std::string_view method, float delay) {
    auto& st = EngineState::Get();
    // The due time is absolute game time: a delay of 3 at time 12 falls due at 15, and a negative
    // delay counts as 0. The period of 0 marks a single call.
    st.invokes.Add(this, std::string(method), st.clock.time() + std::max(0.0f, delay), 0.0f,
                   st.clock.frameCount());
}

void MonoBehaviour::InvokeRepeating(std::string_view method, float delay, float period) {
    if (period <= 0) {
        Debug::LogError("InvokeRepeating: the period of '" + std::string(method) + "' on '" + name() +
                        "' must be greater than 0.");
        return;
    }
    auto& st = EngineState::Get();
    st.invokes.Add(this, std::string(method), st.clock.time() + std::max(0.0f, delay), period,
                   st.clock.frameCount());
}

void MonoBehaviour::CancelInvoke() {
    EngineState::Get().invokes.Cancel(this);
}

void MonoBehaviour::CancelInvoke(std::string_view method) {
    EngineState::Get().invokes.Cancel(this, method);
}

bool MonoBehaviour::IsInvoking(std::string_view method) const {
    return EngineState::Get().invokes.IsInvoking(this, method);
}

bool MonoBehaviour::IsInvoking() const {
    return EngineState::Get().invokes.IsInvoking(this);
}

bool MonoBehaviour::CallMethod(std::string_view name) {
    for (auto& [n, m] : methods_) {
        // The first method registered under a name wins. Returning right after the call means a
        // method that registers more, and so may reallocate methods_, doesn't disturb this loop.
        if (n == name) {
            (this->*m)();
            return true;
        }
    }
    return false;
}

bool MonoBehaviour::HasMethod(std::string_view name) const {
    for (auto& entry : methods_) {
        if (entry.first == name)
            return true;
    }
    return false;
}

void MonoBehaviour::SendMessage(std::string_view method, SendMessageOptions options) {
    if (gameObject())
        gameObject()->SendMessage(method, options);
}

void MonoBehaviour::SendMessageUpwards(std::string_view method, SendMessageOptions options) {
    if (gameObject())
        gameObject()->SendMessageUpwards(method, options);
}

}  // namespace engine
