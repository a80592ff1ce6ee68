/*
 * Resolves the struck object, falling back to gameObject without a transform.
 */
#include "platform/physics/Collision.h"

#include "platform/engine/Transform.h"

namespace engine {

GameObject* Collision::hitObject() const {
    return transform ? transform->gameObject() : gameObject;
}

}  // namespace engine
