#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

/// The occupant of a traffic car. Enabling the component (the car drive source does it when the
/// player takes the car) throws the occupant out: he gets out, screams a second later, runs off two
/// seconds after that and goes back to the traffic-driver pool ten seconds into the run.
class MTrafficDriver : public engine::MonoBehaviour {
public:
    MTrafficDriver();

    /// Disabled while seated.
    engine::Ref<engine::NavMeshAgent> agent;
    /// The run-off destination.
    engine::Vector3 dest;
    /// Added when the occupant starts to run, destroyed when he is pooled.
    engine::Ref<engine::Rigidbody> rigid;
    /// The body colliders, disabled while seated.
    std::vector<engine::Ref<engine::Collider>> colliders;
    /// Picks the scream: the male or the female death sound.
    bool isMaleGender = true;

    void OnEnable() override;

    /// Back to the pool, seated pose ready; called by name 10 s after the run-off starts.
    void DisableMe();
    /// The walkable point nearest to the spot `radius` to the occupant's left, searched within
    /// `radius`; the world origin when there is none.
    [[nodiscard]] engine::Vector3 RandomNavmeshLocation(float radius) const;

private:
    engine::Routine ActivateMe();
};

}  // namespace game
