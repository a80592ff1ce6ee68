/*
 * Keeps one process-wide table of 32 layer names and translates between names, layer numbers and
 * bit masks. Every access goes through Names(), which loads the built-in names on first use, so
 * lookups work without any setup call.
 */
#include "platform/engine/LayerMask.h"

#include <array>

#include "platform/engine/Debug.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names;
    static bool initialised = false;
    if (!initialised) {
        // Set before ResetNames runs, because ResetNames calls Names() itself and would otherwise
        // recurse without end.
        initialised = true;
        LayerMask::ResetNames();
    }
    return names;
}
}  // namespace

void LayerMask::ResetNames() {
    auto& names = Names();
    names.fill({});
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

int LayerMask::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        // Unnamed slots are skipped, so an empty name gives -1; of two layers with the same name
        // the lower one wins.
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31)
        return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        // With "Water" at 4 and "UI" at 5 the mask is 16 | 32 = 48.
        if (layer >= 0)
            mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("Layer index " + std::to_string(layer) + " is out of range 0-31.");
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
