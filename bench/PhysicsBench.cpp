// One second of game time for 500 dynamic bodies over 2,000 static colliders, through our physics
// world (objects, components, transform sync, contact events) against raw Bullet stepping the same
// world built directly; and 10,000 overlap-sphere queries of radius 50 in that world, sorted and
// unordered, against raw Bullet's broadphase with the same exact test.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kStatics = 2000;  // a 50 x 40 grid of blocks, 4 m apart
constexpr int kBodies = 500;    // a 25 x 20 grid of crates and balls dropped on them
constexpr float kStep = 0.02f;
constexpr int kStepsPerSecond = 50;
constexpr float kFriction = 0.7745967f;  // what the world gives every collider

struct StaticSpec {
    float x, y, z, sx, sy, sz;
};
struct BodySpec {
    float x, y, z;
    bool ball;
    float mass;
};

// The same layout for both worlds: a ground slab plus blocks of varying height, and bodies above.
std::vector<StaticSpec> Statics() {
    std::vector<StaticSpec> out;
    out.push_back({100, -0.5f, 80, 220, 1, 180});
    for (int i = 1; i < kStatics; ++i) {
        int gx = i % 50, gz = i / 50;
        float h = 0.5f + static_cast<float>((gx * 7 + gz * 3) % 5) * 0.5f;
        out.push_back(
            {static_cast<float>(gx) * 4.0f, h * 0.5f, static_cast<float>(gz) * 4.0f, 2.0f, h, 2.0f});
    }
    return out;
}
std::vector<BodySpec> Bodies() {
    std::vector<BodySpec> out;
    for (int i = 0; i < kBodies; ++i) {
        int gx = i % 25, gz = i / 25;
        out.push_back({static_cast<float>(gx) * 8.0f + 1.0f, 4.0f + static_cast<float>(i % 7) * 0.7f,
                       static_cast<float>(gz) * 8.0f + 1.0f, i % 3 == 0, 1.0f + static_cast<float>(i % 4)});
    }
    return out;
}

// --- our world ---------------------------------------------------------------------

void BuildOurs() {
    engine::Runtime::Reset();
    for (const StaticSpec& s : Statics()) {
        auto* go = engine::GameObject::Create("block");
        go->transform()->SetPosition({s.x, s.y, s.z});
        go->AddComponent<engine::BoxCollider>()->SetSize({s.sx, s.sy, s.sz});
    }
    for (const BodySpec& b : Bodies()) {
        auto* go = engine::GameObject::Create("body");
        go->transform()->SetPosition({b.x, b.y, b.z});
        if (b.ball) {
            go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        } else {
            go->AddComponent<engine::BoxCollider>();
        }
        go->AddComponent<engine::Rigidbody>()->SetMass(b.mass);
    }
}

void BM_OurWorldOneSecond(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BuildOurs();
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerSecond; ++i) {
            engine::Runtime::Step(kStep);
        }
        state.PauseTiming();
        engine::Runtime::Reset();
        state.ResumeTiming();
    }
}

// --- the same world in raw Bullet -----------------------------------------------------

struct RawWorld {
    std::unique_ptr<btDefaultCollisionConfiguration> config =
        std::make_unique<btDefaultCollisionConfiguration>();
    std::unique_ptr<btCollisionDispatcher> dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    std::unique_ptr<btDbvtBroadphase> broadphase = std::make_unique<btDbvtBroadphase>();
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver =
        std::make_unique<btSequentialImpulseConstraintSolver>();
    std::unique_ptr<btDiscreteDynamicsWorld> world = std::make_unique<btDiscreteDynamicsWorld>(
        dispatcher.get(), broadphase.get(), solver.get(), config.get());
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawWorld() {
        world->setGravity(btVector3(0, -9.81f, 0));
        world->setForceUpdateAllAabbs(false);
        for (const StaticSpec& s : Statics()) {
            auto& shape =
                shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(s.sx, s.sy, s.sz) * 0.5f));
            auto& o = statics.emplace_back(std::make_unique<btCollisionObject>());
            o->setCollisionShape(shape.get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z)));
            o->setFriction(kFriction);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world->addCollisionObject(o.get());
            o->setActivationState(ISLAND_SLEEPING);
        }
        for (const BodySpec& b : Bodies()) {
            std::unique_ptr<btCollisionShape> shape;
            if (b.ball) {
                shape = std::make_unique<btSphereShape>(0.5f);
            } else {
                shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
            }
            btVector3 inertia;
            shape->calculateLocalInertia(b.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape.get(), inertia);
            info.m_friction = kFriction;
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(b.x, b.y, b.z));
            auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
            body->setDamping(0, 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep));
            world->addRigidBody(body.get());
            shapes.push_back(std::move(shape));
        }
    }
    ~RawWorld() {
        for (auto& b : bodies) {
            world->removeRigidBody(b.get());
        }
        for (auto& o : statics) {
            world->removeCollisionObject(o.get());
        }
    }
};

