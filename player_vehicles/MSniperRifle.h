#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class SkinnedMeshRenderer;
}  // namespace engine

namespace kits {
class CameraController;
}

namespace game {

/// The sniper rifle item: while it is in hand the camera controller knows a sniper is active,
/// and the rifle's mesh hides while the view is zoomed in below a field of view of 25. Main thread only.
class MSniperRifle : public engine::MonoBehaviour {
public:
    engine::Ref<kits::CameraController> cameraController;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::SkinnedMeshRenderer> sniperRenderer;
    bool isRenderOff = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace game
