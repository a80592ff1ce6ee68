/*
 * Drives the pet shop: Start wires the buttons and opens on the selected pet, stepping moves
 * currentIndex, and RefreshUI rebuilds the preview, name and buttons from the roster entry. Unlock
 * state stays in PetManager; buying or watching a video changes it there, and the view is then
 * redrawn from it. The methods fetch the entry afresh through Entry and do nothing when it returns
 * null.
 */
#include "missions_npc/PetSelectionUI.h"

#include <string>

#include "flow/coinsmanger.h"
#include "missions_npc/PetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "services/AdsManager.h"
#include "services/GpRewardHandler.h"

namespace game {

namespace {

/// The roster entry at `index`, or null without a manager or outside its roster.
PetData* Entry(int index) {
    PetManager* manager = PetManager::I.Get();
    if (!manager || !manager->InRoster(index))
        return nullptr;
    // This points into the manager's vector, so use it at once and do not store it: a change in
    // the roster's size can leave it dangling.
    return &manager->pets[static_cast<std::size_t>(index)];
}

void LogEvent(const std::string& name) {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(name);
}

}  // namespace

PetSelectionUI::PetSelectionUI() {
    RegisterMethod("OnPrev", &PetSelectionUI::OnPrev);
    RegisterMethod("OnNext", &PetSelectionUI::OnNext);
    RegisterMethod("OnAction", &PetSelectionUI::OnAction);
    RegisterMethod("OnWatchAd", &PetSelectionUI::OnWatchAd);
    RegisterMethod("RefreshUI", &PetSelectionUI::RefreshUI);
}

void PetSelectionUI::Start() {
    // The listeners capture a Ref and test it on each click, so they do not depend on this
    // component outliving the buttons.
    engine::Ref<PetSelectionUI> self = this;
    auto listen = [&self](const engine::Ref<engine::Button>& button, void (PetSelectionUI::*call)()) {
        if (button)
            button->onClick().AddListener([self, call] {
                if (self)
                    (self.Get()->*call)();
            });
    };
    listen(prevButton, &PetSelectionUI::OnPrev);
    listen(nextButton, &PetSelectionUI::OnNext);
    listen(actionButton, &PetSelectionUI::OnAction);
    listen(rvButton, &PetSelectionUI::OnWatchAd);
    currentIndex = PetManager::I ? PetManager::I->SelectedIndex() : 0;
    RefreshUI();
}

void PetSelectionUI::Step(int by) {
    PetManager* manager = PetManager::I.Get();
    if (!manager || manager->pets.empty())
        return;
    const int count = static_cast<int>(manager->pets.size());
    // In C++ the remainder keeps the sign of the dividend, hence the added count. With 5 pets,
    // stepping back from 0 gives (-1 + 5) % 5 = 4, and stepping on from 4 gives (0 + 5) % 5 = 0.
    currentIndex = ((currentIndex + by) % count + count) % count;
    RefreshUI();
}

void PetSelectionUI::OnPrev() {
    Step(-1);
}

void PetSelectionUI::OnNext() {
    Step(1);
}

void PetSelectionUI::RefreshUI() {
    // The old model goes before the entry is looked up, so a missing entry leaves no stale preview
    // behind.
    if (currentPreview)
        engine::Object::Destroy(currentPreview.Get());
    currentPreview.Reset();
    const PetData* pet = Entry(currentIndex);
    if (!pet)
        return;
    if (pet->prefab) {
        currentPreview = engine::Object::Instantiate(pet->prefab, previewContainer.Get());
        if (currentPreview) {
            engine::Transform* t = currentPreview->transform();
            t->SetLocalPosition(previewPosition);
            t->SetLocalEulerAngles(previewRotation);
        }
    }
    if (nameText)
        nameText->SetText(pet->id);
    UpdateActionButton();
    UpdateRVButton();
}

void PetSelectionUI::UpdateActionButton() {
    const PetData* pet = Entry(currentIndex);
    if (!pet || !actionButton)
        return;
    auto* label = actionButton->gameObject()->GetComponentInChildren<engine::Text>(true);
    if (pet->unlocked) {
        if (MoneyIcon)
            MoneyIcon->SetActive(false);
        // The manager needs no check here: Entry returned a pet, which it does only when there is
        // a manager.
        const bool selected = PetManager::I->SelectedIndex() == currentIndex;
        if (label)
            label->SetText(selected ? "Selected" : "Select");
        actionButton->SetInteractable(!selected);
    } else {
        if (MoneyIcon)
            MoneyIcon->SetActive(true);
        if (label)
            label->SetText(std::to_string(pet->price));
        // The price stays clickable even when the coins fall short; OnAction finds that out when
        // it tries to spend them.
        actionButton->SetInteractable(true);
    }
}

void PetSelectionUI::UpdateRVButton() {
    const PetData* pet = Entry(currentIndex);
    if (!pet || !rvButton)
        return;
    // One button serves the whole roster, so it must be switched back on when the player steps
    // from an unlocked pet to a locked one.
    rvButton->gameObject()->SetActive(!pet->unlocked);
    if (!pet->unlocked && rvCountText) {
        // One video watched out of three needed reads "1/3".
        rvCountText->SetText(std::to_string(PetManager::I->GetWatchedRVCount(currentIndex)) + "/" +
                             std::to_string(pet->rvNeeded));
    }
}

void PetSelectionUI::OnAction() {
    PetData* pet = Entry(currentIndex);
    if (!pet)
        return;
    if (pet->unlocked) {
        PetManager::I->SelectPet(currentIndex);
        // Selecting changes only this button, so the full refresh, which would destroy and rebuild
        // the model, is not needed.
        UpdateActionButton();
        return;
    }
    coinsmanger* wallet = coinsmanger::Instance.Get();
    // Payment comes before the unlock: when the spend is refused, the pet stays locked and no
    // event is logged.
    if (!wallet || !wallet->SpendCoins(pet->price))
        return;
    LogEvent("PetUnlocked_Coins_" + pet->id);
    // TryUnlock also selects the pet, so the refresh shows it as "Selected" and hides the video
    // button.
    PetManager::I->TryUnlock(currentIndex);
    RefreshUI();
}

void PetSelectionUI::OnWatchAd() {
    const PetData* pet = Entry(currentIndex);
    if (!pet || pet->unlocked || !AdsManager::Instance)
        return;
    if (PetManager::I->GetWatchedRVCount(currentIndex) >= pet->rvNeeded)
        return;
    // The reward may arrive after this screen is gone. The callback counts the video through the
    // manager in any case and needs this component only for the redraw.
    engine::Ref<PetSelectionUI> self = this;
    // The video counts for the pet it was asked for.
    const int index = currentIndex;
    GpRewardHandler::ShowRewardedVideoOnly([self, index] {
        PetManager* manager = PetManager::I.Get();
        if (!manager)
            return;
        manager->IncrementRVCount(index);
        // A video that leaves the pet short of its target keeps it locked, so no unlock event is
        // logged.
        if (manager->InRoster(index) && manager->pets[static_cast<std::size_t>(index)].unlocked)
            LogEvent("PetUnlocked_RV_" + manager->pets[static_cast<std::size_t>(index)].id);
        if (self)
            self->RefreshUI();
    });
}

}  // namespace game
