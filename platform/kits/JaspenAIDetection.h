#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace kits {

/// The NPC combat AI package's senses: four times a second, while the set runs, it takes as its
/// target the nearest active object tagged `targetTag` within `detectionRadius` metres (the player
/// on foot, or the vehicle he drives, which carries his tag). Main thread only.
class JaspenAIDetection : public engine::MonoBehaviour {
public:
    std::string targetTag = "Player";
    float detectionRadius = 80.0f;
    /// Seconds between two looks.
    float interval = 0.25f;

    void Update() override;

    /// What the character fights now; empty when nothing is in range.
    [[nodiscard]] engine::Transform* target() const { return target_.Get(); }
    /// Looks at once (the next look is `interval` later).
    void Look();

private:
    engine::Ref<engine::Transform> target_;
    float sinceLook_ = 0.0f;
    bool looked_ = false;
};

}  // namespace kits
