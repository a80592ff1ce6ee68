#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace game {

/// The training-school level-select screen: opens the level buttons up to the stored progress
/// ("TrainingSchoolLevels") when it starts, and offers to open them all.
class CheckUnlockLevels_TS : public engine::MonoBehaviour {
public:
    CheckUnlockLevels_TS();

    static constexpr const char* kProgressKey = "TrainingSchoolLevels";

    /// One button per level, in level order.
    std::vector<engine::Ref<engine::Button>> Levels;
    engine::Ref<engine::GameObject> UnlockAllLevelsButton;
    int levelNo = 0;

    void Start() override;

    /// Stores the last level as reached; the buttons open the next time the screen starts.
    void UnlockAllLevels();
    void hideButton();
};

}  // namespace game
