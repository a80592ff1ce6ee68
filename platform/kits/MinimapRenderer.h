#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/MinimapCamera.h"

namespace kits {

/// The minimap package's renderer on the HUD: draws the map around its camera's object.
class MinimapRenderer : public engine::MonoBehaviour {
public:
    /// The camera the map follows; empty until the game hands one over (or once it is destroyed).
    [[nodiscard]] MinimapCamera* minimapCamera() const { return camera_.Get(); }
    /// Sets the followed camera; null detaches the map.
    void SetMinimapCamera(MinimapCamera* camera) { camera_ = camera; }

private:
    engine::Ref<MinimapCamera> camera_;
};

}  // namespace kits
