/*
 * Switches fog, ambient sound and an overlay object as this object's position crosses the bounds
 * of waterCollider. Awake caches the transform and audio source, and Update then tests the
 * position each frame and calls SwitchOn or SwitchOff only on a crossing. Two flags carry that
 * edge detection between frames, each side re-arming the other.
 */
#include "platform/kits/UnderwaterEffect.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace kits {

void UnderwaterEffect::Awake() {
    Instance = this;
    m_Transform = transform();
    m_DefaultColor = engine::RenderSettings::fogColor;
    m_AudioSource = GetComponent<engine::AudioSource>();
    if (m_AudioSource && m_AmbientAudioClip)
        m_AudioSource->SetClip(m_AmbientAudioClip);
}

void UnderwaterEffect::Update() {
    if (!waterCollider || !m_Transform)
        return;
    // A collider out of the world has empty bounds at the origin: no underwater space at all.
    const bool inWorld = waterCollider->enabled() && waterCollider->gameObject()->activeInHierarchy();
    if (inWorld && waterCollider->bounds().Contains(m_Transform->position())) {
        isOutWater = true;
        // On the first frame inside, isInWater is still true, so SwitchOn runs once and clears it;
        // later frames inside skip this until the else branch sets it again.
        if (isInWater) {
            isInWater = false;
            SwitchOn();
        }
    } else {
        isInWater = true;
        if (isOutWater) {
            SwitchOff();
            isOutWater = false;
        }
    }
}

void UnderwaterEffect::SwitchOn() {
    underwater_ = true;
    if (m_AudioSource)
        m_AudioSource->Play();
    engine::Debug::Log("EFF");
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = m_WaterColor;
    engine::RenderSettings::fogEndDistance = 50.0f;
    if (underWaterDoom)
        underWaterDoom->SetActive(true);
}

void UnderwaterEffect::SwitchOff() {
    underwater_ = false;
    if (m_AudioSource)
        m_AudioSource->Stop();
    engine::Debug::Log("KKK");
    engine::RenderSettings::fog = false;
    if (underWaterDoom)
        underWaterDoom->SetActive(false);
}

// Besides ending the effect, this disables the collider, so Update takes the out-of-water branch
// until something enables it again.
void UnderwaterEffect::OnDisable() {
    underwater_ = false;
    if (m_AudioSource)
        m_AudioSource->Stop();
    engine::RenderSettings::fog = false;
    if (underWaterDoom)
        underWaterDoom->SetActive(false);
    if (waterCollider)
        waterCollider->SetEnabled(false);
}

}  // namespace kits
