#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"

namespace game {

/// The wanted level: one to five blue stars, the escape circle round where it began, a police car
/// added round the player every five seconds while there are fewer than stars, and the end when
/// the player is found outside the circle. Its object is active exactly while a wanted level runs.
/// While it runs it also works out, once a frame, whether the police are busting the player.
/// Main thread only.
class A_MPoliceController : public engine::MonoBehaviour {
public:
    A_MPoliceController();

    // --- fields, in declared order -------------------------------------------------------------
    /// Police car templates; only the first is spawned.
    std::vector<engine::Prefab> policeCars;
    /// The HUD's star icons, one per star.
    std::vector<engine::Ref<engine::Image>> stars;
    /// Escape radius (metres) for each star count, indexed by stars - 1.
    std::vector<float> escapeDistance;
    /// The escape centre moves to the player once this many seconds have been counted (strictly more).
    float escapeTime = 60.0f;
    bool isEscaped = false;
    int activeStar = 1;
    float spawnRadius = 200.0f;
    /// Layers of the colliders that serve as spawn points.
    int ignoreMask = 0;
    /// The escape-area marker; its scale is the circle's diameter.
    engine::Ref<engine::GameObject> policeEscapeArea;
    /// Police cars of this wanted level not taken by the player.
    std::vector<engine::Ref<engine::GameObject>> activePoliceCars;
    /// The escape centre, made on first enabling when the scene has none.
    engine::Ref<engine::GameObject> activePoint;
    /// The five-second wait, made when the component first starts (seconds).
    std::optional<float> wait5s;
    /// Seconds counted since the centre last moved, in steps of 5.
    int tTime = 0;

    static constexpr float kSpawnFarther = 50.0f;
    static constexpr float kPassSeconds = 5.0f;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Sets the stars (1 to 5) and the escape circle, and shows the marker.
    void UpdateStars(int str);
    /// Forgets `obj` (a police car the player is taking) so the end of the wanted level spares it.
    void RemoveFromList(engine::GameObject* obj);
    /// The escape radius of the current star count (0 when the scene gives none).
    [[nodiscard]] float EscapeRadius() const;

    /// One spawner pass (also what the five-second routine runs).
    void SpawnPass();
    /// One escape pass; true when the player got away and the wanted level ended.
    bool EscapePass();

private:
    engine::Routine Spawner();
    engine::Routine EscapeWatch();
    engine::RoutineAwaiter Wait() const;
    void PlaceCentre();
};

}  // namespace game
