/*
 * Starts an endless back-and-forth colour tween when the marker is enabled and ends it when the
 * marker is disabled.
 */
#include "missions_npc/PoliceEsacpeAreaAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/kits/Tween.h"

namespace game {

void PoliceEsacpeAreaAnimation::OnEnable() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        kits::Tween::Recolor(sprite, secondColor, kPulseSeconds).SetLoops(-1, kits::LoopType::Yoyo);
}

void PoliceEsacpeAreaAnimation::OnDisable() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite)
        return;
    // The tween goes first, since one still running would overwrite the blue.
    kits::Tween::Kill(sprite);
    sprite->SetColor(engine::Color::blue());
}

}  // namespace game
