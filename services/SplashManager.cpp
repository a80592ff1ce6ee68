/*
 * Decides at start whether the policy panel is needed. With the policy already accepted it goes
 * straight on; otherwise it loads the panel and waits for the accept button. Both ways, and the
 * fallback for a missing panel, meet in OnPolicyAccepted, which hands over at most once.
 */
#include "services/SplashManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "services/AdConstants.h"
#include "services/AdsManager.h"
#include "services/MonetizationDebugger.h"

namespace game {

SplashManager::SplashManager() {
    RegisterMethod("Accept", &SplashManager::Accept);
    RegisterMethod("VisitWebsite", &SplashManager::VisitWebsite);
}

void SplashManager::Start() {
    if (AdConstants::PolicyAccepted()) {
        OnPolicyAccepted();
        return;
    }
    engine::GameObject* panel = engine::Object::Instantiate(engine::Resources::Load(resourcePath));
    PolicyPanel = panel ? panel->GetComponent<SplashPolicyPanel>() : nullptr;
    if (!PolicyPanel) {
        // A broken scene set-up must not leave the player on a blank splash for good.
        engine::Debug::LogError("SplashManager: no policy panel at '" + resourcePath + "'");
        // The acceptance is not stored on this path, so the next launch tries the panel again.
        OnPolicyAccepted();
        return;
    }
    engine::Ref<SplashManager> self(this);
    PolicyPanel->SetListeners(
        [self] {
            if (self)
                self->Accept();
        },
        [self] {
            if (self)
                self->VisitWebsite();
        });
    // Created only when the panel is shown, so the log switch does not exist once the policy has
    // been accepted in an earlier run.
    engine::GameObject::Create("MonetizationDebugger")->AddComponent<MonetizationDebugger>();
}

void SplashManager::Accept() {
    OnPolicyAccepted();
    AdConstants::AcceptPolicy();
    if (PolicyPanel)
        PolicyPanel->HideCanvas();
}

void SplashManager::VisitWebsite() {
    if (AdsManager::Instance)
        AdsManager::Instance->VisitPrivacyPolicy();
}

void SplashManager::OnPolicyAccepted() {
    // A second tap in the same frame must not start a second loading bar.
    if (handedOver_)
        return;
    // Set before the calls below, so a nested call returns at the check above as well.
    handedOver_ = true;
    if (AdsManager::Instance)
        AdsManager::Instance->Initialize();
    if (Callback)
        Callback->OnPolicyAccepted();
    else
        engine::Debug::LogError("SplashManager: no loading screen to hand over to");
}

}  // namespace game
