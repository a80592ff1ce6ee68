#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Text;
}

namespace game {

/// Types subtitle lines on a label in game time (they stand still while the game is paused):
/// the lines of one call are separated by "|", each typed, held and cleared in turn. A new call
/// replaces the lines still running.
class DialogueSubtitle : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> dialogueText;
    /// Seconds after each character (or word).
    float delay = 0.05f;
    /// Seconds a finished line stays.
    float nextLineDelay = 1.0f;
    /// Type whole words instead of characters.
    bool wordByWord = false;

    void Start() override;
    /// Bound to cut-scene signals.
    void SetTextAndPlay(const std::string& multiLineText);

private:
    engine::Routine PlayLines(std::string multiLineText);
    engine::Routine TypeLine(std::string line);
    void Show(const std::string& text);

    engine::RoutineHandle lines_;
};

}  // namespace game
