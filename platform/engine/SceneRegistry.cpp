/*
 * Keeps scene builders in a vector whose positions are the build indices, next to one pending
 * load, the active scene and the listeners. A load runs from RequestLoad to TakePendingLoad and
 * then Open, which replaces the active scene and hands out the builder; running the builder and
 * calling NotifyLoaded are left to the caller. ResetSession keeps the registered scenes and
 * first-load hooks, which Clear drops.
 */
#include "platform/engine/SceneRegistry.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <utility>

namespace engine {

int SceneRegistry::Register(const std::string& name, Builder builder) {
    int existing = IndexOf(name);
    if (existing >= 0) {
        // Replacing in place keeps the build index, so indices handed out earlier still name the
        // same scene.
        scenes_[static_cast<std::size_t>(existing)].builder = std::move(builder);
        return existing;
    }
    scenes_.push_back({name, std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

int SceneRegistry::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string SceneRegistry::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= count())
        return {};
    return scenes_[static_cast<std::size_t>(buildIndex)].name;
}

int SceneRegistry::TakePendingLoad() {
    // The slot is emptied as it is read, so a load requested while this one runs is kept for the
    // next take.
    return std::exchange(pendingLoad_, -1);
}

Scene SceneRegistry::Open(int buildIndex, Builder& builder) {
    const Entry& entry = scenes_[static_cast<std::size_t>(buildIndex)];
    // Loading the same scene again still takes a new handle, which tells its objects from those of
    // the earlier load.
    active_ = Scene{nextHandle_++, entry.name, buildIndex};
    // Copied out because a builder that registers scenes may reallocate scenes_.
    builder = entry.builder;
    return active_;
}

void SceneRegistry::RunBeforeFirstSceneLoad() {
    if (beforeFirstRan_)
        return;
    // Set before the hooks run, so a hook that leads back here does not start them again.
    beforeFirstRan_ = true;
    auto hooks = beforeFirstHooks_;
    for (auto& hook : hooks)
        hook();
}

void SceneRegistry::AddActiveSceneChanged(const void* owner,
                                          std::function<void(const Scene&, const Scene&)> listener) {
    changedListeners_.push_back({owner, std::move(listener)});
}

void SceneRegistry::RemoveActiveSceneChanged(const void* owner) {
    std::erase_if(changedListeners_, [owner](auto& l) { return l.owner == owner; });
}

void SceneRegistry::AddSceneLoaded(const void* owner, std::function<void(const Scene&)> listener) {
    loadedListeners_.push_back({owner, std::move(listener)});
}

void SceneRegistry::RemoveSceneLoaded(const void* owner) {
    std::erase_if(loadedListeners_, [owner](auto& l) { return l.owner == owner; });
}

void SceneRegistry::NotifyLoaded(const Scene& from, const Scene& to) const {
    auto loaded = loadedListeners_;
    for (auto& l : loaded)
        l.fn(to);
    // Copied after the loaded listeners have run, so changes they make to this list already count
    // here.
    auto changed = changedListeners_;
    for (auto& l : changed)
        l.fn(from, to);
}

void SceneRegistry::ResetSession() {
    pendingLoad_ = -1;
    beforeFirstRan_ = false;
    changedListeners_.clear();
    loadedListeners_.clear();
    // nextHandle_ carries on across resets, so handles from the previous session are not reused.
    active_ = Scene{nextHandle_++, "", -1};
}

void SceneRegistry::Clear() {
    scenes_.clear();
    beforeFirstHooks_.clear();
}

}  // namespace engine
