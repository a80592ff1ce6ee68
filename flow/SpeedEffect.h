#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace game {

/// Speed lines: every frame each line's local depth jitters around `lineLocalZPos`.
class SpeedEffect : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> lines;
    float lineLocalZPos = 10.0f;
    float deltaZ = 0.5f;
    float minZPos = -8.0f;
    float maxZPos = -4.0f;
    float deltaRot = 0.5f;
    float velocityForMaxEffect = 20.0f;
    float velocityForEnableEffect = 5.0f;
    engine::Vector3 spUpdateV3;
    engine::Vector3 speedV3;

    void Update() override;
};

}  // namespace game
