#pragma once

#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/MainMenuScene.h"
#include "content/Templates.h"
#include "flow/A_MMainMenu.h"
#include "flow/QualityByRAM.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "platform/ui/UI.h"
#include "tests/services/AdsTestSupport.h"

/// The real main menu scene with a monetization layer on scripted networks. "OpenWorld" is an
/// empty scene here, so leaving the menu is cheap; the character templates are the real ones.
class MainMenuTest : public adstest::AdsTest {
protected:
    MainMenuTest() {
        content::RegisterLayers();
        content::RegisterTemplates();
        content::RegisterMainMenuScene();
        engine::SceneManager::RegisterScene("OpenWorld", [] {});
        game::QualityByRAM::RAM_Level = 5;
    }

    /// A returning player: the wallet's first-run grant is done and `coins` are saved.
    static void ReturningPlayer(int coins) {
        engine::PlayerPrefs::SetInt("myotp", 1);
        engine::PlayerPrefs::SetInt("coins", coins);
    }

    void OpenMenu() {
        engine::SceneManager::LoadSceneNow(content::kMainMenuScene);
        Frame();
    }

    /// Taps the button a player sees by that name or operation, then lets a frame run.
    void Tap(const std::string& nameOrOperation) {
        engine::Button* button = engine::UIQuery::FindButton(nameOrOperation);
        ASSERT_NE(button, nullptr) << "no tappable button " << nameOrOperation;
        button->Press();
        Frame();
    }
    /// Watches a video to its end through `button`: the networks answer with the reward.
    void WatchVideoVia(const std::string& button) {
        Advance(2.0f);  // past the layer's guard against double taps
        max->rewardedReady = true;
        Tap(button);
        ads->InvokeReward();
        Frame();
    }
    [[nodiscard]] static bool CanTap(const std::string& nameOrOperation) {
        return engine::UIQuery::FindButton(nameOrOperation) != nullptr;
    }

    /// An object of the scene by name: the shown one when several share it, else any.
    [[nodiscard]] static engine::GameObject* Object(const std::string& name) {
        engine::GameObject* hidden = nullptr;
        for (engine::GameObject* go : engine::GameObject::All()) {
            if (go->name() != name)
                continue;
            if (go->activeInHierarchy())
                return go;
            if (!hidden)
                hidden = go;
        }
        return hidden;
    }
    [[nodiscard]] static bool Shown(const std::string& name) {
        engine::GameObject* go = Object(name);
        return go && go->activeInHierarchy();
    }
    [[nodiscard]] static std::string TextOf(const std::string& name) {
        engine::GameObject* go = Object(name);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<no text " + name + ">");
    }

    [[nodiscard]] static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& e : sdk::ScriptedAnalytics::Events())
            names.push_back(e.name);
        return names;
    }
    [[nodiscard]] static bool Sent(const std::string& event) {
        for (const auto& name : Events()) {
            if (name == event)
                return true;
        }
        return false;
    }

    [[nodiscard]] static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
};
