#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

/// The on-foot sprint stamina: a full bar lasts 30 s of sprinting (game time) and an empty one
/// refills in 40 s. Run dry, it opens the stamina dialog and hides the sprint button for 1 s. The
/// drain runs only while `IsStaminaLoadAgain` is set, the refill only while it is not. Stamina is
/// not stored. Main thread only.
class StaminaController : public engine::MonoBehaviour {
public:
    StaminaController();

    static inline engine::Ref<StaminaController> Instance;

    /// The out-of-stamina dialog.
    engine::Ref<engine::CanvasGroup> StaminaPanel;
    /// Stamina from 0 to 1 (a frame that crosses 0 may leave it a little below).
    float smoothValue = 1.0f;
    bool IsStaminaLoadAgain = false;
    /// The stamina bar; its fill mirrors smoothValue.
    engine::Ref<engine::Image> StaminaFiller;
    /// The sprint button.
    engine::Ref<engine::GameObject> RunButton;

    void Awake() override { Instance = this; }
    void OnDisable() override;

    /// Starts draining (one drain at a time).
    void StartUsingStamina();
    void StopUsingStamina();
    /// Starts refilling (one refill at a time).
    void StartLoadingStaminaMethod();
    void StopLoadingStaminaMethod();
    /// Stamina to full: the stamina video's reward.
    void OnRewardComplete();
    void OpenStaminaPanel();
    /// Shows the sprint button if hidden.
    void ActiveRunButton();

    [[nodiscard]] bool draining() const { return static_cast<bool>(drain_); }
    [[nodiscard]] bool refilling() const { return static_cast<bool>(refill_); }

private:
    engine::Routine Drain();
    engine::Routine Refill();
    void ShowFill();

    engine::RoutineHandle drain_;
    engine::RoutineHandle refill_;

    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
