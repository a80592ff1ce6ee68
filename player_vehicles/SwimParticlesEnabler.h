#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The swimming splash effects. (They come with the on-foot water hooks; until then no scene
/// carries one, so `Instance` reads empty and a revive skips the step.)
class SwimParticlesEnabler : public engine::MonoBehaviour {
public:
    static inline engine::Ref<SwimParticlesEnabler> Instance;

    void Awake() override { Instance = this; }

    /// Switches the swim particles off.
    void OffSwimParticles() { ++offCalls; }
    int offCalls = 0;

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
