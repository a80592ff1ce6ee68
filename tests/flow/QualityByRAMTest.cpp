/*
 * Pins how megabytes of system memory become a level from 1 to 6, and that the first scene load
 * measures and logs the level while a later load leaves it alone.
 */
#include "flow/QualityByRAM.h"
#include "platform/engine/SceneManager.h"
#include "tests/flow/OpenWorldFixture.h"

using game::QualityByRAM;

namespace {

TEST(MemoryLevel, BoundariesOfTheLevels) {
    // Both sides of each limit are listed: 3072 and 8192 still belong to the lower level, while
    // 4096, 5120 and 6144 already start the next one.
    const std::pair<int, int> table[] = {{1024, 1}, {3072, 1}, {3073, 2}, {4095, 2}, {4096, 3}, {5119, 3},
                                         {5120, 4}, {6143, 4}, {6144, 5}, {8192, 5}, {8193, 6}, {16384, 6}};
    for (auto [megabytes, level] : table)
        EXPECT_EQ(QualityByRAM::LevelForMegabytes(megabytes), level) << megabytes;
}

class MemoryLevelAtStart : public GameTest {};

TEST_F(MemoryLevelAtStart, IsMeasuredOnceBeforeTheFirstSceneAndLogged) {
    os::DeviceInfo::SetSystemMemoryOverrideMB(4095);
    content::RegisterAll();
    EXPECT_EQ(QualityByRAM::RAM_Level, 0);
    engine::SceneManager::LoadSceneNow(0);
    EXPECT_EQ(QualityByRAM::RAM_Level, 2);
    EXPECT_EQ(log.Count("RAM Level: 2   (Detected RAM: 4095 MB)"), 1);

    // 8193 MB would give level 6, so staying at 2 shows that the second load did not measure.
    os::DeviceInfo::SetSystemMemoryOverrideMB(8193);
    engine::SceneManager::LoadSceneNow("OpenWorld");
    EXPECT_EQ(QualityByRAM::RAM_Level, 2) << "never measured again in the run";
    EXPECT_EQ(log.Count("RAM Level: 2   (Detected RAM: 4095 MB)"), 1);
}

}  // namespace
