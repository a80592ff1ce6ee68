/*
 * Stores key poses in time order and blends between neighbours to get the pose at a given time.
 * Sample writes that pose to a transform; Evaluate does the search and the blending.
 */
#include "platform/engine/AnimationClip.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace engine {

void AnimationClip::AddKey(float time, const Vector3& localPosition, const Quaternion& localRotation) {
    // Equal times are refused too, which keeps the divisor in Evaluate from being zero.
    if (!keys_.empty() && time <= keys_.back().time)
        return;
    keys_.push_back({time, localPosition, localRotation});
}

AnimationKey AnimationClip::Evaluate(float time) const {
    if (keys_.empty())
        return {};
    if (time <= keys_.front().time)
        return keys_.front();
    if (time >= keys_.back().time)
        return keys_.back();
    // Finds the first key later than time. With keys at 0, 1 and 3 and time 1.5, b is the key at
    // 3, a the one at 1, and t is 0.25. The two returns above ensure both neighbours exist.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const AnimationKey& key) { return t < key.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float t = (time - a.time) / (b.time - a.time);
    return {time, Vector3::LerpUnclamped(a.position, b.position, t),
            Quaternion::Slerp(a.rotation, b.rotation, t)};
}

void AnimationClip::Sample(float time, Transform& target) const {
    if (keys_.empty())
        return;
    const AnimationKey pose = Evaluate(time);
    target.SetLocalPosition(pose.position);
    target.SetLocalRotation(pose.rotation);
}

}  // namespace engine
