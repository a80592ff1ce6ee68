#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The four limbs an IK pass can place.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

/// The animation state machine of a character or vehicle, as far as the game drives it: named
/// triggers, bools, ints and floats. Headless: no character clips play; triggers are recorded in
/// the order they were set so the game's sequences can be checked. A state may move the
/// animator's own transform (`SetMotion`, a ride's wheel turning). Main thread only.
class Animator : public engine::Behaviour {
public:
    Animator() = default;
    /// A copy (Instantiate) takes the parameters, not the IK passes (they belong to the original's parts).
    Animator(const Animator& other)
        : engine::Behaviour(other),
          triggers_(other.triggers_),
          bools_(other.bools_),
          ints_(other.ints_),
          floats_(other.floats_),
          layerWeights_(other.layerWeights_),
          speed(other.speed),
          currentClipCount(other.currentClipCount) {}

    /// Fires trigger `name` (recorded, also while the component is disabled or its object inactive).
    void SetTrigger(std::string_view name);
    /// Runs `listener` with the trigger's name each time a trigger fires while the animator is
    /// enabled on an active object (the state the trigger starts plays its timeline); `owner` is
    /// the component the listener belongs to: once it is gone the listener is skipped.
    void AddTriggerListener(const engine::Behaviour* owner, std::function<void(std::string_view)> listener);
    /// Every trigger fired so far, oldest first.
    [[nodiscard]] const std::vector<std::string>& triggerHistory() const { return triggers_; }
    /// The last trigger fired, empty when none.
    [[nodiscard]] std::string lastTrigger() const {
        return triggers_.empty() ? std::string{} : triggers_.back();
    }

    /// Sets a bool; when that changes its value on an enabled animator of an active object, the
    /// bool listeners run (the state the bool enters or leaves starts or stops its clip).
    void SetBool(std::string_view name, bool value);
    /// Runs `listener` with the bool's name and new value each time a bool changes as above;
    /// `owner` is the component the listener belongs to: once it is gone the listener is skipped.
    void AddBoolListener(const engine::Behaviour* owner,
                         std::function<void(std::string_view, bool)> listener);
    /// False when never set.
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    /// 0 when never set.
    [[nodiscard]] int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// 0 when never set.
    [[nodiscard]] float GetFloat(std::string_view name) const;

    /// Weight of layer `layer` (layer 0 is always 1; other layers 1 until set).
    void SetLayerWeight(int layer, float weight);
    [[nodiscard]] float GetLayerWeight(int layer) const;
    /// Clips the current state of `layer` blends (headless: `currentClipCount`, 1 unless set).
    [[nodiscard]] int GetCurrentAnimatorClipInfoCount(int /*layer*/) const { return currentClipCount; }

    // --- inverse kinematics ------------------------------------------------------------------------
    /// Once per frame, at the end of the frame, an enabled animator on an active object runs its IK
    /// pass: every goal's weights go back to 0, then each registered pass runs (layer 0) in the order
    /// added and places the goals it wants. A pass whose owner is gone or disabled is skipped.
    void AddIKPass(const engine::Behaviour* owner, std::function<void(int layer)> pass);
    void RemoveIKPass(const engine::Behaviour* owner);
    /// Runs the IK pass now (the frame does it by itself).
    void RunIKPass();
    /// Weights 0 (animation) to 1 (the goal), clamped.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, const engine::Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const engine::Quaternion& rotation);
    [[nodiscard]] float GetIKPositionWeight(AvatarIKGoal goal) const {
        return ik_[Index(goal)].positionWeight;
    }
    [[nodiscard]] float GetIKRotationWeight(AvatarIKGoal goal) const {
        return ik_[Index(goal)].rotationWeight;
    }
    [[nodiscard]] engine::Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_[Index(goal)].position; }
    [[nodiscard]] engine::Quaternion GetIKRotation(AvatarIKGoal goal) const {
        return ik_[Index(goal)].rotation;
    }
    // --- motion ------------------------------------------------------------------------------------
    /// The clip the current state plays on the animator's own transform, looping, `speed` times as
    /// fast, in game time, at the start of each frame while the animator is enabled on an active
    /// object (a speed of 0 holds the pose). An empty clip stops the motion.
    void SetMotion(engine::AnimationClip clip);
    /// Seconds into the motion clip.
    [[nodiscard]] float motionTime() const { return motionTime_; }
    /// Advances the motion by `seconds` of game time (the frame does it by itself).
    void StepMotion(float seconds);

    /// IK passes run so far.
    [[nodiscard]] int ikPassCount() const { return ikPasses_; }

private:
    struct IKGoal {
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        engine::Vector3 position;
        engine::Quaternion rotation = engine::Quaternion::identity();
    };
    struct IKPass {
        engine::Ref<engine::Behaviour> owner;
        std::function<void(int)> pass;
    };
    static constexpr std::size_t Index(AvatarIKGoal goal) { return static_cast<std::size_t>(goal); }

    std::array<IKGoal, 4> ik_{};
    std::vector<IKPass> passes_;
    struct TriggerListener {
        engine::Ref<engine::Behaviour> owner;
        std::function<void(std::string_view)> listener;
    };
    std::vector<TriggerListener> triggerListeners_;
    struct BoolListener {
        engine::Ref<engine::Behaviour> owner;
        std::function<void(std::string_view, bool)> listener;
    };
    std::vector<BoolListener> boolListeners_;
    int ikPasses_ = 0;
    engine::AnimationClip motion_;
    float motionTime_ = 0.0f;

    std::vector<std::string> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<int, float> layerWeights_;

public:
    /// Playback speed of the state machine.
    float speed = 1.0f;
    /// How many clips the current state plays (2 during a blend).
    int currentClipCount = 1;
};

}  // namespace kits
