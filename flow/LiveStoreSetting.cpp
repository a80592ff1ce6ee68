#include "flow/LiveStoreSetting.h"
#include "platform/engine/GameObject.h"

namespace game {

namespace {
void Show(engine::GameObject* go, bool shown) {
    if (go)
        go->SetActive(shown);
}
}  // namespace

void LiveStoreSetting::OnEnable() {
    Show(Cameras, false);
    Show(Canvases, false);
}

void LiveStoreSetting::OnDisable() {
    Show(Cameras, true);
    Show(Canvases, true);
}

}  // namespace game
