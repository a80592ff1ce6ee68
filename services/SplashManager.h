#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "services/SplashCallback.h"
#include "services/SplashPolicyPanel.h"

namespace game {

/// The first scene's start of the monetization layer: the privacy-policy panel until the policy
/// has been accepted once, then the layer's start-up and the loading screen.
class SplashManager : public engine::MonoBehaviour {
public:
    static constexpr const char* kDefaultPanelPath = "Prefabs/PolicyPanel (Landscape)";

    SplashManager();

    void Start() override;
    /// The panel's accept button: starts the layer, stores the acceptance, hides the panel.
    void Accept();
    /// The panel's policy button: opens the privacy policy.
    void VisitWebsite();
    /// Starts the layer, then hands over to the loading screen.
    void OnPolicyAccepted();

    engine::Ref<SplashCallback> Callback;
    std::string resourcePath = kDefaultPanelPath;
    engine::Ref<SplashPolicyPanel> PolicyPanel;

private:
    bool handedOver_ = false;
};

}  // namespace game
