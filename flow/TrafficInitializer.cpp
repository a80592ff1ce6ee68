/*
 * Switches on two objects one after the other from a single coroutine.
 */
#include "flow/TrafficInitializer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace game {

void TrafficInitializer::Start() {
    StartCoroutine(Stage());
}

engine::Routine TrafficInitializer::Stage() {
    co_await engine::WaitForSeconds(2.5f);
    if (Plenx_Prefab)
        Plenx_Prefab->SetActive(true);
    // Counted from the end of the first wait, so the total is 2.5 + 2.5 = 5 s.
    co_await engine::WaitForSeconds(2.5f);
    if (Plenx_Pedestrain)
        Plenx_Pedestrain->SetActive(true);
}

}  // namespace game
