#include "platform/nav/NavMeshAgent.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"

namespace engine {

bool NavMeshAgent::SetDestination(const Vector3& target) {
    AssertMainThread("NavMeshAgent::SetDestination");
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("\"SetDestination\" can only be called on an active agent.");
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return hasPath_ ? destination_ : transform()->position();
}

float NavMeshAgent::remainingDistance() const {
    return hasPath_ ? Vector3::Distance(transform()->position(), destination_) : 0.0f;
}

void NavMeshAgent::Update() {
    velocity_ = Vector3::zero();
    if (!hasPath_ || isStopped_)
        return;
    const float dt = Time::deltaTime();
    if (dt <= 0.0f)
        return;
    Transform* t = transform();
    const Vector3 from = t->position();
    const Vector3 toTarget = destination_ - from;
    const float left = toTarget.magnitude() - stoppingDistance;
    if (left <= 0.0f)
        return;
    const float step = std::min(left, speed * dt);
    const Vector3 direction = toTarget.normalized();
    t->SetPosition(from + direction * step);
    velocity_ = direction * (step / dt);
    const Vector3 flat{direction.x, 0.0f, direction.z};
    if (flat.sqrMagnitude() > 1e-6f)
        t->SetRotation(Quaternion::LookRotation(flat));
}

void NavMeshAgent::OnDisable() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
}

}  // namespace engine
