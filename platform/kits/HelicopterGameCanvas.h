#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace kits {

/// The helicopter-flight package's game canvas: the touch controls for phones, the keyboard and
/// mouse hints for computers and consoles, and the cockpit instruments (`CockpitUI`), which the
/// game moves with the camera. Main thread only.
class HelicopterGameCanvas : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> mobileControls;
    engine::Ref<engine::GameObject> pcConsoleControls;
    engine::Ref<engine::RectTransform> CockpitUI;

    /// Shows the touch controls and hides the keyboard hints.
    void Configure_For_Mobile() { Show(true); }
    /// Shows the keyboard hints and hides the touch controls.
    void Configure_For_PCConsole() { Show(false); }

private:
    void Show(bool mobile) {
        if (mobileControls)
            mobileControls->SetActive(mobile);
        if (pcConsoleControls)
            pcConsoleControls->SetActive(!mobile);
    }
};

}  // namespace kits
