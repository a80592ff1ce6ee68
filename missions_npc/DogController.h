#pragma once

#include <cstdint>
#include <vector>

#include "missions_npc/Pet.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

/// The player's pet in the open world (any kind of pet): it walks beside the player, keeps up
/// unseen while the player is hidden, and fetches a ball the player throws with the fetch button.
/// Two throws are free; after that each video gives three. Main thread only.
class DogController : public engine::MonoBehaviour {
public:
    enum class DogState : std::int32_t { Follow = 0, Fetch = 1, Disabled = 2 };

    static constexpr const char* kFreeThrowsKey = "FreeThrows";
    /// How fast the pet keeps up while the player is hidden, units per second.
    static constexpr float kHiddenFollowSpeed = 200.0f;

    DogController();

    /// One model template per pet index, in roster order.
    std::vector<engine::Prefab> pets;
    /// The ball of each pet index; element 0 for an index outside the list.
    std::vector<engine::Prefab> ballPrefabs;
    engine::Ref<engine::Button> fetchButton;
    float followDistance = 2.0f;
    float followSpeed = 4.0f;
    float fetchSpeed = 6.0f;
    float throwDistance = 10.0f;
    float throwHeight = 2.0f;
    float throwTime = 1.0f;
    DogState state = DogState::Follow;
    engine::Ref<engine::GameObject> currentBall;
    engine::Vector3 lastPosition;
    float animSpeed = 0.0f;
    engine::Ref<kits::Animator> animator;
    engine::Ref<engine::Transform> DogMouthPosition;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> ballSpawnPoint;
    int currentIndex = 0;
    engine::Ref<Pet> pet;
    engine::Ref<engine::Text> AdText;
    float OriginalFollowSpeed = 0.0f;
    engine::Ref<engine::AudioSource> WhistleSound;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// The fetch button: a free throw, or the video offer once they are used up. Only while following.
    void TriggerFetch();
    /// A throw that costs no free throw (for scene bindings); only while following.
    void Throw();
    /// Hides the pet (ending any fetch) or brings it back behind the player.
    void SetDisabled(bool disabled);
    /// The video's reward: two free throws, and a throw at once.
    void GiveMoreThrows();
    /// Takes the player and the ball point from the scene controller.
    void LateStart();

    engine::Routine ThrowAndFetch();
    engine::Routine FetchRoutine(engine::Vector3 ballPosition);

private:
    void FollowStep(bool playerHidden);
    void StartThrow();
    /// Moves towards `target` by `speed` this frame.
    void MoveTowards(const engine::Vector3& target, float speed);
    [[nodiscard]] float RunSpeed() const;
};

}  // namespace game
