/*
 * Answers visibility and draw order by walking from an object up through its ancestors.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

bool Canvas::IsShown(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (!c->enabled())
                return false;
        }
    }
    return true;
}

int Canvas::SortingOrderOf(const GameObject* go) {
    const Canvas* chosen = nullptr;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
            // Each canvas higher up replaces the last until one overrides sorting: order 5 under a
            // root of order 2 gives 2, or 5 if it overrides.
            chosen = c;
            if (c->overrideSorting())
                break;
        }
    }
    return chosen ? chosen->sortingOrder() : 0;
}

}  // namespace engine
