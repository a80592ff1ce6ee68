#pragma once

#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Transform;

/// How a legacy clip goes on past its last key.
enum class WrapMode { Once, Loop, ClampForever };

/// One key pose of a legacy clip: where the animated transform stands (local position and
/// rotation) `time` seconds into the clip.
struct AnimationKey {
    float time = 0.0f;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

/// A legacy animation clip: key poses of one transform, sampled linearly (positions) and by slerp
/// (rotations) between keys. A plain value; empty until keys are added.
class AnimationClip {
public:
    /// Adds a key; keys must come in increasing time (a key not later than the last is ignored).
    void AddKey(float time, const Vector3& localPosition, const Quaternion& localRotation);
    /// Time of the last key (0 without keys).
    [[nodiscard]] float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    [[nodiscard]] bool empty() const { return keys_.empty(); }
    [[nodiscard]] const std::vector<AnimationKey>& keys() const { return keys_; }
    /// The pose `time` seconds in, held at the first key before it and at the last key after it.
    [[nodiscard]] AnimationKey Evaluate(float time) const;
    /// Puts `target`'s local position and rotation at the pose `time` seconds in (nothing when empty).
    void Sample(float time, Transform& target) const;

    WrapMode wrapMode = WrapMode::Once;

private:
    std::vector<AnimationKey> keys_;
};

}  // namespace engine
