#pragma once

#include <functional>
#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// What the facade needs of the consent controller.
class IAdmobConsentController : public engine::MonoBehaviour {
public:
    using OnComplete = std::function<void(const std::string& outcome)>;

    /// Runs the consent flow once; `onComplete` is called once with the outcome text, possibly
    /// from the consent SDK's thread (AdsManager::OnConsentReceived is safe there).
    virtual void GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete) = 0;
    /// A consent gathering has completed in this or an earlier run. Main thread only.
    [[nodiscard]] virtual bool hasUserConsent() const = 0;
};

}  // namespace game
