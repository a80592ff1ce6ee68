#pragma once

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The character-controller package's camera controller: the on-foot view that follows the
/// character from behind and serves as its look source. It finds the object tagged "Player" that
/// carries a locomotion when it starts without a character. Its third-person view eases the
/// camera's field of view towards the zoom target, but only while `myfovbool` is set. Re-enabled
/// after some camera controller was disabled, it snaps behind the character 1.8 s later. Main
/// thread only.
class CameraController : public engine::MonoBehaviour {
public:
    CameraController() = default;
    /// A copy (Instantiate) takes the settings.
    CameraController(const CameraController& other)
        : engine::MonoBehaviour(other),
          offset(other.offset),
          fieldOfView(other.fieldOfView),
          fieldOfViewDamping(other.fieldOfViewDamping),
          sniperZoom(other.sniperZoom) {}

    /// Offset from the character, in the character's frame (metres).
    engine::Vector3 offset{0.0f, 2.0f, -4.0f};
    /// The third-person view's own field of view (degrees) and its easing time (seconds, game time).
    float fieldOfView = 60.0f;
    float fieldOfViewDamping = 0.2f;
    /// Field of view while aiming a sniper rifle.
    float sniperZoom = 20.0f;
    /// A sniper rifle is in hand.
    bool isSniperActive = false;

    /// Some camera controller was disabled since the last snap.
    static inline bool Playerdisable = false;
    /// Gates every field-of-view update of the views (nothing in the game opens it).
    static inline bool myfovbool = false;
    /// Raised after each zoom change.
    static inline engine::StaticEvent OnZoomCustom;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Follows `character` and becomes its locomotion's look source (null detaches).
    void SetCharacter(engine::GameObject* character);
    [[nodiscard]] engine::GameObject* character() const { return character_.Get(); }
    /// The camera this controller moves (its own or its first child's); null when none.
    [[nodiscard]] engine::Camera* camera() const;

    /// The zoom input is held (true) or let go; raises OnZoomCustom when it changes.
    void SetZoom(bool zoom);
    [[nodiscard]] bool zooming() const { return zoom_; }
    /// Puts the camera behind the character at once.
    void ImmediatePosition();

private:
    engine::Routine SnapAfterEnable();
    void UpdateFieldOfView(bool immediate);

    engine::Ref<engine::GameObject> character_;
    bool started_ = false;
    bool zoom_ = false;
    float easeFrom_ = 0.0f;
    float easeTarget_ = -1.0f;
    float easeTime_ = 0.0f;

    static inline engine::ResetHook resetStatics{[] {
        Playerdisable = false;
        myfovbool = false;
    }};
};

}  // namespace kits
