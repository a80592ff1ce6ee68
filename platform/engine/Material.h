#pragma once

#include <string>

#include "platform/engine/Color.h"

namespace engine {

/// What a renderer draws with: a name and a main colour (headless: nothing is drawn, the values
/// are kept for the game and its tests). Plain value; renderers share one through a pointer.
struct Material {
    std::string name;
    Color color = Color::white();
};

}  // namespace engine
