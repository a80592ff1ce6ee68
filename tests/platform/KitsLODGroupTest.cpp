/*
 * Checks how a level of detail is picked from the share of the screen height an object fills, and
 * how the quality preset bends that choice. The fixture supplies one group without levels, and the
 * tests give it levels as they need them. The preset is global engine state: it scales both the
 * height a group works with and the camera's cull distance, stays through a scene load, and
 * returns to its default on a runtime reset.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/kits/LODGroup.h"
#include "platform/kits/PerLayerCameraCulling.h"
#include "tests/support/GameTest.h"

namespace {

class KitsLODGroup : public GameTest {
protected:
    kits::LODGroup* group = engine::GameObject::Create("Lod")->AddComponent<kits::LODGroup>();
};

TEST_F(KitsLODGroup, PicksTheFirstLevelTheScreenHeightReachesAndCullsBelowTheLast) {
    group->SetLODs({{0.6f, {}}, {0.3f, {}}, {0.1f, {}}});
    // Thresholds are inclusive: 0.6 still gets level 0, while 0.59 drops to level 1. Below the
    // last threshold the answer is -1, meaning nothing is drawn.
    const std::pair<float, int> table[] = {{1.0f, 0}, {0.6f, 0},   {0.59f, 1}, {0.3f, 1},
                                           {0.1f, 2}, {0.09f, -1}, {0, -1}};
    for (auto [height, level] : table)
        EXPECT_EQ(group->LevelForScreenHeight(height), level) << height;
}

TEST_F(KitsLODGroup, AGroupWithoutLevelsCullsAndADisabledGroupAlwaysDrawsTheFirst) {
    EXPECT_EQ(group->LevelForScreenHeight(1.0f), -1);
    group->SetLODs({{0.5f, {}}});
    group->SetEnabled(false);
    EXPECT_EQ(group->LevelForScreenHeight(0.01f), 0);
}

TEST_F(KitsLODGroup, TheQualityPresetShiftsTheLevelsAndTheCameraCullDistance) {
    group->SetLODs({{0.6f, {}}, {0.3f, {}}, {0.1f, {}}});
    auto* culling = engine::GameObject::Create("Cam")->AddComponent<kits::PerLayerCameraCulling>();
    // The expected distances are 100 x 1.5 x the preset's factor: 0.4 gives 60, 1 gives 150 and 2
    // gives 300.
    culling->defaultCullDistance = 100.0f;
    culling->distanceMultiplier = 1.5f;
    struct Case {
        int quality;
        float height;
        int level;
        float cullDistance;
    };
    const Case cases[] = {
        {0, 1.0f, 1, 60.0f},     // lowest preset never draws level 0 ...
        {0, 0.2f, -1, 60.0f},    // ... and culls sooner (0.2 x 0.4 is below 0.1)
        {2, 0.2f, 2, 150.0f},    // the default preset leaves heights as they are
        {4, 0.2f, 1, 300.0f},    // the highest keeps detail longer
        {9, 0.04f, -1, 300.0f},  // levels above 4 clamp to 4
        {-3, 1.0f, 1, 60.0f},    // and below 0 to 0
    };
    for (const auto& c : cases) {
        // No frame runs between this call and the checks, so both components must follow the
        // preset as soon as they are asked.
        engine::QualitySettings::SetQualityLevel(c.quality);
        EXPECT_EQ(group->LevelForScreenHeight(c.height), c.level) << c.quality << " " << c.height;
        EXPECT_FLOAT_EQ(culling->EffectiveCullDistance(), c.cullDistance) << c.quality;
    }
}

TEST_F(KitsLODGroup, TheQualityPresetSurvivesSceneLoadsAndTheResetRestoresTheDefault) {
    engine::QualitySettings::SetQualityLevel(4);
    engine::SceneManager::RegisterScene("Other", [] {});
    engine::SceneManager::LoadSceneNow("Other");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(engine::QualitySettings::levelName(), "Very High");
    engine::Runtime::Reset();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), engine::QualitySettings::kDefaultLevel);
}

}  // namespace
