#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace engine {

/// The navigation mesh of the loaded scenes and the crowd its agents walk on; built from the
/// enabled NavMeshSurfaces' areas and the static colliders and carving obstacles inside them.
/// Builds are kept per scene geometry for the process, so loading a scene again costs no build.
class NavWorld {
public:
    static NavWorld& Get();

    /// Brings the mesh in step with the scene (looked at once per frame). False without a mesh.
    bool Refresh();
    /// Moves the crowd once per frame of game time.
    void StepCrowd(int frame, float dt);

    [[nodiscard]] dtNavMeshQuery* query() const { return query_; }
    [[nodiscard]] dtCrowd* crowd() const { return crowd_; }
    /// Counts rebuilds, so agents know when to place themselves again.
    [[nodiscard]] int generation() const { return generation_; }
    /// Builds of a walkable surface done by this process (the rest came from the cache).
    [[nodiscard]] static int buildCount();
    /// Forgets every kept build and the live mesh (benchmarks time a cold build with it).
    void ForgetBuilds();
    /// Where built surfaces are kept between runs (one file per scene geometry); empty keeps none.
    /// Defaults to `navcache/` beside the executable; a runtime reset restores the default.
    static void SetCacheDirectory(std::string directory);
    [[nodiscard]] static const std::string& cacheDirectory();

    /// The nearest mesh point within `maxDistance` on `areaMask`; false if none.
    bool Nearest(const Vector3& point, float maxDistance, int areaMask, Vector3& found, int& area);
    bool Path(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);

    ~NavWorld();

private:
    NavWorld() = default;
    void Clear();
    void Install(const std::shared_ptr<const std::vector<unsigned char>>& data);
    std::shared_ptr<const std::vector<unsigned char>> Load(std::uint64_t key);
    void Store(std::uint64_t key, const std::vector<unsigned char>& data);
    void WarnOnce(std::uint64_t key, const std::string& what);

    std::set<std::uint64_t> warned_;  // cache files already reported, so a bad one is logged once

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::uint64_t key_ = 0;
    int checkedFrame_ = -1;
    int steppedFrame_ = -1;
    int generation_ = 0;
};

}  // namespace engine
