#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A loading screen the privacy-policy splash hands over to once the policy is accepted.
class SplashCallback : public engine::MonoBehaviour {
public:
    virtual void OnPolicyAccepted() = 0;
};

}  // namespace game
