#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"

namespace game {

/// A water volume (a box trigger). The player walking in ends skating, and 0.6 s later the
/// underwater space is switched on and the swim particles show; walking out, the volume's own box
/// is switched on again 2 s later. Main thread only.
class WaterTrigger : public engine::MonoBehaviour {
public:
    WaterTrigger();

    /// The player is inside a water volume (his last enter or exit).
    static inline bool isInWater = false;
    /// Read by the skate mode; nothing sets it.
    static inline bool isSkate = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// The underwater space on, the swim particles shown.
    void WaterEnable();
    /// This volume's box collider on again.
    void d();

private:
    static inline engine::ResetHook resetStatics{[] {
        isInWater = false;
        isSkate = false;
    }};
};

}  // namespace game
