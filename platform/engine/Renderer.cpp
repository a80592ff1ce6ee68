/*
 * Keeps a renderer's material slots and trades shared materials for private copies when a caller
 * asks for a writable one. Both setters clear ownsMaterial_, so the next material() or materials()
 * call copies afresh through MakeOwn.
 */
#include "platform/engine/Renderer.h"

#include "platform/engine/MainThread.h"
#include "platform/engine/Material.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    AssertMainThread("Renderer::SetSharedMaterial");
    shared_.clear();
    shared_.push_back(std::move(material));
    ownsMaterial_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    AssertMainThread("Renderer::SetSharedMaterials");
    shared_ = std::move(materials);
    ownsMaterial_ = false;
}

void Renderer::MakeOwn() {
    if (ownsMaterial_)
        return;
    // The null slot added here becomes a default Material in the loop below, so material() can
    // index slot 0 even after an empty list was set.
    if (shared_.empty())
        shared_.push_back(nullptr);
    for (auto& slot : shared_)
        slot = slot ? std::make_shared<Material>(*slot) : std::make_shared<Material>();
    ownsMaterial_ = true;
}

Material& Renderer::material() {
    AssertMainThread("Renderer::material");
    MakeOwn();
    return *shared_[0];
}

std::vector<Material*> Renderer::materials() {
    AssertMainThread("Renderer::materials");
    MakeOwn();
    std::vector<Material*> out;
    out.reserve(shared_.size());
    for (auto& slot : shared_)
        out.push_back(slot.get());
    return out;
}

}  // namespace engine
