#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Switches its objects on each time its own object is shown.
class A_TutorialEnabled : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objs;

    void OnEnable() override;
};

}  // namespace game
