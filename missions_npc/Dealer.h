#pragma once

#include <string>
#include <utility>
#include <vector>

#include "flow/MGameController.h"
#include "flow/MapMarker.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/MDealers.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/SplineFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/MobileToast.h"

namespace game {

/// What the three dealers share: a figure on the map whose trigger starts its next mission level
/// (the one at its stored progress), with the blend, the frozen player and the briefing camera
/// flying the level's camera path. `TMission` is the dealer's mission kind. Shown and hidden with
/// the others through MDealers. Main thread only.
template <class TMission>
class Dealer : public engine::MonoBehaviour {
public:
    /// The mission-level objects (inactive in the scene), each carrying a `TMission`.
    std::vector<engine::Ref<engine::GameObject>> missions;
    /// The level chosen at the last trigger.
    engine::Ref<TMission> currentMission;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::GameObject> visual;
    engine::Ref<MapMarker> marker;

    void OnEnable() override {
        marker = GetComponent<MapMarker>();
        MDealers::onDelearsActivate.Subscribe(this, [this] { OnDealersActiveDone(); });
        MDealers::onDelearsDeActivate.Subscribe(this, [this] { OnDealersDeActiveDone(); });
        if (!HasLevelLeft())
            Hide();
    }

    void OnDisable() override {
        MDealers::onDelearsActivate.Unsubscribe(this);
        MDealers::onDelearsDeActivate.Unsubscribe(this);
    }

    void OnTriggerEnter(engine::Collider* other) override {
        if (!other || !other->CompareTag("Player"))
            return;
        // One mission at a time: a story level answered and not yet won, or a training course under
        // way, keeps the dealers waiting.
        if (StoryLevelRunning()) {
            MobileToast::Show("Finish the story mission first", false);
            return;
        }
        if (TrainingCourseRunning()) {
            MobileToast::Show("Finish the training course first", false);
            return;
        }
        if (!HasLevelLeft())
            return;
        if (MGameController::Instance)
            MGameController::Instance->currentActiveMisson = label_;
        engine::Debug::Log("Player Entered");
        currentMission = MissionAt(Progress());
        if (MGameController::Instance)
            MGameController::Instance->MissionBlendAnimation();
        Invoke("DeActivatePlayer", 2.0f);
    }

    void OnDealersActiveDone() {
        if (!HasLevelLeft())
            return;
        if (marker) {
            marker->isActive = true;
            marker->show();
        }
        if (boxCollider)
            boxCollider->SetEnabled(true);
        if (visual)
            visual->SetActive(true);
    }

    void OnDealersDeActiveDone() {
        Hide();
        if (MGameController::Instance && MGameController::Instance->objectCamera)
            MGameController::Instance->objectCamera->SetActive(false);
    }

    void DeActivatePlayer() {
        MGameController* gc = MGameController::Instance.Get();
        // A call answered during the blend takes the player; the dealer lets him go.
        if (!gc || StoryLevelRunning() || TrainingCourseRunning())
            return;
        gc->DisableOrEnablePlayer(false);
        if (gc->objectCamera) {
            auto* follower = gc->objectCamera->template GetComponent<kits::SplineFollower>();
            if (follower && currentMission)
                follower->path = currentMission->cameraPath;
            gc->objectCamera->SetActive(true);
            if (follower)
                follower->StartFollowing();
        }
        ActivateMission();
    }

    /// Activates the level at the stored progress (a level already active stays as it is).
    void ActivateMission() {
        const int p = Progress();
        if (p < 0 || p >= static_cast<int>(missions.size()) || !missions[static_cast<std::size_t>(p)])
            return;
        missions[static_cast<std::size_t>(p)]->SetActive(true);
    }

    /// The stored index of the next level.
    [[nodiscard]] int Progress() const { return engine::PlayerPrefs::GetInt(progressKey_, 0); }
    /// The stored index names a level of `missions`.
    [[nodiscard]] bool HasLevelLeft() const {
        const int p = Progress();
        return p >= 0 && p < static_cast<int>(missions.size());
    }
    [[nodiscard]] const std::string& missionLabel() const { return label_; }
    [[nodiscard]] const std::string& progressKey() const { return progressKey_; }
    /// The figure stands and can be walked into.
    [[nodiscard]] bool shown() const { return boxCollider && boxCollider->enabled(); }

protected:
    Dealer(std::string label, std::string progressKey)
        : label_(std::move(label)), progressKey_(std::move(progressKey)) {
        this->RegisterMethod("DeActivatePlayer", &Dealer::DeActivatePlayer);
        this->RegisterMethod("ActivateMission", &Dealer::ActivateMission);
        this->RegisterMethod("OnDealersActiveDone", &Dealer::OnDealersActiveDone);
        this->RegisterMethod("OnDealersDeActiveDone", &Dealer::OnDealersDeActiveDone);
    }

private:
    void Hide() {
        if (marker) {
            marker->isActive = false;
            marker->hide();
        }
        if (boxCollider)
            boxCollider->SetEnabled(false);
        if (visual)
            visual->SetActive(false);
    }

    [[nodiscard]] TMission* MissionAt(int p) const {
        if (p < 0 || p >= static_cast<int>(missions.size()) || !missions[static_cast<std::size_t>(p)])
            return nullptr;
        return missions[static_cast<std::size_t>(p)]->template GetComponent<TMission>();
    }

    [[nodiscard]] static bool StoryLevelRunning() {
        return LevelsManager::Instance && LevelsManager::Instance->IsAnyLevelActive;
    }
    [[nodiscard]] static bool TrainingCourseRunning() {
        return TrainingSchoolMissions::Instance && TrainingSchoolMissions::Instance->IsAnyLevelActive;
    }

    std::string label_;
    std::string progressKey_;
};

}  // namespace game
