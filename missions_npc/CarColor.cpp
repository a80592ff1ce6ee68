/*
 * Rolls the three colour channels once, before the loop, so all body parts of one car match; empty
 * renderer entries are skipped.
 */
#include "missions_npc/CarColor.h"
#include "platform/engine/Color.h"
#include "platform/engine/Random.h"

namespace game {

void CarColor::Awake() {
    if (!isswitchcolor)
        return;
    const float r = engine::Random::Range(0.1f, 1.0f);
    const float g = engine::Random::Range(0.1f, 1.0f);
    const float b = engine::Random::Range(0.1f, 1.0f);
    for (auto& renderer : carRenderer) {
        if (renderer)
            renderer->material().color = engine::Color{r, g, b, 1.0f};
    }
}

}  // namespace game
