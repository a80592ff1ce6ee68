#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace game {

/// The rider of a traffic bike. Enabling the component (the motorbike drive source does it when the
/// player takes the bike) puts the rider beside the bike and runs him off at once; ten seconds later
/// he goes back to the bike-rider pool.
class BikeTrafficDriver : public engine::MonoBehaviour {
public:
    BikeTrafficDriver();

    engine::Ref<engine::NavMeshAgent> agent;
    /// The run-off destination.
    engine::Vector3 dest;
    /// Added when the rider starts to run, destroyed when he is pooled.
    engine::Ref<engine::Rigidbody> rigid;

    void OnEnable() override;

    /// Back to the pool; called by name 10 s after the run-off starts.
    void DisableMe();
    /// The walkable point nearest to the spot 350 to the rider's left (whatever `radius`), searched
    /// within `radius`; the world origin when there is none.
    [[nodiscard]] engine::Vector3 RandomNavmeshLocation(float radius) const;

private:
    engine::Routine ActivateMe();
};

}  // namespace game
