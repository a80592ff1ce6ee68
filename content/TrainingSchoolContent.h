#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

/// The training school in the open world (it runs only in free-roam mode): the school's component,
/// its call button, description panel and skip buttons on the HUD, and the five courses, hidden
/// until prepared: the flying area north-east of the start with the training jetpack, the training
/// helicopter and the rings both fly through; the skateboard course south-west of the start; the
/// car and motorbike courses on the ground north-east, under the rings.
void BuildOpenWorldTrainingSchool(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
