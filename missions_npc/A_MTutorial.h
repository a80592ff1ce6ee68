#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

/// The tutorial: shows its controls one by one in game time (the first `delay` seconds after the
/// start, each later one entry `index` of `delays` seconds after the one before) and starts the
/// game from its start-game button.
class A_MTutorial : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> controls;
    std::vector<float> delays;
    /// The next control to show; keeps counting for the life of the component.
    int index = 0;
    /// The wait before the next control.
    float delay = 0.0f;

    static constexpr const char* kTutorialKey = "Tutorial";
    static constexpr int kTutorialDone = 6676;

    A_MTutorial();

    void OnDisable() override;

    /// Bound in the scene.
    void StartTutorial();
    /// The tutorial's start-game button: stores "Tutorial" and loads the open world.
    void StartGame();

private:
    engine::Routine Step();

    engine::RoutineHandle steps_;
};

}  // namespace game
