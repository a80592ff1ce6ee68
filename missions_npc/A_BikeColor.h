#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace game {

/// Paints a traffic bike in one random colour when it is first created: red, green and blue each in
/// [0.01, 1], on the own material of every listed renderer.
class A_BikeColor : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Renderer>> bikeRenderer;
    /// Created empty; nothing reads or fills it.
    std::vector<int> index;
    /// Paint at creation; off keeps the template's colours.
    bool isswitchcolor = true;

    void Awake() override;
};

}  // namespace game
