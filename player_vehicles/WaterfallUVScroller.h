#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace game {

/// Scrolls the main texture of its renderer's material each frame (a waterfall, running water).
/// Main thread only.
class WaterfallUVScroller : public engine::MonoBehaviour {
public:
    /// Own renderer, taken at start.
    engine::Ref<engine::Renderer> myrender;
    /// Scroll speeds, texture widths per second.
    float speedY = 0.5f;
    float speedX = 0.0f;
    /// Offsets scrolled so far.
    float timeWentX = 0.0f;
    float timeWentY = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace game
