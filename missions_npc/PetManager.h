#pragma once

#include <vector>

#include "missions_npc/PetData.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The pet roster of the menu scene: which pets are unlocked, how many videos each has had and
/// which one is selected, all kept in the preference store. Pet 0 is always unlocked. Main thread only.
class PetManager : public engine::MonoBehaviour {
public:
    static constexpr const char* UNLOCK_KEY = "pet_unlocked_";
    static constexpr const char* SELECTED_KEY = "CurrentPetIndex";
    static constexpr const char* RV_PROGRESS_KEY = "pet_rv_progress_";

    /// The live manager; a second one destroys itself when enabled.
    static inline engine::Ref<PetManager> I;

    /// The roster; its order is the pet index.
    std::vector<PetData> pets;

    [[nodiscard]] int SelectedIndex() const { return selectedIndex_; }

    void OnEnable() override;

    void LoadUnlocks();
    void LoadSelection();
    /// Selects an unlocked pet of the roster; anything else is ignored.
    void SelectPet(int index);
    /// Unlocks and selects the pet; false outside the roster, true when it is (now) unlocked.
    bool TryUnlock(int index);
    [[nodiscard]] int GetWatchedRVCount(int index) const;
    /// Counts one more watched video for the pet; the last one needed unlocks it.
    void IncrementRVCount(int index);

    [[nodiscard]] bool InRoster(int index) const {
        return index >= 0 && index < static_cast<int>(pets.size());
    }

private:
    int selectedIndex_ = 0;
    static inline engine::ResetHook resetInstance{[] { I.Reset(); }};
};

}  // namespace game
