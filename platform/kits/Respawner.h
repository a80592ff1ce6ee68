#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The character-controller package's respawner on a character: Respawn stops its abilities
/// (forced), puts it back at `spawnPoint` (or where it stood when it started) and resets its
/// health. Main thread only.
class Respawner : public engine::MonoBehaviour {
public:
    Respawner();

    /// Where to respawn; empty: the pose the character had when the respawner started.
    engine::Ref<engine::Transform> spawnPoint;

    void Start() override;
    void Respawn();
    [[nodiscard]] int respawnCount() const { return respawnCount_; }

private:
    engine::Vector3 startPosition_{};
    engine::Quaternion startRotation_{};
    bool started_ = false;
    int respawnCount_ = 0;
};

}  // namespace kits
