/*
 * Wires the panel's two buttons to the owner's callbacks and hides its canvas, skipping references
 * that are not set.
 */
#include "services/SplashPolicyPanel.h"

#include <utility>

namespace game {

// Listeners add up: after two calls, one click runs both.
void SplashPolicyPanel::SetListeners(std::function<void()> onAccept, std::function<void()> onVisit) {
    if (m_AcceptBtn)
        m_AcceptBtn->onClick().AddListener(std::move(onAccept));
    if (m_PolicyBtn)
        m_PolicyBtn->onClick().AddListener(std::move(onVisit));
}

void SplashPolicyPanel::HideCanvas() {
    if (m_Canvas)
        m_Canvas->SetEnabled(false);
}

}  // namespace game
