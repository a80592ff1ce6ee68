/*
 * Ties the operation name StartGame to a method that loads the open-world scene.
 */
#include "content/MenuStarter.h"

#include "content/OpenWorldScene.h"

namespace content {

MenuStarter::MenuStarter() {
    RegisterMethod("StartGame", &MenuStarter::StartGame);
}

void MenuStarter::StartGame() {
    engine::SceneManager::LoadScene(kOpenWorldScene);
}

}  // namespace content
