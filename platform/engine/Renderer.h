#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Material.h"

namespace engine {

/// Draws its object with a material (headless: only the material is kept). Several renderers may
/// share one material, as a template's parts do; `material()` gives the renderer its own copy first,
/// so painting one object never changes another. Main thread only.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    /// A copy (Instantiate) shares the material it was drawn with and makes its own on first use.
    Renderer(const Renderer& other) : Behaviour(other), shared_(other.shared_) {}

    /// The material as shared with other renderers (null when none was set). Do not keep the
    /// pointer past the frame: `material()` or `SetSharedMaterial` may replace it.
    [[nodiscard]] const Material* sharedMaterial() const { return shared_.get(); }
    /// Makes this renderer draw with `material`, shared with whoever else holds it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material instance: on first use (or after SetSharedMaterial) a copy of
    /// the shared one (a default material when there is none) replaces it for this renderer only.
    [[nodiscard]] Material& material();
    /// True once `material()` made this renderer's own instance.
    [[nodiscard]] bool hasOwnMaterial() const { return ownsMaterial_; }

private:
    std::shared_ptr<Material> shared_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
