#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers (bit i = layer i). Layer names are registered by the content; the
/// built-in ones are 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
struct LayerMask {
    int value = -1;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: masks are passed as ints
    constexpr operator int() const { return value; }
    [[nodiscard]] constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }

    /// Everything but layer 2 ("Ignore Raycast"): what queries use by default.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = -1;

    /// Layer index of a name, -1 when unknown.
    static int NameToLayer(std::string_view name);
    /// Name of a layer, empty when none.
    static std::string LayerToName(int layer);
    /// Mask of the named layers (unknown names are skipped).
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Names a layer (8-31 for the game's own; 0-7 are the built-ins). Out-of-range is logged.
    static void SetLayerName(int layer, std::string name);
    static void ResetNames();
};

}  // namespace engine
