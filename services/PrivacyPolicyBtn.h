#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A button anywhere in the game that opens the privacy policy.
class PrivacyPolicyBtn : public engine::MonoBehaviour {
public:
    PrivacyPolicyBtn();
    void VisitWebsite();
};

}  // namespace game
