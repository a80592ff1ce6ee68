/*
 * Activates every object in its list whenever it is enabled itself.
 */
#include "missions_npc/A_TutorialEnabled.h"

#include "platform/engine/GameObject.h"

namespace game {

void A_TutorialEnabled::OnEnable() {
    for (auto& obj : objs)
        if (obj)
            obj->SetActive(true);
}

}  // namespace game
