/*
 * Gives its object a two-level LOD group at start. Both levels list the same object, so its detail
 * doesn't change; the second threshold, 0.25, sets where it is culled.
 */
#include "flow/Create_LOD_Group.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

void Create_LOD_Group::Start() {
    auto* lodGroup = gameObject()->AddComponent<kits::LODGroup>();
    group = lodGroup;
    engine::Ref<engine::GameObject> renderer = gameObject();
    lodGroup->SetLODs({kits::LOD{1.0f, {renderer}}, kits::LOD{0.25f, {renderer}}});
    lodGroup->RecalculateBounds();
}

}  // namespace game
