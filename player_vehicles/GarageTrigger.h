#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// A garage entrance's trigger: a vehicle tagged `Tag` that drives in becomes `TriggerCar` and
/// `GaragePanel` asks the player; yes puts him out (every locomotion ability stopped, forced) and
/// shows the cut-scene `Custscene`; no closes the panel and switches the trigger off for 8 s, so
/// it does not ask again at once. Main thread only.
class GarageTrigger : public engine::MonoBehaviour {
public:
    static constexpr float kFindPlayerDelay = 1.5f;
    static constexpr float kDeclinedSeconds = 8.0f;

    GarageTrigger();

    /// Tag of the vehicles it answers.
    std::string Tag = "Player";
    /// The vehicle that entered last.
    engine::Ref<engine::GameObject> TriggerCar;
    /// The yes/no question.
    engine::Ref<engine::GameObject> GaragePanel;
    /// The cut-scene shown on yes.
    engine::Ref<engine::GameObject> Custscene;
    /// The player character, found 1.5 s after start.
    engine::Ref<engine::GameObject> player;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    /// Bound to the panel's yes button.
    void Yes();
    /// Bound to the panel's no button.
    void No();

private:
    /// The character carrying the character controller's health.
    void FindPlayer();
    void Reactivate();
};

}  // namespace game
