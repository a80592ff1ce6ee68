#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace engine {

/// A shader as a material names it (headless: only the name is kept). Empty when unknown.
struct Shader {
    std::string name;
    explicit operator bool() const { return !name.empty(); }

    /// The shader registered under `name`, or an empty one (nothing registered by that name).
    [[nodiscard]] static Shader Find(std::string_view name);
    /// Makes `name` a shader that Find knows (content registers its shaders; kept across Reset).
    static void Register(std::string_view name);
};

/// What a renderer draws with: a name, a main colour, a shader and named textures with their
/// offsets (headless: nothing is drawn, the values are kept for the game and its tests). Plain
/// value; renderers share one through a pointer.
struct Material {
    std::string name;
    Color color = Color::white();
    Shader shader;
    /// Texture names by property ("_MainTex", "_Albedo", ...).
    std::map<std::string, std::string, std::less<>> textures;
    std::map<std::string, Vector2, std::less<>> textureOffsets;

    void SetTexture(std::string_view property, std::string_view texture) {
        textures[std::string(property)] = std::string(texture);
    }
    /// Empty when the property has no texture.
    [[nodiscard]] std::string GetTexture(std::string_view property) const {
        auto it = textures.find(property);
        return it == textures.end() ? std::string{} : it->second;
    }
    void SetTextureOffset(std::string_view property, const Vector2& offset) {
        textureOffsets[std::string(property)] = offset;
    }
    /// (0, 0) when never set.
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view property) const {
        auto it = textureOffsets.find(property);
        return it == textureOffsets.end() ? Vector2{} : it->second;
    }
};

}  // namespace engine
