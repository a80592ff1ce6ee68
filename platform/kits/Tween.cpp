/*
 * Turns a property change into a getter, a setter and an end value, wraps them in a PropertyTrack
 * and registers it with TweenRunner. The returned Tweener carries just the id of the new entry.
 * Nothing is read or written when a factory is called: the runner calls the getter when the tween
 * begins and the setter for each progress it applies. Killing and counting are passed straight to
 * the runner.
 */
#include "platform/kits/Tween.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace kits {

namespace {

// A track over a value type with linear interpolation; the getter and setter name the property.
template <class T>
class PropertyTrack : public TweenRunner::Track {
public:
    PropertyTrack(std::function<T()> get, std::function<void(const T&)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    // The runner calls this once, before the first Apply, so a delayed tween starts from whatever
    // value the property has by then.
    void Begin() override { from_ = get_(); }
    // k is the progress after easing: from 2 to 6, a k of 0.25 writes 3.
    void Apply(float k) override { set_(Mix(from_, to_, k)); }

private:
    static float Mix(float a, float b, float k) { return a + (b - a) * k; }
    static engine::Vector3 Mix(const engine::Vector3& a, const engine::Vector3& b, float k) {
        return a + (b - a) * k;
    }
    // Each channel is mixed on its own, alpha like the rest.
    static engine::Color Mix(const engine::Color& a, const engine::Color& b, float k) {
        return {Mix(a.r, b.r, k), Mix(a.g, b.g, k), Mix(a.b, b.b, k), Mix(a.a, b.a, k)};
    }

    std::function<T()> get_;
    std::function<void(const T&)> set_;
    // Holds a placeholder until Begin overwrites it, so Apply must not come first.
    T from_{};
    T to_;
};

// Shared end of the factories. The null check has to come before Add, which requires a target;
// what is used for the log text alone. The empty Tweener returned on failure has id 0, which
// matches no entry because the runner counts from 1.
template <class T>
Tweener Make(engine::Object* target, const char* what, float duration, std::function<T()> get,
             std::function<void(const T&)> set, T to) {
    if (!target) {
        engine::Debug::LogError(std::string("Tween.") + what + ": the target is null");
        return {};
    }
    return Tweener(TweenRunner::Add(target, duration,
                                    std::make_unique<PropertyTrack<T>>(std::move(get), std::move(set), to)));
}

// Getters and setters hold a weak reference, so a track never touches a destroyed target.
template <class C>
engine::Ref<C> Weak(C* c) {
    return engine::Ref<C>(c);
}

}  // namespace

// The reference is made before Make checks for null, so the lambdas test it on every call. Their
// fallback values matter only if the target is gone, and Step drops such tweens before it calls
// the track.
Tweener Tween::Fade(engine::CanvasGroup* group, float to, float duration) {
    auto ref = Weak(group);
    return Make<float>(
        group, "Fade", duration, [ref] { return ref ? ref->alpha() : 0.0f; },
        [ref](const float& a) {
            if (ref)
                ref->SetAlpha(a);
        },
        to);
}

Tweener Tween::Fade(engine::Graphic* graphic, float to, float duration) {
    auto ref = Weak(graphic);
    return Make<float>(
        graphic, "Fade", duration, [ref] { return ref ? ref->color().a : 0.0f; },
        [ref](const float& a) {
            if (!ref)
                return;
            // The colour is read again at each step and only alpha is replaced, so red, green and
            // blue can be changed by other code while the fade runs. A Recolor on the same graphic
            // writes alpha too, and whichever tween is later in the list wins the frame.
            engine::Color c = ref->color();
            c.a = a;
            ref->SetColor(c);
        },
        to);
}

Tweener Tween::Recolor(engine::Graphic* graphic, const engine::Color& to, float duration) {
    auto ref = Weak(graphic);
    return Make<engine::Color>(
        graphic, "Recolor", duration, [ref] { return ref ? ref->color() : engine::Color{}; },
        [ref](const engine::Color& c) {
            if (ref)
                ref->SetColor(c);
        },
        to);
}

Tweener Tween::Recolor(engine::SpriteRenderer* sprite, const engine::Color& to, float duration) {
    auto ref = Weak(sprite);
    return Make<engine::Color>(
        sprite, "Recolor", duration, [ref] { return ref ? ref->color() : engine::Color{}; },
        [ref](const engine::Color& c) {
            if (ref)
                ref->SetColor(c);
        },
        to);
}

Tweener Tween::Scale(engine::Transform* transform, const engine::Vector3& to, float duration) {
    auto ref = Weak(transform);
    return Make<engine::Vector3>(
        transform, "Scale", duration, [ref] { return ref ? ref->localScale() : engine::Vector3::one(); },
        [ref](const engine::Vector3& s) {
            if (ref)
                ref->SetLocalScale(s);
        },
        to);
}

Tweener Tween::Scale(engine::Transform* transform, float to, float duration) {
    // Each axis still starts from its own value: (1, 2, 1) scaled to 2 grows on x and z while y
    // stays at 2.
    return Scale(transform, engine::Vector3{to, to, to}, duration);
}

Tweener Tween::ScaleX(engine::Transform* transform, float to, float duration) {
    auto ref = Weak(transform);
    return Make<float>(
        transform, "ScaleX", duration, [ref] { return ref ? ref->localScale().x : 1.0f; },
        [ref](const float& x) {
            if (!ref)
                return;
            // Taking the current scale first keeps y and z as they are now, not as they were when
            // the tween began.
            engine::Vector3 s = ref->localScale();
            s.x = x;
            ref->SetLocalScale(s);
        },
        to);
}

Tweener Tween::LocalMove(engine::Transform* transform, const engine::Vector3& to, float duration) {
    auto ref = Weak(transform);
    return Make<engine::Vector3>(
        transform, "LocalMove", duration, [ref] { return ref ? ref->localPosition() : engine::Vector3{}; },
        [ref](const engine::Vector3& p) {
            if (ref)
                ref->SetLocalPosition(p);
        },
        to);
}

Tweener Tween::LocalMoveY(engine::Transform* transform, float to, float duration) {
    auto ref = Weak(transform);
    return Make<float>(
        transform, "LocalMoveY", duration, [ref] { return ref ? ref->localPosition().y : 0.0f; },
        [ref](const float& y) {
            if (!ref)
                return;
            // x and z come from the current position, so another tween may move them at the same
            // time.
            engine::Vector3 p = ref->localPosition();
            p.y = y;
            ref->SetLocalPosition(p);
        },
        to);
}

// Both ends are world positions and the start is captured once, so a parent that moves meanwhile
// does not shift the path.
Tweener Tween::Move(engine::Transform* transform, const engine::Vector3& to, float duration) {
    auto ref = Weak(transform);
    return Make<engine::Vector3>(
        transform, "Move", duration, [ref] { return ref ? ref->position() : engine::Vector3{}; },
        [ref](const engine::Vector3& p) {
            if (ref)
                ref->SetPosition(p);
        },
        to);
}

Tweener Tween::MoveY(engine::Transform* transform, float to, float duration) {
    auto ref = Weak(transform);
    return Make<float>(
        transform, "MoveY", duration, [ref] { return ref ? ref->position().y : 0.0f; },
        [ref](const float& y) {
            if (!ref)
                return;
            // Only the height is replaced; sideways movement by other code is kept.
            engine::Vector3 p = ref->position();
            p.y = y;
            ref->SetPosition(p);
        },
        to);
}

// Drives a caller's setter instead of a known property. From 0 to 10 over 2 seconds with linear
// ease, the setter gets 5 after one second. A missing setter is refused here, a null target in
// Make.
Tweener Tween::Value(engine::Object* target, float from, float to, float duration,
                     std::function<void(float)> setter) {
    if (!setter) {
        engine::Debug::LogError("Tween.Value: no setter");
        return {};
    }
    auto ref = Weak(target);
    // Stands in for the property: the getter hands from to Begin, and the setter keeps the last
    // value here. The two are separate closures, so they share ownership of it.
    auto current = std::make_shared<float>(from);
    return Make<float>(
        target, "Value", duration, [current] { return *current; },
        [ref, current, setter = std::move(setter)](const float& v) {
            *current = v;
            if (ref)
                setter(v);
        },
        to);
}

// Matching is by the exact object given to the factory: a tween made on a Transform does not end
// when its GameObject is passed.
int Tween::Kill(const engine::Object* target, bool complete) {
    return TweenRunner::Kill(target, complete);
}

int Tween::KillAll() {
    return TweenRunner::KillAll();
}

int Tween::CountOf(const engine::Object* target) {
    return TweenRunner::CountOf(target);
}

int Tween::Count() {
    return TweenRunner::Count();
}

}  // namespace kits
