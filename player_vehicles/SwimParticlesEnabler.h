#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The swimming splash effects on the player: shown 0.6 s after he walks into water, hidden by a
/// revive. Main thread only.
class SwimParticlesEnabler : public engine::MonoBehaviour {
public:
    SwimParticlesEnabler();

    static inline engine::Ref<SwimParticlesEnabler> Instance;

    /// The object holding the swim particle effects.
    engine::Ref<engine::GameObject> swimParticles;

    void Awake() override { Instance = this; }

    /// Shows the swim particles unless they show already.
    void OnSwimParticles();
    /// Hides the swim particles unless they are hidden already.
    void OffSwimParticles();
    /// The particles show.
    [[nodiscard]] bool swimming() const;

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
