/*
 * Makes the three cut methods callable by name; their bodies in the header are empty.
 */
#include "missions_npc/MissionObjects.h"

namespace game {

MissionObjects::MissionObjects() {
    RegisterMethod("FirstCut", &MissionObjects::FirstCut);
    RegisterMethod("SecondCut", &MissionObjects::SecondCut);
    RegisterMethod("ThirdCut", &MissionObjects::ThirdCut);
}

}  // namespace game
