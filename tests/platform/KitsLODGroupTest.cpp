#include "platform/kits/LODGroup.h"
#include "tests/support/GameTest.h"

namespace {

class KitsLODGroup : public GameTest {
protected:
    kits::LODGroup* group = engine::GameObject::Create("Lod")->AddComponent<kits::LODGroup>();
};

TEST_F(KitsLODGroup, PicksTheFirstLevelTheScreenHeightReachesAndCullsBelowTheLast) {
    group->SetLODs({{0.6f, {}}, {0.3f, {}}, {0.1f, {}}});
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

}  // namespace
