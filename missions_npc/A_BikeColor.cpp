/*
 * Gives a bike one random opaque colour on waking, unless switched off.
 */
#include "missions_npc/A_BikeColor.h"
#include "platform/engine/Color.h"
#include "platform/engine/Random.h"

namespace game {

void A_BikeColor::Awake() {
    if (!isswitchcolor)
        return;
    // Drawn once, before the loop, so all the bike's renderers share the same colour.
    const float r = engine::Random::Range(0.01f, 1.0f);
    const float g = engine::Random::Range(0.01f, 1.0f);
    const float b = engine::Random::Range(0.01f, 1.0f);
    for (auto& renderer : bikeRenderer) {
        if (renderer)
            renderer->material().color = engine::Color{r, g, b, 1.0f};
    }
}

}  // namespace game
