#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SendMessageOptions.h"

namespace engine {

class Collider;
struct Collision;

/// Base of the game's scripts: per-frame callbacks, timed routines, delayed calls by method
/// name and messages. Callbacks run on the main thread in the order documented in Runtime.h.
class MonoBehaviour : public Behaviour {
public:
    MonoBehaviour();
    MonoBehaviour(const MonoBehaviour& other);
    ~MonoBehaviour() override;

    // Called by the engine; override what you need.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// Starts a routine; it runs at once up to its first wait. Refused (empty handle, logged
    /// error) when the object is inactive. Routines stop when the object is deactivated or
    /// destroyed, not when only this component is disabled.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle routine);
    void StopAllCoroutines();

    /// Calls the registered method `method` after `delay` seconds of game time (0 = next frame).
    /// Delayed calls keep running while the object is inactive and die with the component.
    void Invoke(std::string_view method, float delay);
    /// Same, then every `period` seconds of game time; a period of 0 or less is refused with a logged error.
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    [[nodiscard]] bool IsInvoking(std::string_view method) const;
    [[nodiscard]] bool IsInvoking() const;

    /// Makes `method` callable by name (Invoke, SendMessage, UI bindings).
    template <class T>
    void RegisterMethod(std::string name, void (T::*method)()) {
        methods_.emplace_back(std::move(name), static_cast<Method>(method));
    }
    /// Calls the method registered under `name`; false when there is none.
    bool CallMethod(std::string_view name);
    [[nodiscard]] bool HasMethod(std::string_view name) const;

    void SendMessage(std::string_view method,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(std::string_view method,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);

    [[nodiscard]] bool started() const { return started_; }

    static constexpr unsigned kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4;
    static constexpr unsigned kTriggerEnter = 8, kTriggerStay = 16, kTriggerExit = 32, kCollisionEnter = 64,
                              kCollisionStay = 128, kCollisionExit = 256;
    /// Which of the callbacks above this script's class overrides (the others do nothing), so
    /// the engine need not call them.
    [[nodiscard]] unsigned overrides() const { return overrides_; }

private:
    friend class EngineState;
    friend class ObjectTable;
    using Method = void (MonoBehaviour::*)();
    std::vector<std::pair<std::string, Method>> methods_;
    // Where the object table lists this script: every script, then those with Update, FixedUpdate
    // and LateUpdate (kNotListed where it is not), so forgetting it costs no search.
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::size_t listed_[4] = {kNotListed, kNotListed, kNotListed, kNotListed};
    unsigned overrides_ = ~0u;  // set when added; until then every callback counts
};

}  // namespace engine
