/*
 * Keeps one shared message box. The first instance to wake becomes Instance, and a later one
 * destroys its own game object. ShowMessage switches panel and text on, and a coroutine clears and
 * hides them afterwards.
 */
#include "flow/UIMessageSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace game {

UIMessageSystem::UIMessageSystem() = default;

void UIMessageSystem::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void UIMessageSystem::ShowMessage(int index) {
    if (index < 0 || index >= static_cast<int>(message.size()) || !dialogText || !bgPanel)
        return;
    bgPanel->SetActive(true);
    dialogText->gameObject()->SetActive(true);
    dialogText->SetText(message[static_cast<std::size_t>(index)]);
    StartCoroutine(HideLater());
}

engine::Routine UIMessageSystem::HideLater() {
    co_await engine::WaitForSeconds(4.0f);
    // Text and panel are tested again because either may have been destroyed during the wait.
    if (dialogText) {
        dialogText->SetText("");
        dialogText->gameObject()->SetActive(false);
    }
    if (bgPanel)
        bgPanel->SetActive(false);
}

}  // namespace game
