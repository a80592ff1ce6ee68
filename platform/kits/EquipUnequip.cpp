/*
 * Swaps the character's item set, either at once or through a coroutine that hides the held item
 * halfway. Both ways end in Apply, which updates the set and stops the ability. AbilityStopped and
 * OnDisable drop a change that has not got that far.
 */
#include "platform/kits/EquipUnequip.h"

#include "platform/engine/GameObject.h"
#include "platform/kits/ItemSetManager.h"
#include "platform/kits/UltimateCharacterLocomotion.h"

namespace kits {

bool EquipUnequip::StartEquipUnequip(int itemSetIndex, bool force, bool immediate) {
    auto* items = GetComponent<ItemSetManager>();
    if (!items || !gameObject()->activeInHierarchy())
        return false;
    UltimateCharacterLocomotion* loco = locomotion();
    if (!IsActive()) {
        const bool started = loco && loco->TryStartAbility(this);
        if (!started && !force)
            return false;
    }
    // Without this the replaced coroutine would still reach Apply later and put its older item set
    // over the new one.
    if (change_)
        StopCoroutine(change_);
    change_ = {};
    if (immediate) {
        Apply(itemSetIndex);
        return true;
    }
    pending_ = itemSetIndex;
    change_ = StartCoroutine(Change(itemSetIndex));
    return true;
}

engine::Routine EquipUnequip::Change(int itemSetIndex) {
    const float half = equipDuration * 0.5f;
    co_await engine::WaitForSeconds(half);
    // The item in hand is put away first.
    if (auto* items = GetComponent<ItemSetManager>(); items && items->ActiveItem())
        items->ActiveItem()->SetActive(false);
    co_await engine::WaitForSeconds(equipDuration - half);
    // Cleared before Apply, which stops the ability: AbilityStopped would otherwise try to stop
    // this coroutine from within itself.
    change_ = {};
    Apply(itemSetIndex);
}

void EquipUnequip::Apply(int itemSetIndex) {
    pending_ = -1;
    if (auto* items = GetComponent<ItemSetManager>())
        items->UpdateActiveItemSet(m_ItemSetCategoryIndex, itemSetIndex);
    if (IsActive())
        StopAbilityNow();
}

void EquipUnequip::OnDisable() {
    change_ = {};
    pending_ = -1;
    StopAbilityNow();
}

void EquipUnequip::AbilityStopped() {
    // Stopped from outside (forced) before the change ended: it does not happen.
    if (change_)
        StopCoroutine(change_);
    change_ = {};
    pending_ = -1;
}

}  // namespace kits
