#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TrafficSpawner.h"
#include "tests/support/GameTest.h"

// A long seeded run pinned to a known result: a minute of the open world and a walk across it, with
// the traffic planned on its worker thread and the pedestrians about, must end with every object
// exactly where it always has. It catches nondeterminism and any change in what the platform does
// frame to frame.

namespace {

using engine::GameObject;

// FNV-1a over the names, active flags and exact pose bits of every live object, in creation order.
std::uint64_t WorldHash() {
    std::vector<GameObject*> objects = GameObject::All();
    std::sort(objects.begin(), objects.end(),
              [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (word >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    for (GameObject* go : objects) {
        for (char c : go->name())
            mix(static_cast<unsigned char>(c));
        mix(go->activeInHierarchy() ? 1u : 0u);
        const engine::Vector3 p = go->transform()->position();
        const engine::Quaternion q = go->transform()->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            mix(std::bit_cast<std::uint32_t>(f));
    }
    return hash;
}

class GoldenRun : public GameTest {};

TEST_F(GoldenRun, AMinuteOfTheSeededOpenWorldEndsInTheSameWorld) {
    // The hash of the world after this run. When a change moves the world on purpose (traffic,
    // pedestrians, physics or spawning behave differently), check the change plays right in
    // build/openworld, then run this test: it prints the new value; paste it here and say in the
    // commit message why the world moved. An unexplained change is a fault, not a new constant.
    constexpr std::uint64_t kExpected = 0xa2fba97d5dd1656dull;

    std::ostringstream out;
    app::Runner runner(out);
    app::RunnerOptions options;
    options.inMemoryPrefs = true;
    options.seed = 7;
    options.memoryMB = 4096;  // the memory level picks the traffic density
    ASSERT_TRUE(runner.Boot(options));
    runner.Execute("tap AcceptBtn");
    runner.Execute("wait 11");
    runner.Execute("tap StartGame");
    auto* spawner = engine::Object::FindObjectOfType<kits::TrafficSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->runOnWorkerThread);
    runner.Execute("wait 30");
    runner.Execute("walk 30 -10");  // the character controller on the ground and among the traffic
    EXPECT_NE(out.str().find("arrived: "), std::string::npos) << out.str();
    runner.Execute("wait 30");
    EXPECT_GT(spawner->workerPasses(), 0) << "the traffic was planned on its worker thread";

    char actual[32];
    std::snprintf(actual, sizeof actual, "0x%016llxull", static_cast<unsigned long long>(WorldHash()));
    char expected[32];
    std::snprintf(expected, sizeof expected, "0x%016llxull", static_cast<unsigned long long>(kExpected));
    EXPECT_EQ(std::string(actual), std::string(expected)) << "world hash after the run (see kExpected)";
}

}  // namespace
