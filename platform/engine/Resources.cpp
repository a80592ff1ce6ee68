/*
 * Keeps template builders in one name-keyed map and hands the matching one to a Prefab on Load.
 */
#include "platform/engine/Resources.h"
#include "platform/engine/Prefab.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so a Register call made during static initialisation finds a constructed
// map.
std::map<std::string, std::shared_ptr<const Prefab::Builder>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Prefab::Builder>> registry;
    return registry;
}
}  // namespace

void Resources::Register(const std::string& name, Prefab::Builder builder) {
    // Replacing a name swaps the pointer and leaves the old builder unchanged for whoever still
    // shares it.
    Registry()[name] = std::make_shared<const Prefab::Builder>(std::move(builder));
}

Prefab Resources::Load(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end())
        return {};
    return Prefab(name, it->second);
}

std::vector<std::string> Resources::Names() {
    std::vector<std::string> out;
    for (auto& [name, builder] : Registry())
        out.push_back(name);
    return out;
}

void Resources::Clear() {
    Registry().clear();
}

}  // namespace engine
