#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Fwd.h"

namespace engine {

class GameObject;

/// Fades and gates a whole panel: its alpha multiplies the panel's graphics, and a group that is
/// not interactable (or does not block raycasts) makes every control below it unusable. A
/// disabled group has no effect. Groups nest unless `ignoreParentGroups` is set.
class CanvasGroup : public Behaviour {
public:
    /// Opacity 0..1 (values outside are clamped; NaN is ignored).
    [[nodiscard]] float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    /// False lets taps pass through the panel (its controls cannot be tapped).
    [[nodiscard]] bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    [[nodiscard]] bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    /// True when every enabled group on `go` and its ancestors (up to one that ignores its
    /// parents) is interactable.
    [[nodiscard]] static bool AllowsInteraction(const GameObject* go);
    /// The same for blocksRaycasts: false when a tap would pass through.
    [[nodiscard]] static bool AllowsRaycasts(const GameObject* go);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
