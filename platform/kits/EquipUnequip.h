#pragma once

#include "platform/engine/Routine.h"
#include "platform/kits/Ability.h"

namespace kits {

/// The character-controller package's equip-unequip ability: puts the item in hand away and takes
/// out the item set asked for, through the ItemSetManager on the same object. A change takes
/// `equipDuration` seconds of game time (the item in hand goes at half time, the new one comes at
/// the end) unless immediate; a new request replaces one under way. Main thread only.
class EquipUnequip : public Ability {
public:
    /// The item-set category this ability equips from.
    int m_ItemSetCategoryIndex = 0;
    /// Seconds (game time) of a non-immediate change.
    float equipDuration = 0.5f;

    /// Starts equipping `itemSetIndex`. `force` starts it even where the ability could not start
    /// (another ability runs); `immediate` changes the item set at once. False when refused.
    bool StartEquipUnequip(int itemSetIndex, bool force = false, bool immediate = false);
    /// The item set being equipped (-1 when no change is under way).
    [[nodiscard]] int pendingItemSet() const { return pending_; }

    /// A change under way when the character is switched off is dropped.
    void OnDisable() override;

protected:
    bool OnStopRequested(bool force) override { return force || pending_ < 0; }
    void AbilityStopped() override;

private:
    engine::Routine Change(int itemSetIndex);
    void Apply(int itemSetIndex);

    int pending_ = -1;
    engine::RoutineHandle change_;
};

}  // namespace kits
