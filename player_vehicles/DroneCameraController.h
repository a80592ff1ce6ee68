#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Button.h"

namespace game {

/// A free camera for the drone view: six buttons held down move it along its own axes (forward,
/// back, left, right at `moveSpeed`, up and down at `heightSpeed`), a one-finger swipe turns it
/// (yaw, and pitch kept within -80..80°), and the point it heads for stays inside its box. It
/// follows that point and those angles smoothly. Main thread only.
class DroneCameraController : public engine::MonoBehaviour {
public:
    static constexpr float kMaxPitch = 80.0f;

    float moveSpeed = 10.0f;
    float heightSpeed = 5.0f;
    float smoothing = 5.0f;
    /// Degrees per pixel of swipe.
    float swipeSensitivity = 0.2f;
    float rotationSmoothing = 5.0f;
    float minX = -50.0f, maxX = 50.0f;
    float minZ = -50.0f, maxZ = 50.0f;
    float minY = 10.0f, maxY = 100.0f;
    engine::Ref<engine::Button> forwardBtn, backBtn, leftBtn, rightBtn, upBtn, downBtn;
    /// The held buttons' velocities added up, in the camera's own axes.
    engine::Vector3 moveDirection;
    engine::Vector3 targetPosition;
    /// x = yaw, y = pitch (degrees).
    engine::Vector2 currentRotation, targetRotation;

    void Start() override;
    void Update() override;
    /// Lets go of every held button: a button hidden under a finger hears no lift, and its push
    /// must not carry into the next drone flight.
    void OnDisable() override;

    /// Gives `button` a finger-down that adds `direction` and a finger-up that takes it away.
    void AddHoldEvents(engine::Button* button, const engine::Vector3& direction);
    /// Adds `direction` (normalised) at its speed: `heightSpeed` when it has a vertical part, else
    /// `moveSpeed`.
    void AddDirection(const engine::Vector3& direction);
    /// Takes away what AddDirection(direction) added.
    void RemoveDirection(const engine::Vector3& direction);
    /// Turns the target angles by the one finger moving on the screen; two or more fingers do nothing.
    void HandleSwipeRotation();

private:
    struct Held {
        engine::Ref<engine::GameObject> button;
        engine::Vector3 direction;
    };
    void Press(engine::GameObject* button, const engine::Vector3& direction);
    void Release(engine::GameObject* button, const engine::Vector3& direction);
    /// Releases the held buttons that were hidden or destroyed under the finger.
    void ReleaseHidden();
    [[nodiscard]] engine::Vector3 Velocity(const engine::Vector3& direction) const;

    std::vector<Held> held_;
};

}  // namespace game
