#pragma once

#include "platform/engine/CachedComponent.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Vector2.h"

namespace game {

/// Scrolls the main texture of its renderer's first material after the other frame updates (an
/// animated arrow). While the renderer is off the offset keeps growing but is not written, so the
/// texture jumps on when it is switched on again. Main thread only.
class Animationtexture : public engine::MonoBehaviour {
public:
    /// Texture widths per second.
    engine::Vector2 Animationspeed{-0.5f, 0.0f};
    /// Offset scrolled so far.
    engine::Vector2 uvOffset{};

    void LateUpdate() override;

private:
    engine::CachedComponent<engine::Renderer> renderer_;
};

}  // namespace game