void BM_RawBulletOneSecond(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawWorld>();
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerSecond; ++i) {
            raw->world->stepSimulation(kStep, 0);
        }
        state.PauseTiming();
        raw.reset();
        state.ResumeTiming();
    }
}

// --- queries ---------------------------------------------------------------------------

// The floor of an overlap query: raw Bullet's broadphase over the same settled world, with the same
// exact sphere test per shape found, collecting what touches into a kept buffer: the least a query
// of this world can do.
struct ExactSphere : btBroadphaseAabbCallback {
    btVector3 centre;
    btScalar radius = 0;
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        btVector3 c = o->getWorldTransform().invXform(centre);
        const btCollisionShape* shape = o->getCollisionShape();
        btScalar d;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btVector3 he = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            btVector3 q(std::fabs(c.x()) - he.x(), std::fabs(c.y()) - he.y(), std::fabs(c.z()) - he.z());
            btVector3 outside(std::max<btScalar>(q.x(), 0), std::max<btScalar>(q.y(), 0),
                              std::max<btScalar>(q.z(), 0));
            d = outside.length() + std::min<btScalar>(std::max({q.x(), q.y(), q.z()}), 0);
        } else {
            d = c.length() - static_cast<const btSphereShape*>(shape)->getRadius();
        }
        if (d <= radius)
            out->push_back(o);
        return true;
    }
};

constexpr int kQueries = 10000;
constexpr float kQueryRadius = 50.0f;
constexpr std::size_t kBlock = 250;  // queries timed together

// The three contestants run block by block over the same centres, so load on the machine falls on
// all of them alike. A block's ratio is its time against the floor's time for the same block; a
// repetition reports the median block ratio (a block that lost the processor to another program
// does not move it) and the summed times.
void BM_OverlapSphereAgainstFloor(benchmark::State& state) {
    BuildOurs();
    for (int i = 0; i < kStepsPerSecond; ++i) {
        engine::Runtime::Step(kStep);
    }
    auto raw = std::make_unique<RawWorld>();
    for (int i = 0; i < kStepsPerSecond; ++i) {
        raw->world->stepSimulation(kStep, 0);
    }
    std::vector<engine::Vector3> centres;
    engine::Random::InitState(7);
    for (int i = 0; i < kQueries; ++i) {
        centres.push_back({engine::Random::Range(0.0f, 200.0f), 1.0f, engine::Random::Range(0.0f, 160.0f)});
    }
    btBroadphaseInterface* broadphase = raw->world->getBroadphase();
    std::vector<const btCollisionObject*> floorHits;
    std::vector<engine::Collider*> unordered;
    // 0: floor, 1: OverlapSphere, 2: OverlapSphereNonAlloc.
    auto block = [&](int who, std::size_t from, std::size_t to) {
        std::size_t found = 0;
        for (std::size_t i = from; i < to; ++i) {
            const engine::Vector3& c = centres[i];
            if (who == 0) {
                floorHits.clear();
                ExactSphere test;
                test.centre = btVector3(c.x, c.y, c.z);
                test.radius = kQueryRadius;
                test.out = &floorHits;
                btVector3 r(kQueryRadius, kQueryRadius, kQueryRadius);
                broadphase->aabbTest(test.centre - r, test.centre + r, test);
                found += floorHits.size();
            } else if (who == 1) {
                found += engine::Physics::OverlapSphere(c, kQueryRadius).size();
            } else {
                found += static_cast<std::size_t>(
                    engine::Physics::OverlapSphereNonAlloc(c, kQueryRadius, unordered));
            }
        }
        benchmark::DoNotOptimize(found);
        return found;
    };
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        std::array<double, 3> total{};
        std::array<std::size_t, 3> hits{};
        std::vector<double> sortedRatios, unorderedRatios;
        for (std::size_t from = 0, n = 0; from < centres.size(); from += kBlock, ++n) {
            const std::size_t to = std::min(centres.size(), from + kBlock);
            // The floor runs before each of ours, so each world has the machine's caches half the
            // time; where the turn starts rotates from block to block.
            constexpr std::array<int, 4> kTurns{0, 1, 0, 2};
            std::array<double, 3> t{};
            bool floorCounted = false;
            for (std::size_t k = 0; k < kTurns.size(); ++k) {
                const int who = kTurns[(k + n) % kTurns.size()];
                const auto start = Clock::now();
                const std::size_t found = block(who, from, to);
                const double took = std::chrono::duration<double>(Clock::now() - start).count();
                // The floor's two runs count as one, at their mean.
                if (who != 0 || !floorCounted) {
                    hits[static_cast<std::size_t>(who)] += found;
                }
                floorCounted = floorCounted || who == 0;
                t[static_cast<std::size_t>(who)] += who == 0 ? took / 2 : took;
            }
            for (std::size_t k = 0; k < 3; ++k) {
                total[k] += t[k];
            }
            sortedRatios.push_back(t[1] / t[0]);
            unorderedRatios.push_back(t[2] / t[0]);
        }
        // Our two queries see one world; the raw world settles by a hair differently (a few
        // hundredths of a percent of the hits).
        const double apart = std::fabs(static_cast<double>(hits[0]) - static_cast<double>(hits[1]));
        if (hits[1] != hits[2] || apart > 1e-4 * static_cast<double>(hits[1])) {
            state.SkipWithError("the queries found different numbers of colliders");
            break;
        }
        auto median = [](std::vector<double>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        state.SetIterationTime(total[1]);
        state.counters["floor_ms"] = total[0] * 1e3;
        state.counters["unordered_ms"] = total[2] * 1e3;
        state.counters["ratio"] = median(sortedRatios);
        state.counters["unordered_ratio"] = median(unorderedRatios);
        state.counters["hits"] = static_cast<double>(hits[1]) / static_cast<double>(centres.size());
    }
    raw.reset();
    engine::Runtime::Reset();
}

}  // namespace

