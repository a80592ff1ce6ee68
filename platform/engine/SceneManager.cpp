#include "platform/engine/SceneManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/MainThread.h"

namespace engine {

namespace {
int IndexOf(const std::string& name) {
    auto& list = EngineState::Get().sceneList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

int SceneManager::RegisterScene(const std::string& name, Builder builder) {
    auto& list = EngineState::Get().sceneList;
    int existing = IndexOf(name);
    if (existing >= 0) {
        list[static_cast<std::size_t>(existing)].builder = std::move(builder);
        return existing;
    }
    list.push_back({name, std::move(builder)});
    return static_cast<int>(list.size()) - 1;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(EngineState::Get().sceneList.size());
}

std::string SceneManager::SceneNameAt(int buildIndex) {
    auto& list = EngineState::Get().sceneList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size()))
        return {};
    return list[static_cast<std::size_t>(buildIndex)].name;
}

void SceneManager::LoadScene(const std::string& name) {
    AssertMainThread("SceneManager.LoadScene");
    int index = IndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    EngineState::Get().pendingLoad = index;
}

void SceneManager::LoadScene(int buildIndex) {
    AssertMainThread("SceneManager.LoadScene");
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
        return;
    }
    EngineState::Get().pendingLoad = buildIndex;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(int buildIndex) {
    AssertMainThread("SceneManager.LoadScene");
    auto& st = EngineState::Get();
    st.FlushDestroyQueue();
    st.LoadSceneNow(buildIndex);
}

bool SceneManager::loadPending() {
    return EngineState::Get().pendingLoad >= 0;
}

Scene SceneManager::GetActiveScene() {
    return EngineState::Get().activeScene;
}

void SceneManager::AddBeforeFirstSceneLoad(std::function<void()> hook) {
    EngineState::Get().beforeFirstSceneHooks.push_back(std::move(hook));
}

void SceneManager::AddActiveSceneChanged(const void* owner,
                                         std::function<void(const Scene&, const Scene&)> listener) {
    EngineState::Get().sceneChangedListeners.push_back({owner, std::move(listener)});
}

void SceneManager::RemoveActiveSceneChanged(const void* owner) {
    std::erase_if(EngineState::Get().sceneChangedListeners, [owner](auto& l) { return l.owner == owner; });
}

void SceneManager::AddSceneLoaded(const void* owner, std::function<void(const Scene&)> listener) {
    EngineState::Get().sceneLoadedListeners.push_back({owner, std::move(listener)});
}

void SceneManager::RemoveSceneLoaded(const void* owner) {
    std::erase_if(EngineState::Get().sceneLoadedListeners, [owner](auto& l) { return l.owner == owner; });
}

}  // namespace engine
