#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// The settings screen's privacy button: visible while the consent service requires a
/// privacy-options entry; reopens the privacy options and applies the new answer.
class ConsentSettings : public engine::MonoBehaviour {
public:
    ConsentSettings();

    void Start() override;
    /// Bound to the button: opens the privacy-options form once at a time.
    void OpenSettings();
    /// Passes the stored personalisation answer to analytics and the mediation network.
    void ApplyConsentSettings();

    engine::Ref<engine::GameObject> SettingsBtn;
    bool isLoading = false;

private:
    void UpdateVisibility();
};

}  // namespace game
