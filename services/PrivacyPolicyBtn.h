#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// A button anywhere in the game that opens the privacy policy.
class PrivacyPolicyBtn : public engine::MonoBehaviour {
public:
    PrivacyPolicyBtn();
    void VisitWebsite();
};

}  // namespace game
