/*
 * Shows or removes a single offline panel according to connectivity reports. Visibility picks the
 * source: Initialize hooks the facade's poll, OnEnable hooks scene changes, and OnDemand installs
 * neither, leaving direct calls to Hide. Both hooks end in Hide, which owns the panel's whole
 * life.
 */
#include "services/InternetPanelManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "services/AdConstants.h"
#include "services/AdsManager.h"

namespace game {

InternetPanelManager::InternetPanelManager() = default;

void InternetPanelManager::Initialize() {
    if (Visibility != PopupStatus::OnUpdateLoop)
        return;
    if (!AdsManager::Instance)
        return;
    engine::Ref<InternetPanelManager> self(this);
    AdsManager::Instance->SetInternetCallback([self](bool online) {
        // The callback is held by the facade and may outlive this component, so the reference is
        // tested first.
        if (self)
            self->Hide(online);
    });
}

void InternetPanelManager::OnEnable() {
    if (Visibility != PopupStatus::OnSceneChange)
        return;
    engine::Ref<InternetPanelManager> self(this);
    engine::SceneManager::AddActiveSceneChanged(this, [self](const engine::Scene&, const engine::Scene&) {
        if (self)
            self->Hide(AdConstants::InternetAvailable());
    });
}

void InternetPanelManager::OnDisable() {
    engine::SceneManager::RemoveActiveSceneChanged(this);
}

void InternetPanelManager::Hide(bool internetStatus) {
    if (internetStatus) {
        if (Panel)
            engine::Object::Destroy(Panel.Get());
        // Emptied at once, so the next offline report can build a new panel instead of stopping at
        // the test below.
        Panel.Reset();
        return;
    }
    if (Panel)
        return;
    // Read only when a panel is about to be created; switching the option off does not remove one
    // already shown.
    if (!AdsManager::Instance || !AdsManager::Instance->ShowInternetPopup)
        return;
    engine::Prefab prefab = engine::Resources::Load(resourcePath);
    if (!prefab) {
        engine::Debug::LogError("InternetPanelManager: no panel template at \"" + resourcePath + "\"");
        return;
    }
    engine::GameObject* panel = engine::Object::Instantiate(prefab);
    if (!panel)
        return;
    // The panel survives scene loads, so it stays until Hide is told the device is online.
    engine::Object::DontDestroyOnLoad(panel);
    Panel = panel;
}

}  // namespace game
