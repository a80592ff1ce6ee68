#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace game {

/// Paints a traffic car in one random colour when it is first created: red, green and blue each in
/// [0.1, 1], on the own material of every listed renderer.
class CarColor : public engine::MonoBehaviour {
public:
    /// The painted body parts.
    std::vector<engine::Ref<engine::Renderer>> carRenderer;
    /// Paint at creation; off keeps the template's colours.
    bool isswitchcolor = true;

    void Awake() override;
};

}  // namespace game
