#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Color.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace kits {

/// The swimming add-on's underwater screen effect, one per scene on the camera side: while its
/// own position is inside the bounds of `waterCollider` the scene has blue fog, the ambient water
/// sound plays and `underWaterDoom` shows. The effect changes only when the position crosses the
/// bounds. Main thread only.
class UnderwaterEffect : public engine::MonoBehaviour {
public:
    engine::Color m_WaterColor{0.0f, 0.4f, 0.7f, 0.6f};
    engine::AudioClip m_AmbientAudioClip;
    int m_WaterID = 301;
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::AudioSource> m_AudioSource;
    /// Its bounds are the underwater space; switched off when the effect is disabled, on again
    /// at the next water entry.
    engine::Ref<engine::Collider> waterCollider;
    /// The fog colour when the effect woke.
    engine::Color m_DefaultColor;
    /// Shown while under water.
    engine::Ref<engine::GameObject> underWaterDoom;
    /// Edge flags: both start true so the first frame applies the current state.
    bool isInWater = true;
    bool isOutWater = true;

    /// The scene's effect; empty before it wakes and once it is gone.
    static inline engine::Ref<UnderwaterEffect> Instance;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    /// The effect is on (fog, sound, overlay).
    [[nodiscard]] bool isUnderwater() const { return underwater_; }

private:
    void SwitchOn();
    void SwitchOff();

    bool underwater_ = false;
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace kits
