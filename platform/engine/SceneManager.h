#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"

namespace engine {

/// Scenes are built by functions registered by name; the build index is the order of
/// registration. Loading takes effect at the end of the frame: every object of the current
/// scene is destroyed (objects kept with DontDestroyOnLoad survive), the builder runs, then
/// the new objects wake.
class SceneManager {
public:
    using Builder = std::function<void()>;

    /// Registers (or replaces) a scene; returns its build index.
    static int RegisterScene(const std::string& name, Builder builder);
    [[nodiscard]] static int sceneCountInBuildSettings();
    /// Name of the scene at a build index, empty when out of range.
    [[nodiscard]] static std::string SceneNameAt(int buildIndex);

    /// Queues a load for the end of the frame; an unknown name or index is logged and ignored.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    /// Loads at once, outside the frame loop (the runner's boot and tests).
    static void LoadSceneNow(const std::string& name);
    static void LoadSceneNow(int buildIndex);
    [[nodiscard]] static bool loadPending();

    [[nodiscard]] static Scene GetActiveScene();

    /// Runs once, before the first scene loads (after each Runtime::Reset).
    static void AddBeforeFirstSceneLoad(std::function<void()> hook);

    /// Listeners for scene changes (old scene, new scene), called after the new scene has woken.
    /// Keyed by owner so a component can remove its own.
    static void AddActiveSceneChanged(const void* owner,
                                      std::function<void(const Scene&, const Scene&)> listener);
    static void RemoveActiveSceneChanged(const void* owner);
    /// Listeners called after a scene has been built and has woken.
    static void AddSceneLoaded(const void* owner, std::function<void(const Scene&)> listener);
    static void RemoveSceneLoaded(const void* owner);
};

}  // namespace engine
