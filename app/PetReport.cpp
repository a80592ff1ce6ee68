/*
 * Writes the pet report. PetLines goes through the dogs in the scene and gives each a line with
 * its model, state and place, followed at once by a line for its ball if it has one. Where
 * supplies the position and distance part of both lines, measured from the player.
 */
#include "app/PetReport.h"

#include <cmath>
#include <cstdio>

#include "flow/MGameController.h"
#include "missions_npc/DogController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"

namespace app {

namespace {

using game::DogController;

// Keeps tiny negative values from printing as -0.00: -0.004 becomes 0, while -0.006 stays and
// prints as -0.01.
float Shown(float v) {
    return std::fabs(v) < 0.005f ? 0.0f : v;
}

std::string Where(const engine::Vector3& p) {
    char buf[128];
    // Stays at zero when there is no player to measure from.
    float distance = 0.0f;
    if (game::MGameController* gc = game::MGameController::Instance.Get(); gc && gc->player)
        distance = engine::Vector3::Distance(p, gc->player->position());
    std::snprintf(buf, sizeof buf, "position=%.2f %.2f %.2f distance=%.2f", Shown(p.x), Shown(p.y),
                  Shown(p.z), distance);
    return buf;
}

const char* StateName(DogController::DogState state) {
    switch (state) {
        case DogController::DogState::Follow:
            return "follow";
        case DogController::DogState::Fetch:
            return "fetch";
        case DogController::DogState::Disabled:
            return "disabled";
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a state is added without a name.
    return "?";
}

const char* BallState(const engine::GameObject& ball) {
    // The parent is tested first, so a carried ball reads as held however fast it travels. A loose
    // one counts as moving above a speed of 0.05, and as still if it has no body.
    if (ball.transform()->parent())
        return "held";
    const auto* body = ball.GetComponent<engine::Rigidbody>();
    return body && body->velocity().magnitude() > 0.05f ? "moving" : "still";
}

}  // namespace

std::vector<std::string> PetLines() {
    std::vector<std::string> lines;
    // The argument asks for inactive objects as well, so a hidden dog still gets its line, with
    // shown=no.
    for (DogController* dog : engine::Object::FindObjectsOfType<DogController>(true)) {
        std::string model = "none";
        if (dog->pet) {
            model = dog->pet->gameObject()->name();
            // Objects made from a prefab carry this mark in their name; a model called
            // Husky(Clone) is reported as Husky.
            if (const std::size_t clone = model.find("(Clone)"); clone != std::string::npos)
                model.erase(clone);
        }
        const bool shown =
            dog->gameObject()->activeInHierarchy() && dog->pet && dog->pet->gameObject()->activeInHierarchy();
        // The throw count comes from the saved preferences and not from the dog, and reads 0 when
        // nothing has been saved.
        lines.push_back("pet " + dog->gameObject()->name() + " model=" + model +
                        " state=" + StateName(dog->state) + " shown=" + (shown ? "yes" : "no") + " throws=" +
                        std::to_string(engine::PlayerPrefs::GetInt(DogController::kFreeThrowsKey, 0)) + " " +
                        Where(dog->transform()->position()));
        if (engine::GameObject* ball = dog->currentBall.Get()) {
            lines.push_back("ball " + ball->name() + " state=" + BallState(*ball) + " " +
                            Where(ball->transform()->position()));
        }
    }
    return lines;
}

}  // namespace app
