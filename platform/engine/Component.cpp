/*
 * Answers a component's transform, name and tag through its game object, giving null or an empty
 * string while it has none.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

// Of this class's own fields only these two carry over; the owner, type record and lifecycle flags
// start at their defaults.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), cloner_(other.cloner_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->name() : kNone;
}

const std::string& Component::tag() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->tag() : kNone;
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

}  // namespace engine
