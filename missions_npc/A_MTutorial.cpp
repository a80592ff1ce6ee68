#include "missions_npc/A_MTutorial.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

A_MTutorial::A_MTutorial() {
    RegisterMethod("StartTutorial", &A_MTutorial::StartTutorial);
    RegisterMethod("StartGame", &A_MTutorial::StartGame);
}

void A_MTutorial::StartTutorial() {
    // One walk at a time: a second one would count past the last control.
    if (steps_)
        return;
    steps_ = StartCoroutine(Step());
}

engine::Routine A_MTutorial::Step() {
    const int count = static_cast<int>(controls.size());
    while (index < count) {
        co_await engine::WaitForSeconds(delay);
        if (index >= count)
            break;
        if (auto& control = controls[static_cast<std::size_t>(index)])
            control->SetActive(true);
        ++index;
        engine::Debug::Log(std::to_string(index));
        if (index >= count)
            break;
        // A list of delays shorter than the controls keeps the last wait.
        if (index < static_cast<int>(delays.size()))
            delay = delays[static_cast<std::size_t>(index)];
    }
    steps_ = {};
}

void A_MTutorial::OnDisable() {
    // Hiding the object ends the walk; shown again, StartTutorial picks up at `index`.
    steps_ = {};
}

void A_MTutorial::StartGame() {
    engine::PlayerPrefs::SetInt(kTutorialKey, kTutorialDone);
    engine::SceneManager::LoadScene("OpenWorld");
}

}  // namespace game
