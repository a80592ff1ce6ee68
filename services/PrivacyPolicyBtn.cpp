/*
 * Exposes VisitWebsite by name for a button and forwards to AdsManager; without an instance a
 * click does nothing.
 */
#include "services/PrivacyPolicyBtn.h"

#include "services/AdsManager.h"

namespace game {

PrivacyPolicyBtn::PrivacyPolicyBtn() {
    RegisterMethod("VisitWebsite", &PrivacyPolicyBtn::VisitWebsite);
}

void PrivacyPolicyBtn::VisitWebsite() {
    if (AdsManager::Instance)
        AdsManager::Instance->VisitPrivacyPolicy();
}

}  // namespace game
