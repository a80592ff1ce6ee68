// The open world's navigation: a cold build of its walkable surface, the rebuild a parked car's carve
// costs when it comes or goes, and a frame with 100 agents walking on Detour's crowd, each against the
// floor of one open-world frame measured in this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavWorld.h"
#include "platform/os/DeviceClock.h"
#include "platform/os/DeviceInfo.h"
#include "platform/os/SystemServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/MaxSdk.h"

namespace {

// Seconds of game time per step. Boot, the untimed set-up steps and the timed frames share it, so
// the frame costs compared in main come from equal steps.
constexpr float kFrame = 1.0f / 60.0f;

// Clears the state that outlives a benchmark function, since the benchmarks run one after another
// in one process. Boot calls it first and each benchmark calls it again before returning.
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

// Brings every benchmark to the same starting point: a fixed seed, content registered before the
// scene is loaded by name, then 480 steps (8 seconds of game time) that keep the scene's start-up
// out of the timed loops.
void Boot() {
    ResetEverything();
    engine::PlayerPrefs::OpenInMemory();
    os::DeviceInfo::SetSystemMemoryOverrideMB(4096);
    engine::Random::InitState(7);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("OpenWorld");
    for (int i = 0; i < 8 * 60; ++i)
        engine::Runtime::Step(kFrame);
}

// A random point at height 0 in a 180 by 180 square around the origin. It draws twice from the
// engine's shared random sequence, x before z, so an extra call shifts every later draw.
engine::Vector3 Spot() {
    return {engine::Random::Range(-90.0f, 90.0f), 0.0f, engine::Random::Range(-90.0f, 90.0f)};
}

void BM_OpenWorldFrame(benchmark::State& state) {
    Boot();
    for (auto _ : state)
        engine::Runtime::Step(kFrame);
    ResetEverything();
}

void BM_BuildOpenWorldNavMesh(benchmark::State& state) {
    Boot();
    engine::NavWorld::SetCacheDirectory("");  // a cold build each time, not a read of the kept file
    engine::NavMeshHit hit;
    for (auto _ : state) {
        // Without this, later iterations could reuse the surface the first one built. It runs
        // inside the timing, so its own cost counts too.
        engine::NavWorld::Get().ForgetBuilds();
        // The build is never called directly: the query needs the surface, so the loop's measured
        // work is done on its demand.
        benchmark::DoNotOptimize(
            engine::NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, engine::NavMesh::AllAreas));
    }
    ResetEverything();
}

// The parked car is boarded and left again: its carve goes and comes back, and the surface of each
// state is taken from what is kept, from memory within the process or from the file at a new start.
void CarveChange(benchmark::State& state, bool fromDisk) {
    Boot();
    const auto dir = std::filesystem::temp_directory_path() / "ow-navbench-cache";
    std::filesystem::remove_all(dir);
    engine::NavWorld::SetCacheDirectory(dir.string());
    engine::NavMeshObstacle* carve = nullptr;
    for (engine::NavMeshObstacle* o : engine::Object::FindObjectsOfType<engine::NavMeshObstacle>()) {
        if (o->gameObject()->name() == "PlayerCar")
            carve = o;
    }
    // Returning here also keeps the null pointer from the toggles below, and needs its own reset
    // because the one at the end is skipped.
    if (!carve) {
        state.SkipWithError("no parked car");
        ResetEverything();
        return;
    }
    engine::NavMeshHit hit;
    // Two flips leave the carve as it started: if enabled, it goes off, then on, with a query
    // after each.
    for (int i = 0; i < 2; ++i) {  // both states built once and kept
        carve->SetEnabled(!carve->enabled());
        engine::Runtime::Step(kFrame);
        engine::NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, engine::NavMesh::AllAreas);
    }
    for (auto _ : state) {
        // The flip and the step that follows it are untimed, so only the query on the changed
        // world is measured.
        state.PauseTiming();
        // Dropping the builds held in memory leaves the files in the cache directory as the source
        // for the next query.
        if (fromDisk)
            engine::NavWorld::Get().ForgetBuilds();
        carve->SetEnabled(!carve->enabled());
        engine::Runtime::Step(kFrame);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            engine::NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, engine::NavMesh::AllAreas));
    }
    ResetEverything();
    std::filesystem::remove_all(dir);
}
void BM_CarveChangeKeptInMemory(benchmark::State& state) {
    CarveChange(state, false);
}
void BM_CarveChangeReadFromDisk(benchmark::State& state) {
    CarveChange(state, true);
}

// One frame of the open world with 100 agents crossing it (new destinations as they arrive).
void BM_OpenWorldFrameWith100Agents(benchmark::State& state) {
    Boot();
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Walker");
        go->transform()->SetPosition(Spot());
        agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    }
    // The new agents' first frame is spent here, outside the timing.
    engine::Runtime::Step(kFrame);
    for (auto* a : agents)
        a->SetDestination(Spot());
    for (auto _ : state) {
        engine::Runtime::Step(kFrame);
        state.PauseTiming();
        for (auto* a : agents) {
            // An agent with 0.5 left gets a new target, one with exactly 1.0 walks on. This keeps
            // the crowd moving through all the timed frames.
            if (a->remainingDistance() < 1.0f)
                a->SetDestination(Spot());
        }
        state.ResumeTiming();
    }
    ResetEverything();
}

}  // namespace

BENCHMARK(BM_OpenWorldFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildOpenWorldNavMesh)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// Each iteration flips the carve once, so an even count weighs both states equally: 20 gives ten
// with it and ten without.
BENCHMARK(BM_CarveChangeKeptInMemory)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CarveChangeReadFromDisk)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenWorldFrameWith100Agents)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, double> medians;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            // Keyed by the bare function name because the full one carries the settings, as in
            // "BM_OpenWorldFrame/iterations:300/repeats:3/real_time_median". Times arrive in each
            // benchmark's registered unit, so the "us" printed below relies on kMicrosecond at
            // every registration.
            for (auto& r : runs) {
                if (r.benchmark_name().ends_with("_median"))
                    medians[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a command-line filter has no entry, and the lookup then yields 0.
    const double frame = reporter.medians["BM_OpenWorldFrame"];
    const double build = reporter.medians["BM_BuildOpenWorldNavMesh"];
    const double agents = reporter.medians["BM_OpenWorldFrameWith100Agents"];
    const double memory = reporter.medians["BM_CarveChangeKeptInMemory"];
    const double disk = reporter.medians["BM_CarveChangeReadFromDisk"];
    // Guards the divisions: without the plain frame's median neither line is printed.
    if (frame > 0) {
        // The agents' figure includes the world's own frame: 2000 us against a 1600 us frame
        // prints 1.25, so the agents add a quarter.
        std::printf(
            "navigation: open-world frame %.1f us; navmesh build %.1f us = %.1f frames; frame with 100 "
            "agents "
            "%.1f us = %.2f frames\n",
            frame, build, build / frame, agents, agents / frame);
        std::printf(
            "navigation: a carve change kept in memory %.1f us = %.2f frames, read from disk %.1f us = "
            "%.2f frames\n",
            memory, memory / frame, disk, disk / frame);
    }
    benchmark::Shutdown();
    return 0;
}
