/*
 * Holds one mission's scene objects, route points and mission-kind flags, and publishes the
 * component through a static reference once it starts. The cut methods do nothing when called.
 */
#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// References a mission keeps in the scene (nothing reads them); the last to start is `instance`.
class MissionObjects : public engine::MonoBehaviour {
public:
    MissionObjects();

    static inline engine::Ref<MissionObjects> instance;

    std::vector<engine::Ref<engine::GameObject>> CP;
    std::vector<engine::Ref<engine::GameObject>> SmokeParticles;
    std::vector<engine::Ref<engine::GameObject>> AI_Vehicle;
    engine::Ref<engine::GameObject> FirstCutscene;
    engine::Ref<engine::GameObject> MiddleCutscene;
    engine::Ref<engine::GameObject> LastCutscene;
    engine::Ref<engine::GameObject> MissionVehicle;
    engine::Ref<engine::GameObject> FinalCheckPoint;
    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> MiddlePoint;
    engine::Ref<engine::Transform> LastPoint;
    engine::Ref<engine::Transform> Delivery_Point;
    engine::Ref<engine::Transform> Ai_SpawnPoint;
    bool RaceMission = false;
    bool TransportMission = false;
    bool RescueMission = false;
    bool ChaseMission = false;

    // A later Start replaces the reference and leaves the earlier component as it was.
    void Start() override { instance = this; }
    // The constructor registers these three under their own names, so removing or renaming one
    // means changing its registration too.
    void FirstCut() {}
    void SecondCut() {}
    void ThirdCut() {}

private:
    // A static reference is not tied to the life of a scene; the hook empties it when the runtime
    // runs its resets.
    static inline engine::ResetHook resetInstance{[] { instance.Reset(); }};
};

}  // namespace game
