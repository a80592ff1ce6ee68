/*
 * Start hides the children and hands their list to a coroutine, which owns it by value across its
 * waits.
 */
#include "flow/ProcedualAwakening.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace game {

void ProcedualAwakening::Start() {
    // Only the children present now are staged; one added later keeps its own state.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (engine::Transform* child : transform()->children()) {
        // A child that was already inactive is collected too, so it ends up switched on.
        child->gameObject()->SetActive(false);
        children.emplace_back(child->gameObject());
    }
    StartCoroutine(Stage(std::move(children)));
}

engine::Routine ProcedualAwakening::Stage(std::vector<engine::Ref<engine::GameObject>> children) {
    co_await engine::WaitForSeconds(InitialDelay);
    for (auto& child : children) {
        // With both delays at 1, the first child appears after about 2 seconds, the third after 4.
        co_await engine::WaitForSeconds(DelayInBetween);
        if (child)
            child->SetActive(true);
    }
}

}  // namespace game
