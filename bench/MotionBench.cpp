// The per-step queries of the moving stand-ins, in a city-like world (a ground slab, 400 blocks,
// 60 kinematic cars): one traffic car's forward probe, one character-controller step, and the
// floor they are measured against, a single sphere cast through the same broadphase.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/CharacterMotor.h"
#include "platform/kits/LoopPath.h"
#include "platform/kits/TrafficAI.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vector3;

void Box(const Vector3& at, const Vector3& size, bool kinematic = false) {
    auto* go = engine::GameObject::Create("block");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    if (kinematic)
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
}

/// Blocks in a grid with streets between them; cars parked along the street at z = 2, a free lane
/// beside them at z = -1.5.
void BuildCity() {
    engine::Runtime::Reset();
    Box({0, -0.5f, 0}, {400, 1, 400});
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(i % 20) * 16.0f - 160.0f;
        const float z = static_cast<float>(i / 20) * 16.0f - 160.0f + 8.0f;
        Box({x, 2.0f, z}, {10, 4, 10});
    }
    for (int i = 0; i < 60; ++i)
        Box({static_cast<float>(i) * 6.0f - 180.0f, 0.75f, 2.0f}, {1.9f, 1.5f, 4.6f}, true);
    engine::Runtime::Step(0.02f);
}

void BM_SphereCastFloor(benchmark::State& state) {
    BuildCity();
    engine::RaycastHit hit;
    bool any = false;
    for (auto _ : state) {
        any = engine::Physics::SphereCast({-170.0f, 1.2f, -1.5f}, 1.05f, {1, 0, 0}, hit, 12.0f);
        benchmark::DoNotOptimize(any);
    }
    engine::Runtime::Reset();
}

void BM_TrafficProbe(benchmark::State& state) {
    BuildCity();
    auto* go = engine::GameObject::Create("TrafficCar");
    auto* ai = go->AddComponent<kits::TrafficAI>();
    auto lane = std::make_shared<const kits::LoopPath>(
        std::vector<Vector3>{{-175, 0, -1.5f}, {175, 0, -1.5f}, {175, 0, -2.5f}, {-175, 0, -2.5f}});
    ai->SetRoute(0, lane, 0.0f);
    float clear = 0.0f;
    for (auto _ : state) {
        clear = ai->ProbeAhead();
        benchmark::DoNotOptimize(clear);
    }
    state.counters["clear_m"] = clear;
    engine::Runtime::Reset();
}

void BM_CharacterStep(benchmark::State& state) {
    BuildCity();
    kits::CharacterMotor motor;
    Vector3 feet{-170.0f, 0.0f, -1.5f};
    float way = 0.04f;  // a walking step at 2 m/s, back and forth along the street
    for (auto _ : state) {
        const auto r = motor.Move(feet, {way, 0, 0}, 0.02f);
        feet = r.feet;
        if (feet.x > -150.0f || feet.x < -170.0f)
            way = -way;
        benchmark::DoNotOptimize(feet);
    }
    engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_SphereCastFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TrafficProbe)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CharacterStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints each query's time against the single sphere cast measured in the same run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::vector<std::pair<std::string, double>> times;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (auto& r : runs) {
                if (!r.aggregate_name.empty() && r.aggregate_name != "median")
                    continue;
                times.emplace_back(r.run_name.function_name, r.GetAdjustedRealTime());
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto find = [&](const std::string& name) {
        for (auto& [n, t] : reporter.times) {
            if (n == name)
                return t;
        }
        return 0.0;
    };
    const double floor = find("BM_SphereCastFloor");
    if (floor > 0) {
        for (const char* name : {"BM_TrafficProbe", "BM_CharacterStep"}) {
            if (const double t = find(name); t > 0)
                std::printf("%s: %.2f us, %.1f sphere casts' worth (floor %.2f us)\n", name, t, t / floor,
                            floor);
        }
    }
    benchmark::Shutdown();
    return 0;
}
