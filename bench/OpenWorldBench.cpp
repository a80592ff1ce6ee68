// Frames of the real open world (the game's own scene, content and scripts) with 12, 120 and 1,200
// pedestrians and a traffic pool of 12 and 120 cars, against the floor of Bullet's own step inside
// the same frames: the physics hook's cost per step over Bullet's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Pedestrian.h"
#include "platform/kits/PedestrianSystem.h"
#include "platform/kits/TrafficSpawner.h"
#include "platform/os/DeviceClock.h"
#include "platform/os/DeviceInfo.h"
#include "platform/os/SystemServices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/MaxSdk.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the test fixture resets, in its order: the ad adapters before the objects go.
void ResetEverything() {
    sdk::AdmobSdk::ResetShared();
    sdk::MaxSdk::ResetShared();
    engine::Runtime::ResetAll();
    engine::AudioClips::Clear();
    engine::PlayerPrefs::ResetForTests();
    os::DeviceClock::Reset();
    os::DeviceInfo::Reset();
    os::SystemServices::Reset();
}

// The open world as the menu's start loads it, with the crowd and the traffic pool grown to the
// given sizes before either wakes, then played until both are out and moving.
void Boot(int pedestrians, int cars) {
    ResetEverything();
    engine::PlayerPrefs::OpenInMemory();
    os::DeviceInfo::SetSystemMemoryOverrideMB(4096);
    engine::Random::InitState(7);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("OpenWorld");
    if (auto* spawner = engine::Object::FindObjectOfType<kits::TrafficSpawner>(true))
        spawner->poolSize = cars;
    if (auto* system = engine::Object::FindObjectOfType<kits::PedestrianSystem>(true)) {
        std::vector<engine::GameObject*> originals;
        for (auto& p : system->pedestrians) {
            if (p)
                originals.push_back(p->gameObject());
        }
        for (std::size_t i = originals.size();
             i < static_cast<std::size_t>(pedestrians) && !originals.empty(); ++i) {
            engine::GameObject* original = originals[i % originals.size()];
            engine::GameObject* copy = engine::Object::Instantiate(original, original->transform()->parent());
            system->pedestrians.emplace_back(copy->GetComponent<kits::Pedestrian>());
        }
    }
    for (int i = 0; i < 8 * 60; ++i)  // the staging switches traffic and people on within 5 s
        engine::Runtime::Step(kFrame);
}

void BM_OpenWorldFrame(benchmark::State& state) {
    Boot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::PhysicsWorld::Get().SetStepTiming(true);
    for (auto _ : state)
        engine::Runtime::Step(kFrame);
    engine::PhysicsWorld::StepTimes t = engine::PhysicsWorld::Get().stepTimes();
    engine::PhysicsWorld::Get().SetStepTiming(false);
    double steps = t.steps > 0 ? static_cast<double>(t.steps) : 1.0;
    state.counters["physics_us"] = t.hookSeconds / steps * 1e6;
    state.counters["bullet_us"] = t.bulletSeconds / steps * 1e6;
    ResetEverything();
}

}  // namespace

BENCHMARK(BM_OpenWorldFrame)
    ->ArgsProduct({{12, 120, 1200}, {12, 120}})
    ->ArgNames({"pedestrians", "cars"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Prints one line per size after the run, from the medians of the repetitions.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        struct Figures {
            double frame = 0, physics = 0, bullet = 0;
        };
        std::map<std::string, Figures> medians;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (auto& r : runs) {
                std::string name = r.benchmark_name();
                if (!name.ends_with("_median"))
                    continue;
                Figures& f = medians[r.run_name.args];
                f.frame = r.GetAdjustedRealTime();
                if (auto it = r.counters.find("physics_us"); it != r.counters.end())
                    f.physics = it->second.value;
                if (auto it = r.counters.find("bullet_us"); it != r.counters.end())
                    f.bullet = it->second.value;
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto& [args, f] : reporter.medians) {
        std::printf(
            "open world (%s): frame %.1f us, physics step %.1f us, bullet step %.1f us, physics/bullet "
            "%.2f\n",
            args.c_str(), f.frame, f.physics, f.bullet, f.bullet > 0 ? f.physics / f.bullet : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
