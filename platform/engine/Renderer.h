#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Material.h"

namespace engine {

/// Draws its object with one or more materials (headless: only the materials are kept). Several
/// renderers may share materials, as a template's parts do; `material()` and `materials()` give the
/// renderer its own copies first, so painting one object never changes another. Main thread only.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    /// A copy (Instantiate) shares the materials it was drawn with and makes its own on first use.
    Renderer(const Renderer& other) : Behaviour(other), shared_(other.shared_) {}

    /// The first material as shared with other renderers (null when none was set). Do not keep the
    /// pointer past the frame: `material()` or `SetSharedMaterial` may replace it.
    [[nodiscard]] const Material* sharedMaterial() const {
        return shared_.empty() ? nullptr : shared_[0].get();
    }
    /// Makes this renderer draw with `material` alone, shared with whoever else holds it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// Makes this renderer draw with `materials` in order (slot 0 is `material()`), shared.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// Number of material slots (0 until one is set).
    [[nodiscard]] int materialCount() const { return static_cast<int>(shared_.size()); }
    /// This renderer's own instance of the first material: on first use (or after a Set call) a copy
    /// of the shared one (a default material when there is none) replaces it for this renderer only.
    [[nodiscard]] Material& material();
    /// This renderer's own instances of every slot, made as `material()` makes the first. Do not
    /// keep the pointers past the frame.
    [[nodiscard]] std::vector<Material*> materials();
    /// True once `material()` or `materials()` made this renderer's own instances.
    [[nodiscard]] bool hasOwnMaterial() const { return ownsMaterial_; }

private:
    void MakeOwn();

    std::vector<std::shared_ptr<Material>> shared_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
