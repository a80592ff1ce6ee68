#pragma once

// Internal to platform/engine: the scenes of the build, the active scene and the load listeners.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"

namespace engine {

/// Scene builders by name and build index, the active scene, a load waiting for the end of the
/// frame, the hooks run before the first load and the scene-loaded and active-scene-changed
/// listeners. Loading itself (unload, build, notify) is EngineState's. Main thread only.
class SceneRegistry {
public:
    using Builder = std::function<void()>;
    /// Scene handle of objects kept across loads.
    static constexpr int kDontDestroyOnLoadScene = -1;

    /// Adds a scene at the next build index, or replaces the builder of a scene of that name.
    int Register(const std::string& name, Builder builder);
    /// Build index of the scene of that name; -1 when none.
    [[nodiscard]] int IndexOf(const std::string& name) const;
    [[nodiscard]] int count() const { return static_cast<int>(scenes_.size()); }
    /// Name of the scene at `buildIndex`; empty outside the build.
    [[nodiscard]] std::string NameAt(int buildIndex) const;

    /// Asks for `buildIndex` to load at the end of the frame (a later ask wins).
    void RequestLoad(int buildIndex) { pendingLoad_ = buildIndex; }
    [[nodiscard]] bool loadPending() const { return pendingLoad_ >= 0; }
    /// The build index asked for, or -1; clears the request.
    [[nodiscard]] int TakePendingLoad();

    [[nodiscard]] const Scene& activeScene() const { return active_; }
    /// Makes a fresh scene for `buildIndex` (which must be in the build) the active one; returns it
    /// with a copy of its builder.
    Scene Open(int buildIndex, Builder& builder);

    void AddBeforeFirstSceneLoad(std::function<void()> hook) { beforeFirstHooks_.push_back(std::move(hook)); }
    /// Runs the before-first-load hooks on the first call after a reset.
    void RunBeforeFirstSceneLoad();

    void AddActiveSceneChanged(const void* owner, std::function<void(const Scene&, const Scene&)> listener);
    void RemoveActiveSceneChanged(const void* owner);
    void AddSceneLoaded(const void* owner, std::function<void(const Scene&)> listener);
    void RemoveSceneLoaded(const void* owner);
    /// Tells a snapshot of the listeners, scene-loaded ones first.
    void NotifyLoaded(const Scene& from, const Scene& to) const;

    /// A reset: no load pending, listeners dropped, the first-load hooks due again, an empty active scene.
    void ResetSession();
    /// Forgets the build's scenes and the first-load hooks too.
    void Clear();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    struct ChangedListener {
        const void* owner;
        std::function<void(const Scene&, const Scene&)> fn;
    };
    struct LoadedListener {
        const void* owner;
        std::function<void(const Scene&)> fn;
    };
    std::vector<Entry> scenes_;
    Scene active_;
    int nextHandle_ = 1;
    int pendingLoad_ = -1;
    bool beforeFirstRan_ = false;
    std::vector<std::function<void()>> beforeFirstHooks_;
    std::vector<ChangedListener> changedListeners_;
    std::vector<LoadedListener> loadedListeners_;
};

}  // namespace engine
