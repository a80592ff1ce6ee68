/*
 * Picks the nearest tagged object in range as the target that the behaviours and the look-at
 * controller read. Update only paces the work; Look does the search and restarts the timer, so a
 * direct call also delays the next timed one.
 */
#include "platform/kits/JaspenAIDetection.h"

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/JaspenAIInitializer.h"
#include "platform/kits/JaspenAISystem.h"

namespace kits {

void JaspenAIDetection::Update() {
    if (!JaspenAIInitializer::SetRuns(*gameObject()))
        return;
    sinceLook_ += engine::Time::deltaTime();
    // Until the first look has happened the interval is not waited for.
    if (looked_ && sinceLook_ < interval)
        return;
    Look();
}

void JaspenAIDetection::Look() {
    sinceLook_ = 0.0f;
    looked_ = true;
    // Cleared before any exit, so a dead character or an empty search ends with no target.
    target_.Reset();
    if (auto* system = GetComponent<JaspenAISystem>(); system && system->IsDead())
        return;
    const engine::Vector3 me = transform()->position();
    float best = std::numeric_limits<float>::max();
    for (engine::GameObject* candidate : engine::GameObject::FindGameObjectsWithTag(targetTag)) {
        if (candidate == gameObject() || !candidate->activeInHierarchy())
            continue;
        const float d = engine::Vector3::Distance(me, candidate->transform()->position());
        // The strict comparison keeps the first candidate found when two are equally near.
        if (d <= detectionRadius && d < best) {
            best = d;
            target_ = candidate->transform();
        }
    }
}

}  // namespace kits
