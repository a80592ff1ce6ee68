#pragma once

#include <vector>

#include "platform/engine/CachedComponent.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace kits {

class TrafficAI;

/// The traffic package's car (or bike) body: its wheels, turned by the speed of the vehicle's
/// TrafficAI while it drives in traffic. Main thread only.
class TrafficCar : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> frontWheels;
    std::vector<engine::Ref<engine::Transform>> rearWheels;
    /// Metres; sets how fast the wheels turn for a speed.
    float wheelRadius = 0.35f;
    bool isBike = false;

    /// The speed the vehicle drives at in traffic (m/s; 0 without a TrafficAI).
    [[nodiscard]] float speed() const;

    void Update() override;
    /// While it drives in traffic the vehicle's carving obstacle (if any) is off; taken out of traffic
    /// (boarded, abandoned) the obstacle carves once the vehicle stands.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::CachedComponent<TrafficAI> ai_;
};

}  // namespace kits
