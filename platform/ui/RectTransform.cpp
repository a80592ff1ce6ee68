/*
 * Finds or adds an object's RectTransform, so repeated calls give the same one.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>())
        return rt;
    return go->AddComponent<RectTransform>();
}

}  // namespace engine
