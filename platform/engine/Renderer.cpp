#include "platform/engine/Renderer.h"

#include "platform/engine/MainThread.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    AssertMainThread("Renderer::SetSharedMaterial");
    shared_ = std::move(material);
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    AssertMainThread("Renderer::material");
    if (!ownsMaterial_) {
        shared_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *shared_;
}

}  // namespace engine
