/*
 * Enabling begins an endless up-and-down tween, disabling kills it, and each Update turns the
 * camera back to its target.
 */
#include "missions_npc/MObjectiveCamera.h"

#include "platform/kits/Tween.h"

namespace game {

void MObjectiveCamera::OnEnable() {
    if (camPosition)
        transform()->SetPosition(camPosition->position());
    // The move to camPosition comes first because the tween starts from wherever the transform is.
    kits::Tween::MoveY(transform(), upValue, time).SetLoops(-1, kits::LoopType::Yoyo);
}

void MObjectiveCamera::OnDisable() {
    kits::Tween::Kill(transform());
}

void MObjectiveCamera::Update() {
    if (target)
        transform()->LookAt(target.Get());
}

}  // namespace game
