// One frame (one 0.02 s physics step) of 20 motorbikes ridden on their two physics wheels, and of 20
// drones flown by the drone-flight controller, each against the floor of the same frame with 20
// plain dynamic bodies of the same mass and shape, each pushed along the ground by the simplest
// script (one force a step), so that none of them sleeps.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/BikeControl.h"
#include "platform/kits/QD_DroneController.h"
#include "platform/kits/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Slider.h"

namespace {

using engine::Vector3;

// All three benchmarks build this many objects, so the ratios printed by main compare equal
// counts.
constexpr int kVehicles = 20;

/// The floor's script: one push a physics step.
class Pusher : public engine::MonoBehaviour {
public:
    // The body is looked up again on every step, so that lookup is part of the floor's cost. On
    // the 200 kg body of BM_PlainBodiesFloor the push is worth 1500 / 200 = 7.5 m/s² before
    // friction.
    void FixedUpdate() override {
        if (auto* body = GetComponent<engine::Rigidbody>())
            body->AddForce({0, 0, 1500}, engine::ForceMode::Force);
    }
};
constexpr float kStep = 0.02f;

// Starts with Runtime::Reset, so a benchmark has to call it before it creates anything of its own.
// The slab is 1 thick and centred at y = -0.5, which puts its top face at y = 0.
void Ground() {
    engine::Runtime::Reset();
    auto* ground = engine::GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({2000, 1, 2000});
}

// Start positions stand 6 apart along x, so neighbours do not touch: i = 0 gives x = -60 and i =
// 19 gives x = 54, well inside the 2000 wide ground. At y = 0.6 a box 0.6 high starts with its
// underside 0.3 above the ground.
Vector3 Lane(int i) {
    return {static_cast<float>(i) * 6.0f - 60.0f, 0.6f, 0.0f};
}

// The scene is built before the state loop, so building it is not timed. The iterations of one
// call share that scene: each is the next frame of one running simulation, not a fresh start.
void BM_PlainBodiesFloor(benchmark::State& state) {
    Ground();
    for (int i = 0; i < kVehicles; ++i) {
        auto* go = engine::GameObject::Create("body");
        go->transform()->SetPosition(Lane(i));
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.6f, 1.8f});
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(200.0f);
        go->AddComponent<Pusher>();
    }
    for (auto _ : state)
        engine::Runtime::Step(kStep);
    engine::Runtime::Reset();
}

void BM_RiddenBikes(benchmark::State& state) {
    Ground();
    for (int i = 0; i < kVehicles; ++i) {
        auto* go = engine::GameObject::Create("bike");
        // Kept inactive until the body, the controller and both wheel colliders are in place, so
        // the bike is not switched on with empty wheel slots.
        go->SetActive(false);
        go->transform()->SetPosition(Lane(i));
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.6f, 1.8f});
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(200.0f);
        body->SetCenterOfMass({0, -0.2f, 0});
        // The wheels stand in line at x = 0 and give no support sideways, so rotation about z, the
        // long axis of the box, is frozen.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
        auto* bike = go->AddComponent<kits::BikeControl>();
        for (int w = 0; w < 2; ++w) {
            auto* wheel = engine::GameObject::Create("wheel", go->transform());
            wheel->transform()->SetLocalPosition({0, 0, w == 0 ? 0.75f : -0.75f});
            auto* physics = wheel->AddComponent<engine::WheelCollider>();
            physics->SetRadius(0.35f);
            bike->wheels[static_cast<std::size_t>(w)].collider = physics;
        }
        go->SetActive(true);
        bike->activeControl = true;
    }
    // The input is set once and nothing in the loop changes it, so all timed frames run under the
    // same throttle and steering values.
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 0.6f);
    kits::TouchInput::SetAxis(kits::TouchInput::kHorizontal, 0.2f);
    for (auto _ : state)
        engine::Runtime::Step(kStep);
    engine::Runtime::Reset();
}

void BM_FlownDrones(benchmark::State& state) {
    Ground();
    // One slider serves all the drones: each gets this same pointer as its diveValue.
    auto* sliderObject = engine::GameObject::Create("climb");
    auto* climb = sliderObject->AddComponent<engine::Slider>();
    climb->SetMinValue(-1.0f);
    climb->SetMaxValue(1.0f);
    climb->SetValueWithoutNotify(0.3f);
    for (int i = 0; i < kVehicles; ++i) {
        auto* go = engine::GameObject::Create("drone");
        go->SetActive(false);
        go->transform()->SetPosition(Lane(i) + Vector3{0, 5, 0});
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(90.0f);
        // Without gravity the body does not drop to the ground during the run. It starts at y =
        // 0.6 + 5 = 5.6.
        body->SetUseGravity(false);
        auto* drone = go->AddComponent<kits::QD_DroneController>();
        drone->diveValue = climb;
        go->SetActive(true);
    }
    kits::TouchInput::SetAxis(kits::TouchInput::kVertical, 1.0f);
    for (auto _ : state)
        engine::Runtime::Step(kStep);
    engine::Runtime::Reset();
}

}  // namespace

// The function names of these three are repeated as strings in main, so renaming one here without
// the other drops its line from the summary.
BENCHMARK(BM_PlainBodiesFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RiddenBikes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FlownDrones)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints each frame against the plain bodies' frame measured in the same run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::vector<std::pair<std::string, double>> times;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (auto& r : runs) {
                // Plain runs have an empty aggregate name. With repetitions the library also
                // reports mean, deviation and the like, which are left out so that a spread is
                // never taken for a frame time.
                if (!r.aggregate_name.empty() && r.aggregate_name != "median")
                    continue;
                // function_name is the bare name, without suffixes such as "/real_time" that
                // UseRealTime adds to the full name, so find can test for equality. The time is
                // per iteration in the benchmark's own unit, microseconds here, as the printed
                // text expects.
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
        // Zero stands for "not measured", for instance when a command-line filter left the
        // benchmark out.
        return 0.0;
    };
    // The floor is the divisor of both ratios, so without it no summary is printed. With a floor
    // of 200 us, a frame of 500 us prints as ratio 2.50.
    const double floor = find("BM_PlainBodiesFloor");
    if (floor > 0) {
        for (const char* name : {"BM_RiddenBikes", "BM_FlownDrones"}) {
            if (const double t = find(name); t > 0)
                std::printf("%s: %.1f us per frame of %d, ratio %.2f to %d plain bodies (floor %.1f us)\n",
                            name, t, kVehicles, t / floor, kVehicles, floor);
        }
    }
    benchmark::Shutdown();
    return 0;
}
