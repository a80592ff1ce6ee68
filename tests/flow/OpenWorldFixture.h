#pragma once

#include <string>

#include "content/Content.h"
#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/os/DeviceInfo.h"
#include "tests/support/GameTest.h"

/// The game's own content registered, on a device with 4 GB of memory (memory level 3).
class ContentTest : public GameTest {
protected:
    ContentTest() {
        os::DeviceInfo::SetSystemMemoryOverrideMB(4096);
        content::RegisterAll();
    }

    static void Load(const std::string& scene) { engine::SceneManager::LoadSceneNow(scene); }
    /// The object named `name` anywhere in the loaded scenes, active or not.
    static engine::GameObject* Named(const std::string& name) {
        for (engine::GameObject* go : engine::GameObject::All()) {
            if (go->name() == name)
                return go;
        }
        return nullptr;
    }
};

/// The open world loaded straight away, as the menu's start would.
class OpenWorldTest : public ContentTest {
protected:
    OpenWorldTest() { Load("OpenWorld"); }

    static game::MGameController& gc() { return *game::MGameController::Instance; }
};
