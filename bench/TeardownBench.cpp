// Loading a scene over a city of N scripted objects: what the load spends tearing the old one down.
// A scene load destroys every root, so the cost per root must not grow with what else is alive.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace {

// Every list the frame keeps holds it: Update, FixedUpdate and LateUpdate.
class Resident : public engine::MonoBehaviour {
public:
    void Update() override { ++ticks; }
    void FixedUpdate() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    int ticks = 0;
};

int gCount = 0;

void BM_Teardown(benchmark::State& state) {
    gCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Reset();
        engine::SceneManager::RegisterScene("City", [] {
            // Roots with a child each, as props are built: the subtree of a root is two objects.
            for (int i = 0; i < gCount / 2; ++i) {
                auto* root = engine::GameObject::Create("prop");
                root->AddComponent<Resident>();
                auto* part = engine::GameObject::Create("part");
                part->transform()->SetParent(root->transform());
                part->AddComponent<Resident>();
            }
        });
        engine::SceneManager::RegisterScene("Empty", [] {});
        engine::SceneManager::LoadSceneNow("City");
        engine::Runtime::Step(0.0f);  // Start
        state.ResumeTiming();
        engine::SceneManager::LoadSceneNow("Empty");
    }
    engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_Teardown)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Prints both sizes and their ratio after the run (linear teardown gives about 10).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::vector<std::pair<std::string, double>> times;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (auto& r : runs)
                times.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime());
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The median of the repetitions of one size.
    auto find = [&](const std::string& prefix) {
        for (auto& [n, t] : reporter.times) {
            if (n.rfind(prefix, 0) == 0 && n.ends_with("_median"))
                return t;
        }
        return 0.0;
    };
    double small = find("BM_Teardown/10000/");
    double large = find("BM_Teardown/100000/");
    if (small > 0 && large > 0)
        std::printf("teardown N=10000: %.2f ms, N=100000: %.2f ms, ratio %.2f (budget 15)\n", small, large,
                    large / small);
    benchmark::Shutdown();
    return 0;
}
