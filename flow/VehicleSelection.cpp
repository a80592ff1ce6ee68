/*
 * Keeps gun ownership and video progress in PlayerPrefs and redraws the screen from them. The
 * selected gun is the static Equip::m_ItemSetIndex, which the carousel also writes; after each
 * selection CheckUnlockGuns must run to bring lock, buttons and counter in line. A video goes from
 * WatchToUnlock_Reward through its callback to WatchToUnlock, which counts it and, once enough are
 * counted, stores the ownership.
 */
#include "flow/VehicleSelection.h"

#include "flow/GunsSelection.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "player_vehicles/Equip.h"
#include "services/AdsManager.h"
#include "services/GpRewardHandler.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Turns an index outside the list into nullptr, so callers can pass a button or item-set number
// without a range check of their own.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

}  // namespace

VehicleSelection::VehicleSelection() {
    RegisterMethod("CheckUnlockGuns", &VehicleSelection::CheckUnlockGuns);
    RegisterMethod("Check_WatchToUnlock", &VehicleSelection::Check_WatchToUnlock);
    RegisterMethod("WatchToUnlock_Reward", &VehicleSelection::WatchToUnlock_Reward);
    RegisterMethod("WatchToUnlock", &VehicleSelection::WatchToUnlock);
    RegisterMethod("Rewarded", &VehicleSelection::Rewarded);
}

void VehicleSelection::Awake() {
    Instance = this;
}

void VehicleSelection::OnEnable() {
    // Comes before the checks below, since a gun counts as owned only when its key holds 1.
    PlayerPrefs::SetInt(GunKey(0), 1);
    CheckUnlockGuns();
    GunIndexSelect(0);
    engine::Debug::Log("Default Gun: " + std::to_string(game::Equip::m_ItemSetIndex));
    for (auto& h : highlighters)
        engine::SetActiveIfAny(h, false);
    // Starts at 1 because GunIndexSelect(0) has already set lock 0 through CheckUnlockGuns.
    for (int i = 1; i < static_cast<int>(locks.size()); ++i)
        SetLock(i, PlayerPrefs::GetInt(GunKey(i)) != 1);
}

void VehicleSelection::SetLock(int itemSet, bool shown) {
    engine::SetActiveIfAny(At(locks, itemSet), shown);
}

void VehicleSelection::GunIndexSelect(int no) {
    // All animators go off first, so that at most the chosen one runs. They are indexed by button,
    // while locks go by item set: button 3 uses gunAnim[3] but selects item set 4.
    for (auto& anim : gunAnim) {
        if (anim)
            anim->SetEnabled(false);
    }
    if (kits::Animator* anim = At(gunAnim, no))
        anim->SetEnabled(true);
    game::Equip::m_ItemSetIndex = ItemSetForButton(no);
    CheckUnlockGuns();
}

void VehicleSelection::CheckUnlockGuns() {
    const int s = game::Equip::m_ItemSetIndex;
    const bool owned = PlayerPrefs::GetInt(GunKey(s)) == 1;
    SetLock(s, !owned);
    // The two buttons get opposite states: an owned gun can be selected, any other offers the
    // video.
    engine::SetActiveIfAny(watchBtn, !owned);
    engine::SetActiveIfAny(SelectBtn, owned);
    Check_WatchToUnlock();
    engine::Debug::Log("Guns:: " + std::to_string(s));
}

void VehicleSelection::Check_WatchToUnlock() {
    const int s = game::Equip::m_ItemSetIndex;
    // Gun 0 and owned guns need no progress, so the counter keeps its last text.
    if (s == 0 || PlayerPrefs::GetInt(GunKey(s)) == 1)
        return;
    if (watchToUnock_Counter)
        watchToUnock_Counter->SetText(std::to_string(PlayerPrefs::GetInt(WatchKey(s))) + " of " +
                                      std::to_string(kVideosToUnlock));
}

void VehicleSelection::TurnOnHighlighter(int n) {
    // Clears all three lists before lighting entry n, so an n outside a list leaves that list
    // dark.
    for (auto* list : {&highlighters, &guns, &specs}) {
        for (auto& go : *list)
            engine::SetActiveIfAny(go, false);
    }
    engine::SetActiveIfAny(At(highlighters, n), true);
    engine::SetActiveIfAny(At(guns, n), true);
    engine::SetActiveIfAny(At(specs, n), true);
}

void VehicleSelection::WatchToUnlock_Reward() {
    isReward = false;
    engine::Ref<VehicleSelection> self = this;
    GpRewardHandler::ShowRewardedVideoOnly([self] {
        if (self)
            self->WatchToUnlock();
    });
}

void VehicleSelection::WatchToUnlock() {
    // The watched count and the unlock it pays for are one commit.
    engine::PrefsTransaction reward;
    const int s = game::Equip::m_ItemSetIndex;
    const std::string watchKey = WatchKey(s);
    int watched = PlayerPrefs::GetInt(watchKey) + 1;
    PlayerPrefs::SetInt(watchKey, watched);
    engine::Debug::Log("Enter");
    // Gun 0 has nothing to unlock, so its video is counted but goes no further.
    if (s == 0)
        return;
    // With two videos needed, the first gives 1 > 1, which is false, and the second gives 2 > 1,
    // which unlocks.
    if (watched > kVideosToUnlock - 1) {
        PlayerPrefs::SetInt(GunKey(s), 1);
        if (AdsManager::Instance) {
            if (s == 2)
                AdsManager::Instance->Log_FB_Event("Sniper_Rifle_Unlocked");
            else if (s == 1)
                AdsManager::Instance->Log_FB_Event("Assault_Rifle_Unlocked");
        }
        engine::SetActiveIfAny(watchBtn, false);
        engine::SetActiveIfAny(SelectBtn, true);
        SetLock(s, false);
        if (gameObject()->activeInHierarchy())  // a video that ends after the screen closed shows nothing
            StartCoroutine(HideSuccessMessage());
        // Subtracts the price and does not zero the count, so a surplus would carry over: 2 leaves
        // 0, 3 would leave 1.
        watched -= kVideosToUnlock;
        PlayerPrefs::SetInt(watchKey, watched);
        engine::Debug::Log("Enter2");
    }
    if (watchToUnock_Counter)
        watchToUnock_Counter->SetText(std::to_string(watched) + " of " + std::to_string(kVideosToUnlock));
}

engine::Routine VehicleSelection::HideSuccessMessage() {
    engine::SetActiveIfAny(PurchaseSuccessMsg, true);
    co_await engine::WaitForSeconds(2.0f);
    engine::SetActiveIfAny(PurchaseSuccessMsg, false);
}

}  // namespace game
