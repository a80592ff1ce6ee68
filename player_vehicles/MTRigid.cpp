#include "player_vehicles/MTRigid.h"

#include "platform/engine/GameObject.h"

namespace game {

MTRigid::MTRigid() {
    RegisterMethod("Hide", &MTRigid::Hide);
}

void MTRigid::OnEnable() {
    // Delayed calls outlive a hide, so a call left from an earlier showing would cut this one short.
    CancelInvoke("Hide");
    Invoke("Hide", kLifetime);
}

void MTRigid::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace game
