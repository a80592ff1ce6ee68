#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Text;
}

namespace game {

/// Retypes the label on its own object each time the object is shown: whatever the label holds
/// then is emptied and typed again one character at a time, in game time. Hidden before the end,
/// the label gets its whole text back, so the next show types all of it again.
class AutoTextTypeWriter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> txt;
    /// The text being typed.
    std::string story;
    /// Seconds after each character.
    float speed = 0.125f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlayText();

    engine::RoutineHandle typing_;
};

}  // namespace game
