#pragma once

#include <algorithm>
#include <string>

#include "content/Content.h"
#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/UltimateCharacterLocomotion.h"
#include "platform/os/DeviceInfo.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UIQuery.h"
#include "tests/services/AdsTestSupport.h"

/// The open world with a monetization layer whose networks are started, so videos can be
/// scripted; the on-foot pieces are driven through their buttons and the player's walking.
class OnFootWorld : public adstest::AdsTest {
protected:
    OnFootWorld() {
        os::DeviceInfo::SetSystemMemoryOverrideMB(4096);
        content::RegisterAll();
        StartNetworks();
        engine::SceneManager::LoadSceneNow("OpenWorld");
        Advance(1.0f);
        gc = game::MGameController::Instance;
    }

    static bool Tap(const std::string& name) {
        engine::Button* button = engine::UIQuery::FindButton(name);
        return button && button->Press();
    }
    static engine::GameObject* Named(const std::string& name) {
        for (engine::GameObject* go : engine::GameObject::All())
            if (go->name() == name)
                return go;
        return nullptr;
    }
    /// A finger goes down on (or lifts from) the object named `name`.
    static void Press(const std::string& name, bool down) {
        for (auto* trigger : Named(name)->GetComponents<engine::EventTrigger>())
            down ? trigger->OnPointerDown() : trigger->OnPointerUp();
    }
    /// A rewarded video is ready, the offer `button` is pressed, and the video is watched.
    void WatchVideo(const std::string& button) {
        max->rewardedReady = true;
        ASSERT_TRUE(Tap(button)) << button;
        Frame();
        ads->InvokeReward();
        Frame();
    }
    /// Walks the player to (x, z), running the clock until he is there (at most `limit` seconds).
    void WalkTo(float x, float z, float limit = 30.0f) {
        auto* loco = player()->GetComponent<kits::UltimateCharacterLocomotion>();
        loco->SetDestination({x, 0.0f, z});
        for (float t = 0.0f; t < limit && loco->hasDestination(); t += 0.1f)
            Advance(0.1f);
    }
    engine::GameObject* player() const { return gc->player->gameObject(); }
    static bool Sent(const std::string& event) {
        const auto events = sdk::ScriptedAnalytics::EventNames();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    static int CountSent(const std::string& event) {
        const auto events = sdk::ScriptedAnalytics::EventNames();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    game::MGameController* gc = nullptr;
};
