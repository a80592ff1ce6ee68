#include "missions_npc/DogController.h"

#include <algorithm>
#include <string>

#include "flow/MGameController.h"
#include "flow/PlayerHealth.h"
#include "missions_npc/PetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/GpRewardHandler.h"

namespace game {

namespace {

using engine::Mathf;
using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

void LogEvent(const char* name) {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(name);
}

/// Below this the pet counts as standing (units per second).
constexpr float kStandingSpeed = 0.2f;
/// Close enough to the ball or the drop point.
constexpr float kReach = 0.5f;
/// The pet's own point keeps this high over the ground point it heads for; its model stands that
/// much lower, feet on the ground.
constexpr float kAboveGround = 0.5f;
/// Nearer than this to its place behind the player, the pet turns the way the player faces.
constexpr float kNearBehind = 6.0f;
/// Farther than this from its place while the player is in sight, he was put somewhere (a respawn
/// after death, say) rather than walked off: the pet joins him there instead of crossing the city.
constexpr float kLostDistance = 20.0f;

}  // namespace

DogController::DogController() {
    RegisterMethod("TriggerFetch", &DogController::TriggerFetch);
    RegisterMethod("Throw", &DogController::Throw);
    RegisterMethod("GiveMoreThrows", &DogController::GiveMoreThrows);
    RegisterMethod("LateStart", &DogController::LateStart);
}

void DogController::Awake() {
    currentIndex = PlayerPrefs::GetInt(PetManager::SELECTED_KEY, 0);
    WhistleSound = GetComponent<engine::AudioSource>();
    if (fetchButton) {
        engine::Ref<DogController> self = this;
        fetchButton->onClick().AddListener([self] {
            if (self)
                self->TriggerFetch();
        });
    }
    // The stored pet may be locked (the shop falls back then, the companion does not) or gone.
    const bool known = currentIndex >= 0 && currentIndex < static_cast<int>(pets.size());
    const std::size_t model = known ? static_cast<std::size_t>(currentIndex) : 0;
    if (model < pets.size()) {
        if (engine::GameObject* instance = engine::Object::Instantiate(pets[model], transform())) {
            pet = instance->GetComponent<Pet>();
            animator = instance->GetComponentInChildren<kits::Animator>(true);
            if (pet)
                DogMouthPosition = pet->MouthPosition;
        }
    }
    if (!PlayerPrefs::HasKey(kFreeThrowsKey))
        PlayerPrefs::SetInt(kFreeThrowsKey, 2);
    OriginalFollowSpeed = followSpeed;
}

void DogController::Start() {
    Invoke("LateStart", 0.5f);
}

void DogController::LateStart() {
    MGameController* gc = MGameController::Instance.Get();
    if (gc && gc->player) {
        player = gc->player;
        auto* health = player->gameObject()->GetComponent<PlayerHealth>();
        ballSpawnPoint = health && health->BallPoint ? health->BallPoint->transform() : nullptr;
    }
    lastPosition = transform()->position();
}

void DogController::Update() {
    MGameController* gc = MGameController::Instance.Get();
    if (Time::timeScale() == 0.0f || !gc)
        return;
    const bool hidden = gc->isPlayerHidden();
    if (pet)
        pet->gameObject()->SetActive(!hidden);
    followSpeed = hidden ? kHiddenFollowSpeed : OriginalFollowSpeed;

    if (state == DogState::Follow)
        FollowStep(hidden);
    if (state != DogState::Disabled) {
        const float dt = Time::deltaTime();
        const Vector3 position = transform()->position();
        const float speed = dt > 0.0f ? Vector3::Distance(position, lastPosition) / dt : 0.0f;
        if (speed > kStandingSpeed)
            animSpeed = speed;
        else
            animSpeed = Mathf::Lerp(animSpeed, 0.0f, std::min(dt * 5.0f, 1.0f));
        if (animator)
            animator->SetFloat("Speed", animSpeed);
        lastPosition = position;
    }
    if (AdText) {
        const int free = PlayerPrefs::GetInt(kFreeThrowsKey, 0);
        AdText->SetText(free <= 0 ? std::string("AD") : std::to_string(free));
    }
}

void DogController::FollowStep(bool playerHidden) {
    if (!player) {
        LateStart();
        return;
    }
    const float dt = Time::deltaTime();
    const Vector3 side = player->position() - player->right() * followDistance + Vector3::up() * kAboveGround;
    engine::Transform* t = transform();
    if (!playerHidden && Vector3::Distance(t->position(), side) > kLostDistance) {
        t->SetPosition(side);
        lastPosition = side;
    } else {
        MoveTowards(side, followSpeed);
    }

    const Vector3 behind = player->position() - player->forward() * followDistance;
    if (Vector3::Distance(t->position(), behind) < kNearBehind) {
        const Vector3 facing = player->forward();
        if (facing != Vector3::zero())
            t->SetRotation(Quaternion::Lerp(t->rotation(), Quaternion::LookRotation(facing), dt * 5.0f));
        return;
    }
    const Vector3 towards = behind - t->position();
    if (towards != Vector3::zero())
        t->SetRotation(Quaternion::Lerp(t->rotation(), Quaternion::LookRotation(towards), dt * 10.0f));
}

void DogController::MoveTowards(const Vector3& target, float speed) {
    engine::Transform* t = transform();
    t->SetPosition(Vector3::MoveTowards(t->position(), target, speed * Time::deltaTime()));
}

float DogController::RunSpeed() const {
    // While the player is hidden (driving off, say) the pet keeps up at the hidden speed, so a fetch
    // under way still ends beside him.
    return std::max(fetchSpeed, followSpeed);
}

void DogController::TriggerFetch() {
    if (state != DogState::Follow)
        return;
    if (!player || !ballSpawnPoint)
        LateStart();
    if (!player || !ballSpawnPoint)
        return;  // nobody to throw yet: the throw is not spent
    const int free = PlayerPrefs::GetInt(kFreeThrowsKey, 0);
    if (free > 0) {
        LogEvent("Ball_Thrown_Free");
        PlayerPrefs::SetInt(kFreeThrowsKey, free - 1);
        StartThrow();
        return;
    }
    if (!AdsManager::Instance)
        return;
    engine::Ref<DogController> self = this;
    GpRewardHandler::ShowRewardedWithFallbackOrFree([self] {
        if (self) {
            self->GiveMoreThrows();
        } else {
            // Watched, but the pet is gone meanwhile: the throws are kept for the next one.
            LogEvent("Ball_Thrown_RV");
            PlayerPrefs::SetInt(kFreeThrowsKey, 2);
        }
    });
}

void DogController::Throw() {
    if (state != DogState::Follow)
        return;
    StartThrow();
}

void DogController::GiveMoreThrows() {
    LogEvent("Ball_Thrown_RV");
    PlayerPrefs::SetInt(kFreeThrowsKey, 2);
    // A pet put away, or already busy, keeps the throws for later.
    if (state == DogState::Follow)
        StartThrow();
}

void DogController::StartThrow() {
    if (!gameObject()->activeInHierarchy())
        return;
    if (!player || !ballSpawnPoint)
        LateStart();
    if (!player || !ballSpawnPoint)
        return;
    StartCoroutine(ThrowAndFetch());
}

engine::Routine DogController::ThrowAndFetch() {
    state = DogState::Disabled;
    if (animator)
        animator->SetFloat("Speed", 0.0f);
    if (player) {
        if (auto* playerAnimator = player->gameObject()->GetComponent<kits::Animator>())
            playerAnimator->SetTrigger("Throw");
    }
    co_await engine::WaitForSeconds(0.5f);

    if (!player || !ballSpawnPoint || ballPrefabs.empty()) {
        state = DogState::Follow;
        co_return;
    }
    const bool known = currentIndex >= 0 && currentIndex < static_cast<int>(ballPrefabs.size());
    const engine::Prefab ballPrefab = ballPrefabs[known ? static_cast<std::size_t>(currentIndex) : 0];
    const Vector3 start = ballSpawnPoint->position();
    currentBall = engine::Object::Instantiate(ballPrefab, start, Quaternion::identity());
    const Vector3 end = start + player->forward() * throwDistance - player->up();
    if (WhistleSound)
        WhistleSound->Play();

    engine::Ref<engine::Rigidbody> body =
        currentBall ? currentBall->GetComponent<engine::Rigidbody>() : nullptr;
    const float flight = std::max(throwTime, 1e-3f);
    for (float t = 0.0f; t < throwTime;) {
        const float r = t / flight;
        if (currentBall) {
            const Vector3 along = Vector3::Lerp(start, end, r);
            currentBall->transform()->SetPosition(along +
                                                  Vector3::up() * (4.0f * throwHeight * r * (1.0f - r)));
            // The ball carries the arc's own speed, so it lands and rolls on as a thrown ball does.
            if (body)
                body->SetVelocity((end - start) / flight +
                                  Vector3::up() * (4.0f * throwHeight * (1.0f - 2.0f * r) / flight));
        }
        t += Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (currentBall)
        currentBall->transform()->SetPosition(end);
    co_await engine::WaitForSeconds(0.2f);

    if (currentBall)
        co_await FetchRoutine(currentBall->transform()->position());
    if (currentBall)
        engine::Object::Destroy(currentBall.Get());
    currentBall.Reset();
    state = DogState::Follow;
}

engine::Routine DogController::FetchRoutine(Vector3 ballPosition) {
    state = DogState::Fetch;
    engine::Transform* self = transform();
    // Every point of the fetch is taken at the pet's own height over the ground, as the follow's is,
    // so it runs and looks along the ground rather than sinking to the ball's centre.
    const Vector3 lift = Vector3::up() * kAboveGround;
    while (Vector3::Distance(self->position(), ballPosition + lift) > kReach) {
        MoveTowards(ballPosition + lift, RunSpeed());
        self->LookAt(ballPosition + lift);
        co_await engine::NextFrame();
    }
    // A ball that rolled on meanwhile is picked up where it lies, not pulled to the pet.
    while (currentBall &&
           Vector3::Distance(self->position(), currentBall->transform()->position() + lift) > kReach) {
        const Vector3 at = currentBall->transform()->position();
        MoveTowards(at + lift, RunSpeed());
        self->LookAt(at + lift);
        co_await engine::NextFrame();
    }
    if (animator)
        animator->SetTrigger("Pickup");
    if (currentBall) {
        if (auto* body = currentBall->GetComponent<engine::Rigidbody>())
            body->SetIsKinematic(true);
        currentBall->transform()->SetParent(DogMouthPosition ? DogMouthPosition.Get() : self, false);
        currentBall->transform()->SetLocalPosition(Vector3::zero());
    }
    co_await engine::WaitForSeconds(0.5f);

    while (player) {
        const Vector3 drop = player->position() + player->forward() * 3.0f + lift;
        if (Vector3::Distance(self->position(), drop) <= kReach)
            break;
        MoveTowards(drop, RunSpeed());
        self->LookAt(player->position() + lift);
        co_await engine::NextFrame();
    }
    if (currentBall)
        currentBall->transform()->SetParent(nullptr, true);
}

void DogController::SetDisabled(bool disabled) {
    if (disabled) {
        if (state == DogState::Disabled)
            return;
        StopAllCoroutines();
        state = DogState::Disabled;
        if (animator)
            animator->SetFloat("Speed", 0.0f);
        // A ball in the pet's mouth is dropped where it is rather than hidden with the pet.
        if (currentBall && currentBall->transform()->IsChildOf(transform()))
            currentBall->transform()->SetParent(nullptr, true);
        gameObject()->SetActive(false);
        return;
    }
    if (state != DogState::Disabled)
        return;
    if (player)
        transform()->SetPosition(player->position() - player->forward() * followDistance);
    state = DogState::Follow;
    gameObject()->SetActive(true);
}

}  // namespace game
