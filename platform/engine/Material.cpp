/*
 * Holds the set of registered shader names, which Register fills and Find searches; both must run
 * on the main thread.
 */
#include "platform/engine/Material.h"

#include <set>

#include "platform/engine/MainThread.h"

namespace engine {

namespace {

std::set<std::string, std::less<>>& Shaders() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

Shader Shader::Find(std::string_view name) {
    AssertMainThread("Shader::Find");
    const auto& names = Shaders();
    return names.find(name) == names.end() ? Shader{} : Shader{std::string(name)};
}

void Shader::Register(std::string_view name) {
    AssertMainThread("Shader::Register");
    // An empty name is refused because an empty Shader means not found.
    if (!name.empty())
        Shaders().emplace(name);
}

}  // namespace engine
