/*
 * Re-rolls the local z of every set line on each frame.
 */
#include "flow/SpeedEffect.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace game {

void SpeedEffect::Update() {
    for (auto& line : lines) {
        if (!line)
            continue;
        engine::Vector3 p = line->localPosition();
        // Measured from the base and not from the previous z, so offsets never add up; the
        // defaults give 9.5 to 10.5.
        p.z = lineLocalZPos + engine::Random::Range(-deltaZ, deltaZ);
        line->SetLocalPosition(p);
    }
}

}  // namespace game
