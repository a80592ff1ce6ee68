/*
 * Lets the first entry by a player or traffic car through; the static flag then turns away later
 * ones on every instance.
 */
#include "missions_npc/CutsceneTrigger.h"

#include "missions_npc/RescueGF.h"
#include "platform/physics/Collider.h"

namespace game {

void CutsceneTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || cutScenePlayed)
        return;
    if (!other->CompareTag("Player") && !other->CompareTag("TrafficCar"))
        return;
    if (MissionParent)
        MissionParent->PlayCutscene();
    cutScenePlayed = true;
}

}  // namespace game
