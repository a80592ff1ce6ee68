#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"

namespace game {

/// The busted bar, on MGameController::bustedObj: while shown it fills at `bustedSpeed` per second
/// as long as the police are busting the player and empties otherwise, hiding itself once empty.
/// A full bar does nothing more. Main thread only.
class A_Busted : public engine::MonoBehaviour {
public:
    /// The last woken bar.
    static inline engine::Ref<A_Busted> Instace;

    /// Fill change per second.
    float bustedSpeed = 0.25f;
    engine::Ref<engine::Image> bustedBar;
    bool isBusting = false;

    void Awake() override;
    void Update() override;

private:
    static inline engine::ResetHook resetInstance{[] { Instace.Reset(); }};
};

}  // namespace game
