/*
 * Gives game code a static front to the scene registry held in EngineState. There are two ways to
 * load: LoadScene checks its argument and leaves a request for the end of the frame, while
 * LoadSceneNow switches before it returns. Asking for an unregistered name logs an error and
 * leaves the current scene in place. Listeners are filed under an owner pointer, which is also the
 * key for removing them.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scene.h"

namespace engine {

namespace {
SceneRegistry& Scenes() {
    return EngineState::Get().scenes;
}
}  // namespace

int SceneManager::RegisterScene(const std::string& name, Builder builder) {
    return Scenes().Register(name, std::move(builder));
}

int SceneManager::sceneCountInBuildSettings() {
    return Scenes().count();
}

std::string SceneManager::SceneNameAt(int buildIndex) {
    return Scenes().NameAt(buildIndex);
}

void SceneManager::LoadScene(const std::string& name) {
    AssertMainThread("SceneManager.LoadScene");
    int index = Scenes().IndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    // Only a request: the caller's code carries on in the old scene, and its objects stay usable
    // until the frame ends.
    Scenes().RequestLoad(index);
}

void SceneManager::LoadScene(int buildIndex) {
    AssertMainThread("SceneManager.LoadScene");
    // Valid indices run from 0 to the count minus one: with 3 scenes registered, 2 is accepted and
    // 3 is refused.
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
        return;
    }
    Scenes().RequestLoad(buildIndex);
}

void SceneManager::LoadSceneNow(const std::string& name) {
    int index = Scenes().IndexOf(name);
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
    // Objects already queued for destruction go first, so their teardown is over before the new
    // scene is loaded.
    st.objects.FlushDestroyQueue();
    st.LoadSceneNow(buildIndex);
}

bool SceneManager::loadPending() {
    return Scenes().loadPending();
}

Scene SceneManager::GetActiveScene() {
    return Scenes().activeScene();
}

// Takes no owner, so unlike the listeners below a hook cannot be removed on its own;
// Runtime::ResetAll forgets them together.
void SceneManager::AddBeforeFirstSceneLoad(std::function<void()> hook) {
    Scenes().AddBeforeFirstSceneLoad(std::move(hook));
}

void SceneManager::AddActiveSceneChanged(const void* owner,
                                         std::function<void(const Scene&, const Scene&)> listener) {
    Scenes().AddActiveSceneChanged(owner, std::move(listener));
}

// The owner must be the same pointer that was given when adding; here it serves as a key and is
// not dereferenced.
void SceneManager::RemoveActiveSceneChanged(const void* owner) {
    Scenes().RemoveActiveSceneChanged(owner);
}

void SceneManager::AddSceneLoaded(const void* owner, std::function<void(const Scene&)> listener) {
    Scenes().AddSceneLoaded(owner, std::move(listener));
}

void SceneManager::RemoveSceneLoaded(const void* owner) {
    Scenes().RemoveSceneLoaded(owner);
}

}  // namespace engine
