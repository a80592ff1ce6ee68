#pragma once

#include <string>
#include <vector>

#include "platform/engine/Prefab.h"

namespace engine {

/// Templates registered by name (by the content), loaded by that name.
class Resources {
public:
    /// Registers (or replaces) a template.
    static void Register(const std::string& name, Prefab::Builder builder);
    /// The template of that name, or an empty Prefab.
    [[nodiscard]] static Prefab Load(const std::string& name);
    [[nodiscard]] static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
