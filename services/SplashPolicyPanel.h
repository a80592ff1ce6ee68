#pragma once

#include <functional>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace game {

/// The privacy-policy panel: an accept button, a button that opens the policy, and its canvas.
class SplashPolicyPanel : public engine::MonoBehaviour {
public:
    /// Adds `onAccept` to the accept button's clicks and `onVisit` to the policy button's.
    void SetListeners(std::function<void()> onAccept, std::function<void()> onVisit);
    /// Switches the panel's canvas off; the panel object stays.
    void HideCanvas();

    engine::Ref<engine::Button> m_AcceptBtn;
    engine::Ref<engine::Button> m_PolicyBtn;
    engine::Ref<engine::Canvas> m_Canvas;
};

}  // namespace game
