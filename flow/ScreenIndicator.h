#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

namespace game {

/// An objective marker on the HUD that follows a mission target through a view camera.
/// (Following, border clamping and colours come with the HUD pieces; for now it holds its values.)
class ScreenIndicator : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> target;

    /// The camera to project with and the target to follow.
    void SetValues(engine::Camera* c, engine::Transform* t) {
        cam = c;
        target = t;
    }
};

}  // namespace game
