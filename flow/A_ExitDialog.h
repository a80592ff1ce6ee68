#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

/// The quit dialog of the main menu.
class A_ExitDialog : public engine::MonoBehaviour {
public:
    A_ExitDialog();

    engine::Ref<engine::CanvasGroup> cg;

    void OnEnable() override;

    /// Quits the application.
    void YesButton();
    void NoButton();
    void DeActivate();
};

}  // namespace game
