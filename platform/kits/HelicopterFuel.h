#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/HelicopterController.h"
#include "platform/ui/Image.h"

namespace kits {

/// The helicopter-flight package's fuel tank. While enabled it burns `burnRate` a second of game
/// time as long as the controller's motor runs; the tank never goes below exactly 0, and an empty
/// tank stops the motor (the helicopter drops). `fuelBar` shows the share left. `Instance` is the
/// last tank that woke. Main thread only.
class HelicopterFuel : public engine::MonoBehaviour {
public:
    static inline engine::Ref<HelicopterFuel> Instance;

    float MaxFuel = 100.0f;
    float CurrentFuel = 100.0f;
    float burnRate = 0.5f;
    engine::Ref<HelicopterController> controller;
    engine::Ref<engine::Image> fuelBar;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowLevel();
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace kits
