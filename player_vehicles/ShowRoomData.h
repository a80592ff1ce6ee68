#pragma once

#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/kits/PlayableDirector.h"
#include "platform/ui/Text.h"

namespace game {

/// The scene references of one showroom: where its cut-scene puts the player model and the vehicle
/// copy, the cut-scene itself, and the garage slots the sold copies fill front to back.
class ShowRoomData : public engine::MonoBehaviour {
public:
    /// Where the player model stands.
    engine::Ref<engine::Transform> playerpawnPosition;
    /// The cut-scene timeline's object: shown, it plays.
    engine::Ref<engine::GameObject> CutsceneData;
    engine::Ref<kits::PlayableDirector> playabledirector;
    /// The loaded player model's animator.
    engine::Ref<kits::Animator> chr;
    /// The timeline track the player model's animator is bound to.
    std::string trackName;
    /// Where the vehicle copy is placed for the cut-scene.
    engine::Ref<engine::Transform> carspawnPosition;
    /// Free garage slots; each sale takes (and removes) the first.
    std::vector<engine::Ref<engine::Transform>> Ingarageposition;
    /// Shown after the deal.
    engine::Ref<engine::GameObject> SuccefulDealEffect;
    /// The player's line in the cut-scene.
    engine::Ref<engine::Text> PlayerDialouge;
};

}  // namespace game
