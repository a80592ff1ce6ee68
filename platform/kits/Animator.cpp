/*
 * Keeps an animator's named parameters, tells listeners about triggers and bool changes, and runs
 * two jobs per frame. SetMotion and AddIKPass put the animator on a shared list; the first use of
 * each list installs runtime hooks that walk it. The frame-start hook moves transforms through
 * StepMotion, and the frame-end hook calls RunIKPass, so limb goals are placed after that frame's
 * motion. Both hooks skip animators that are gone, disabled or on inactive objects.
 */
#include "platform/kits/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace kits {

namespace {

// The maps compare with std::less<>, so find takes the string_view directly and a read builds no
// std::string. Reading an unknown name adds no entry.
template <class Map>
auto ValueOr(const Map& map, std::string_view name, typename Map::mapped_type fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

/// Animators with IK passes; the frame-end hook runs them.
std::vector<engine::Ref<Animator>>& IKAnimators() {
    static std::vector<engine::Ref<Animator>> list;
    // A static initialiser runs once, so the hooks are installed a single time however often the
    // list is asked for.
    static const bool hooked = [] {
        engine::Runtime::AddResetHook([] { list.clear(); });
        engine::Runtime::AddFrameEndHook([] {
            std::erase_if(list, [](const engine::Ref<Animator>& a) { return !a; });
            // Walks a copy because a pass may register another animator and grow the list. The
            // reference is tested again inside the loop, since an earlier pass may have destroyed
            // a later animator.
            const auto snapshot = list;
            for (const auto& animator : snapshot) {
                if (animator && animator->isActiveAndEnabled())
                    animator->RunIKPass();
            }
        });
        return true;
    }();
    (void)hooked;
    return list;
}

/// Animators with a motion clip; the frame-start hook moves them.
std::vector<engine::Ref<Animator>>& MovingAnimators() {
    static std::vector<engine::Ref<Animator>> list;
    static const bool hooked = [] {
        engine::Runtime::AddResetHook([] { list.clear(); });
        engine::Runtime::AddFrameStartHook([] {
            std::erase_if(list, [](const engine::Ref<Animator>& a) { return !a; });
            const auto snapshot = list;
            for (const auto& animator : snapshot) {
                if (animator && animator->isActiveAndEnabled())
                    animator->StepMotion(engine::Time::deltaTime());
            }
        });
        return true;
    }();
    (void)hooked;
    return list;
}

}  // namespace

// Restarts at second 0, even when the same clip is given again. The animator is taken off the list
// before it is added, so it is stepped once per frame and an empty clip leaves it off.
void Animator::SetMotion(engine::AnimationClip clip) {
    engine::AssertMainThread("Animator::SetMotion");
    motion_ = std::move(clip);
    motionTime_ = 0.0f;
    auto& list = MovingAnimators();
    std::erase_if(list, [this](const engine::Ref<Animator>& a) { return a.Get() == this; });
    if (!motion_.empty())
        list.emplace_back(this);
}

void Animator::StepMotion(float seconds) {
    if (motion_.empty())
        return;
    const float length = motion_.length();
    motionTime_ += seconds * speed;
    if (length > 0.0f) {
        // Wraps the time into the clip. With length 2, time 1.5 and a step of 1, 2.5 becomes 0.5.
        // fmod keeps the sign, so a negative speed can give -0.25, which the next step lifts to
        // 1.75. A clip of length 0 skips this, as fmod by 0 gives NaN.
        motionTime_ = std::fmod(motionTime_, length);
        if (motionTime_ < 0.0f)
            motionTime_ += length;
    }
    motion_.Sample(motionTime_, *transform());
}

void Animator::AddIKPass(const engine::Behaviour* owner, std::function<void(int layer)> pass) {
    engine::AssertMainThread("Animator::AddIKPass");
    // One pass per owner: registering again replaces the old pass and moves it to the end of the
    // running order.
    RemoveIKPass(owner);
    passes_.push_back(
        {engine::Ref<engine::Behaviour>(const_cast<engine::Behaviour*>(owner)), std::move(pass)});
    auto& list = IKAnimators();
    if (std::none_of(list.begin(), list.end(),
                     [this](const engine::Ref<Animator>& a) { return a.Get() == this; }))
        list.emplace_back(this);
}

void Animator::RemoveIKPass(const engine::Behaviour* owner) {
    std::erase_if(passes_, [owner](const IKPass& p) { return p.owner.Get() == owner; });
}

void Animator::RunIKPass() {
    engine::AssertMainThread("Animator::RunIKPass");
    // Clears weights only; positions and rotations keep their last values. A pass must therefore
    // set its weights on every run, or the limb falls back to the animation.
    for (auto& goal : ik_) {
        goal.positionWeight = 0.0f;
        goal.rotationWeight = 0.0f;
    }
    ++ikPasses_;
    // The copy lets a pass add or remove passes while it runs; such changes count from the next
    // run.
    const auto snapshot = passes_;
    for (const auto& p : snapshot) {
        if (p.owner && p.owner->isActiveAndEnabled())
            p.pass(0);
    }
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    ik_[Index(goal)].positionWeight = engine::Mathf::Clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[Index(goal)].rotationWeight = engine::Mathf::Clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKPosition(AvatarIKGoal goal, const engine::Vector3& position) {
    ik_[Index(goal)].position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, const engine::Quaternion& rotation) {
    ik_[Index(goal)].rotation = rotation;
}

void Animator::SetTrigger(std::string_view name) {
    engine::AssertMainThread("Animator::SetTrigger");
    // Recorded before the enabled test, so the history also holds triggers that reached no
    // listener.
    triggers_.emplace_back(name);
    if (!isActiveAndEnabled())
        return;
    // A listener may add listeners or fire another trigger, so a copy is walked. A nested trigger
    // reaches its listeners before the rest of this loop continues. Unlike an IK pass, a listener
    // still runs while its owner is disabled.
    auto listeners = triggerListeners_;
    for (auto& l : listeners) {
        if (l.owner && l.listener)
            l.listener(name);
    }
}

void Animator::AddTriggerListener(const engine::Behaviour* owner,
                                  std::function<void(std::string_view)> listener) {
    triggerListeners_.push_back(
        {engine::Ref<engine::Behaviour>(const_cast<engine::Behaviour*>(owner)), std::move(listener)});
}

void Animator::SetBool(std::string_view name, bool value) {
    // A new name starts as false, so a first SetBool(name, false) counts as no change and calls
    // nobody. The value is stored before the listeners run, so GetBool inside one reads the new
    // value.
    bool& stored = bools_[std::string(name)];
    const bool changed = stored != value;
    stored = value;
    if (!changed || !isActiveAndEnabled())
        return;
    auto listeners = boolListeners_;
    for (auto& l : listeners) {
        if (l.owner && l.listener)
            l.listener(name, value);
    }
}

void Animator::AddBoolListener(const engine::Behaviour* owner,
                               std::function<void(std::string_view, bool)> listener) {
    boolListeners_.push_back(
        {engine::Ref<engine::Behaviour>(const_cast<engine::Behaviour*>(owner)), std::move(listener)});
}
bool Animator::GetBool(std::string_view name) const {
    return ValueOr(bools_, name, false);
}
void Animator::SetInteger(std::string_view name, int value) {
    ints_[std::string(name)] = value;
}
int Animator::GetInteger(std::string_view name) const {
    return ValueOr(ints_, name, 0);
}
void Animator::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    return ValueOr(floats_, name, 0.0f);
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 and negative layers are ignored here and read as 1 in GetLayerWeight.
    if (layer > 0)
        layerWeights_[layer] = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer <= 0)
        return 1.0f;
    auto it = layerWeights_.find(layer);
    return it == layerWeights_.end() ? 1.0f : it->second;
}

}  // namespace kits
