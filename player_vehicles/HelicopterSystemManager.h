#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/kits/HelicopterGameCanvas.h"

namespace game {

/// Sets up the helicopter's controls and camera when the player takes off; one per scene.
/// Main thread only.
class HelicopterSystemManager : public engine::MonoBehaviour {
public:
    enum class ControllerType { KeyboardMouse = 0, Mobile = 1 };
    enum class CameraType { Interior_FPS = 0, Outdoor_TPS = 1 };
    enum class HelicopterGameType { Arcade = 0, Simulator = 1 };

    static constexpr engine::Vector2 kCockpitOutdoor{0.0f, 150.0f};
    static constexpr engine::Vector2 kCockpitInterior{0.0f, -50.0f};

    static inline engine::Ref<HelicopterSystemManager> Instance;

    ControllerType controllerType = ControllerType::Mobile;
    CameraType cameraType = CameraType::Outdoor_TPS;
    HelicopterGameType gameType = HelicopterGameType::Arcade;
    bool ShowCockpit = true;
    bool ShowRadar = true;
    engine::Ref<engine::GameObject> cameraFPS;
    engine::Ref<engine::GameObject> cameraTPS;
    engine::Ref<engine::GameObject> CanvasObj;
    /// The flight package's game canvas.
    engine::Ref<kits::HelicopterGameCanvas> gameCanvas;

    void Awake() override;
    void OnDestroy() override;
    /// Controls and camera for flying.
    void activeheli();
    /// The camera the player flies with: TPS unless the camera type is 0.
    [[nodiscard]] engine::Transform* GetCamera() const;

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
