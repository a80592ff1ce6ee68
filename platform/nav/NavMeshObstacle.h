#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/nav/CrowdSlot.h"

namespace engine {

/// A box that agents walk around. With `carving` on, its footprint is cut out of the walkable
/// surface (the mesh is rebuilt when a carving obstacle appears, moves or goes). With it off, the
/// crowd's agents steer round it as they walk (as round a circle as wide as the box, moving with its
/// object; it never gives way to them), and the mesh is left alone. Main thread only.
class NavMeshObstacle : public MonoBehaviour {
public:
    /// Centre and size of the box in the object's space (metres); the box turns with its object.
    Vector3 center{};
    Vector3 size{1.0f, 1.0f, 1.0f};
    bool carving = true;
    /// Carve only while standing: moving more than `carvingMoveThreshold` (metres, or 5 degrees of
    /// turn) stops the carve; after `carvingTimeToStationary` seconds still it carves where it stands.
    bool carveOnlyStationary = false;
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;

    /// The world box this obstacle cuts out now; false while it does not carve (moving, or off).
    /// A stationary-only obstacle reports the box where it came to rest, so small jitter costs no rebuild.
    bool CarvedBox(Vector3& lo, Vector3& hi);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void WorldBox(Vector3& lo, Vector3& hi) const;
    [[nodiscard]] bool Rolling() const;  // its body moves fast enough to leave its place before it rests
    void Avoided();
    void Leave();

    CrowdSlot slot_;
    Vector3 last_{};

    bool primed_ = false;
    bool resting_ = false;
    float still_ = 0.0f;
    Vector3 anchor_{};
    Quaternion anchorRotation_{};
    Vector3 restLo_{}, restHi_{};
};

}  // namespace engine