// Repeated, so the ratios below are medians; the machine is shared.
BENCHMARK(BM_RawBulletOneSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_OurWorldOneSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_OverlapSphereAgainstFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

// Prints our world's time against raw Bullet's after the run. The one-second pair runs interleaved
// with its repetitions unless the command line says otherwise.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::string(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
        })) {
        args.push_back(interleave.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    struct Collector : benchmark::ConsoleReporter {
        struct Result {
            std::string name;
            double time;
            std::map<std::string, double> counters;
        };
        std::vector<Result> results;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (auto& r : runs) {
                Result out{r.benchmark_name(), r.GetAdjustedRealTime(), {}};
                for (const auto& [name, counter] : r.counters) {
                    out.counters[name] = counter.value;
                }
                results.push_back(std::move(out));
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // With repetitions the median is used, otherwise the single run.
    auto find = [&](const std::string& prefix) -> const Collector::Result* {
        const Collector::Result* single = nullptr;
        for (auto& r : reporter.results) {
            const std::string& n = r.name;
            if (n.rfind(prefix, 0) != 0) {
                continue;
            }
            if (n.size() > 7 && n.compare(n.size() - 7, 7, "_median") == 0) {
                return &r;
            }
            bool aggregate = n.find("_mean") != std::string::npos || n.find("_stddev") != std::string::npos ||
                             n.find("_cv") != std::string::npos;
            if (!single && !aggregate) {
                single = &r;
            }
        }
        return single;
    };
    const auto* raw = find("BM_RawBulletOneSecond");
    const auto* ours = find("BM_OurWorldOneSecond");
    if (raw && ours && raw->time > 0) {
        std::printf("one second of game time: ours %.2f ms, raw Bullet %.2f ms, ratio %.2f (budget 1.30)\n",
                    ours->time, raw->time, ours->time / raw->time);
    }
    if (const auto* q = find("BM_OverlapSphereAgainstFloor"); q && q->counters.count("ratio")) {
        std::printf(
            "10,000 OverlapSphere(r = 50, %.1f hits): raw broadphase %.2f ms, ours %.2f ms, ratio %.2f; "
            "unordered %.2f ms, ratio %.2f (budget 1.30)\n",
            q->counters.at("hits"), q->counters.at("floor_ms"), q->time, q->counters.at("ratio"),
            q->counters.at("unordered_ms"), q->counters.at("unordered_ratio"));
    }
    benchmark::Shutdown();
    return 0;
}
