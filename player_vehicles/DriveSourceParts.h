#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace game {

/// What every drive source does the same way: the action button's badge, switching optional
/// objects, the character's ignored colliders, and holding a spawn point (reserved by a spawner,
/// freed three seconds after the vehicle is switched off: the point it held then, even if a
/// spawner placed it on another one meanwhile).
class DriveSourceParts {
public:
    /// The badge of MGameController::ActionBtn (first child of its first child), or null.
    [[nodiscard]] static engine::GameObject* Badge();
    /// `mine` stop (true) or start again (false) touching the character's colliders, and are added to
    /// or removed from its ignored colliders.
    static void IgnoreCharacter(const std::vector<engine::Ref<engine::Collider>>& mine,
                                engine::GameObject* character, bool ignore);
    /// The showroom's sale: stops every ability of the seated `character` (the locomotion's stop-all),
    /// and outright any that would rather finish on its own (the drive's exit animation), since the
    /// vehicle is switched off next and must not take the character with it.
    static void StopAllAbilitiesNow(engine::GameObject* character);
    /// Switches the sphere collider of spawn point `point` on or off.
    static void SetPointCollider(engine::Transform* point, bool enabled);

    /// The points a vehicle waits to free, oldest first, beside its `reservedPos`.
    struct PointHold {
        std::vector<engine::Ref<engine::Transform>> pending;
        /// Remember `point` as `reservedPos` and switch its collider off.
        static void Reserve(engine::Ref<engine::Transform>& reservedPos, engine::Transform* point);
        /// The vehicle is switched off: the point it holds now is the one to free. False when none.
        bool Capture(const engine::Ref<engine::Transform>& reservedPos);
        /// Frees the oldest captured point (or the reserved one when none was captured).
        void Release(engine::Ref<engine::Transform>& reservedPos);
    };
};

}  // namespace game
