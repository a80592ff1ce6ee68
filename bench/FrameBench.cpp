// Frame cost of N scripted objects against the floor of a bare loop of virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace {

// Each Update touches its own object, as real scripts do, so no loop can fold the calls away.
class Spinner : public engine::MonoBehaviour {
public:
    void Update() override { ++turns; }
    int turns = 0;
};

struct BareBase {
    virtual ~BareBase() = default;
    virtual void Update() = 0;
};
// Floor objects have the size of a script component and are allocated one by one beside an
// object-sized and a transform-sized block, so both loops walk the same kind of memory. Two
// overrides, the one used picked at run time, keep the compiler from turning the call into a
// direct one: the floor is a real indirect call per object, as the frame loop makes for a scene of
// one script type.
template <int Step>
struct Bare : BareBase {
    [[gnu::noinline]] void Update() override { turns += Step; }
    char payload[sizeof(Spinner) - sizeof(BareBase) - sizeof(int)] = {};
    int turns = 0;  // where a script's own fields sit: after the engine's
};
volatile int gKind = 1;  // read at run time, so the override is unknown when compiling
[[gnu::noinline]] std::unique_ptr<BareBase> MakeBare() {
    if (gKind == 2)
        return std::make_unique<Bare<2>>();
    return std::make_unique<Bare<1>>();
}

void BM_BareVirtualLoop(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<BareBase>> owned;
    std::vector<std::unique_ptr<char[]>> neighbours;
    std::vector<BareBase*> items;
    for (std::size_t i = 0; i < n; ++i) {
        neighbours.push_back(std::make_unique<char[]>(sizeof(engine::GameObject)));
        neighbours.push_back(std::make_unique<char[]>(sizeof(engine::Transform)));
        owned.push_back(MakeBare());
        items.push_back(owned.back().get());
    }
    benchmark::DoNotOptimize(items.data());
    for (auto _ : state) {
        for (BareBase* b : items)
            b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine::Runtime::Step(0.0f);  // Start
    for (auto _ : state) {
        // Frames shorter than the fixed step, as on a 60+ Hz device, so each frame is one Update pass.
        engine::Runtime::Step(0.001f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_BareVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000);

// Prints the per-component ratio of a frame to the bare loop after the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::vector<std::pair<std::string, double>> perItem;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (auto& r : runs) {
                perItem.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime());
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // With --benchmark_repetitions the median is used, otherwise the single run.
    auto find = [&](const std::string& name) {
        double single = 0.0;
        for (auto& [n, t] : reporter.perItem) {
            if (n == name + "_median")
                return t;
            if (n == name && single == 0.0)
                single = t;
        }
        return single;
    };
    for (int n : {1000, 10000, 100000}) {
        double bare = find("BM_BareVirtualLoop/" + std::to_string(n));
        double frame = find("BM_EngineFrame/" + std::to_string(n));
        if (bare > 0 && frame > 0) {
            std::printf("N=%d: frame %.1f ns/component, bare loop %.1f ns/call, ratio %.2f\n", n, frame / n,
                        bare / n, frame / bare);
        }
    }
    benchmark::Shutdown();
    return 0;
}
