#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"

namespace content {

/// A new object under `parent` (the scene root when null), active or not.
inline engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr,
                                bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    if (!active)
        go->SetActive(false);
    return go;
}

inline engine::GameObject* Make(const std::string& name, engine::GameObject* parent, bool active = true) {
    return Make(name, parent ? parent->transform() : nullptr, active);
}

/// A new object at the scene root, active or not.
inline engine::GameObject* MakeRoot(const std::string& name, bool active = true) {
    return Make(name, static_cast<engine::Transform*>(nullptr), active);
}

}  // namespace content
