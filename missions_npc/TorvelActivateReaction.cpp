/*
 * Sets the weight of animator layer 1 to zero when StartReaction is called by name.
 */
#include "missions_npc/TorvelActivateReaction.h"

namespace game {

TorvelActivateReaction::TorvelActivateReaction() {
    RegisterMethod("StartReaction", &TorvelActivateReaction::StartReaction);
}

void TorvelActivateReaction::StartReaction() {
    if (Anim)
        Anim->SetLayerWeight(1, 0.0f);
}

}  // namespace game
