#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

// Walks the enabled groups from `go` upwards, stopping after an object whose group ignores its
// parents; `visit` returns false to stop early.
template <class Visit>
void ForEachGroup(const GameObject* go, Visit visit) {
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled())
                continue;
            if (!visit(*g))
                return;
            if (g->ignoreParentGroups())
                stop = true;
        }
        if (stop)
            return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha))
        return;
    alpha_ = Mathf::Clamp01(alpha);
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool allowed = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool allowed = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

}  // namespace engine
