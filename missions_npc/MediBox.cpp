/*
 * The player's touch claims the underwater level's completion, and Deliver reports it 1.5 s later.
 */
#include "missions_npc/MediBox.h"

#include "missions_npc/GetMediBoxUnderwater.h"
#include "platform/physics/Collider.h"

namespace game {

MediBox::MediBox() {
    RegisterMethod("Deliver", &MediBox::Deliver);
}

void MediBox::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player"))
        return;
    GetMediBoxUnderwater* level = GetMediBoxUnderwater::Instance.Get();
    // The claim is tested last, so a touch while the level is inactive does not use it up.
    if (!level || !level->isActiveAndEnabled() || !level->ClaimCompletion())
        return;
    Invoke("Deliver", 1.5f);
}

void MediBox::Deliver() {
    if (GetMediBoxUnderwater::Instance)
        GetMediBoxUnderwater::Instance->Complete(true);
}

}  // namespace game
