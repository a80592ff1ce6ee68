#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace kits {

class UltimateCharacterLocomotion;

/// An ability of the character-controller package: a component beside the character's
/// locomotion, started and stopped only through it (TryStartAbility / TryStopAbility).
class Ability : public engine::MonoBehaviour {
public:
    /// The ability runs (started and not yet stopped).
    [[nodiscard]] bool IsActive() const { return active_; }
    /// The package's own test whether the ability may start now.
    [[nodiscard]] virtual bool CanStartAbility() { return true; }
    /// While active, the locomotion does not walk the character by itself.
    [[nodiscard]] virtual bool BlocksMovement() const { return false; }
    /// The locomotion on the same object, or null.
    [[nodiscard]] UltimateCharacterLocomotion* locomotion() const;

protected:
    friend class UltimateCharacterLocomotion;
    /// Called once the ability became active.
    virtual void AbilityStarted() {}
    /// A stop was asked for: return true to stop now, false to refuse or to finish first (then
    /// call StopAbilityNow when done). `force` stops regardless of the answer.
    virtual bool OnStopRequested(bool force) {
        (void)force;
        return true;
    }
    /// Called once the ability stopped.
    virtual void AbilityStopped() {}
    /// Ends the ability from inside, e.g. after its leaving animation.
    void StopAbilityNow();

private:
    bool active_ = false;
};

}  // namespace kits
