/*
 * Keeps the roster's unlocks, selection and video progress in step with the preference store.
 * Enabling loads the unlocks first, because the selection is checked against them; later changes
 * are written as they happen. TryUnlock asks for no payment, so a caller that sells a pet must
 * take the coins before calling it.
 */
#include "missions_npc/PetManager.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AdsManager.h"

namespace game {

namespace {
using engine::PlayerPrefs;
}  // namespace

void PetManager::OnEnable() {
    // The same manager enabled again passes this test and reloads its state from the preferences.
    if (I && I.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    I = this;
    LoadUnlocks();
    LoadSelection();
}

void PetManager::LoadUnlocks() {
    // Pet 0 needs no key; for the others only a stored 1 counts as unlocked.
    for (std::size_t i = 0; i < pets.size(); ++i)
        pets[i].unlocked = i == 0 || PlayerPrefs::GetInt(UNLOCK_KEY + pets[i].id, 0) == 1;
}

void PetManager::LoadSelection() {
    selectedIndex_ = PlayerPrefs::GetInt(SELECTED_KEY, 0);
    // A stored pet that is gone or still locked falls back to the free one; the key stays as it is.
    if (!InRoster(selectedIndex_) || !pets[static_cast<std::size_t>(selectedIndex_)].unlocked)
        selectedIndex_ = 0;
}

void PetManager::SelectPet(int index) {
    if (!InRoster(index) || !pets[static_cast<std::size_t>(index)].unlocked)
        return;
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event("PetSelected_" + pets[static_cast<std::size_t>(index)].id);
    selectedIndex_ = index;
    PlayerPrefs::SetInt(SELECTED_KEY, index);
}

bool PetManager::TryUnlock(int index) {
    if (!InRoster(index))
        return false;
    PetData& pet = pets[static_cast<std::size_t>(index)];
    // An already unlocked pet returns here, so the current selection changes only on a fresh
    // unlock.
    if (pet.unlocked)
        return true;
    pet.unlocked = true;
    PlayerPrefs::SetInt(UNLOCK_KEY + pet.id, 1);
    SelectPet(index);
    return true;
}

int PetManager::GetWatchedRVCount(int index) const {
    if (!InRoster(index))
        return 0;
    return PlayerPrefs::GetInt(RV_PROGRESS_KEY + pets[static_cast<std::size_t>(index)].id, 0);
}

void PetManager::IncrementRVCount(int index) {
    if (!InRoster(index))
        return;
    const PetData& pet = pets[static_cast<std::size_t>(index)];
    const int count = GetWatchedRVCount(index) + 1;
    PlayerPrefs::SetInt(RV_PROGRESS_KEY + pet.id, count);
    // With rvNeeded 3 and 2 stored, this video makes 3 and unlocks the pet. Later calls still
    // raise the count, but TryUnlock then changes nothing.
    if (count >= pet.rvNeeded)
        TryUnlock(index);
}

}  // namespace game
