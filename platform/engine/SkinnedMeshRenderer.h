#pragma once

#include "platform/engine/Renderer.h"

namespace engine {

/// A renderer that draws a skinned (animated) mesh. Headless: like Renderer, it keeps its
/// materials and its enabled flag, which decides whether the mesh would be seen. Main thread only.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;
};

}  // namespace engine
