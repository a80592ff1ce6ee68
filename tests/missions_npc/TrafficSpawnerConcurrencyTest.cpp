/*
 * Checks that a traffic spawner moves its cars identically whether its passes are planned on a
 * worker thread or inline, while the main thread keeps emptying and refilling slots. Build loads a
 * small scene for the wanted mode, and Play steps it on a fixed schedule and records every
 * position. The worker's pass count tells whether the thread was used: it stays 0 inline and
 * returns to 0 when the spawner is switched off.
 */
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TrafficAI.h"
#include "platform/kits/TrafficCar.h"
#include "platform/kits/TrafficLane.h"
#include "platform/kits/TrafficSpawner.h"
#include "tests/support/GameTest.h"

using namespace engine;
using kits::TrafficAI;
using kits::TrafficSpawner;

namespace {

/// A ring road with two lanes and a spawner of ten plain cars at its centre; the main thread takes
/// cars out of the traffic and gives them back while the spawner plans its passes.
class TrafficWorkerThread : public GameTest {
protected:
    TrafficWorkerThread() {
        // These cars carry no A_CarIndex, so the fixture changes the slots itself through TakeOut
        // and GiveBack.
        Resources::Register("RingCar", [](GameObject& root) {
            root.AddComponent<TrafficAI>();
            root.AddComponent<kits::TrafficCar>();
        });
    }

    TrafficSpawner* Build(bool threaded, float passInterval) {
        // The builder captures the parameters by reference, so it may run only during this call.
        // LoadSceneNow below runs it at once; loading "Ring" later without a new Build would read
        // parameters that no longer exist.
        SceneManager::RegisterScene("Ring", [&] {
            auto* road = GameObject::Create("Road");
            std::vector<Ref<kits::TrafficLane>> lanes;
            for (float r : {62.0f, 58.0f}) {
                auto* lane = GameObject::Create("Lane", road->transform());
                // The sign reverses the lane's direction. In x and z the outer lane runs (-62,
                // -62), (62, -62), (62, 62), (-62, 62), the inner one (-58, -58), (-58, 58), (58,
                // 58), (58, -58).
                const float s = r == 62.0f ? 1.0f : -1.0f;
                for (Vector3 p : {Vector3{-r, 0, -r}, Vector3{s * r, 0, -s * r}, Vector3{r, 0, r},
                                  Vector3{-s * r, 0, s * r}})
                    GameObject::Create("Point", lane->transform())->transform()->SetPosition(p);
                lanes.emplace_back(lane->AddComponent<kits::TrafficLane>());
            }
            spawner_ = GameObject::Create("Spawner")->AddComponent<TrafficSpawner>();
            spawner_->lanes = lanes;
            spawner_->vehiclePrefabs = {Resources::Load("RingCar")};
            spawner_->poolSize = 10;
            spawner_->passInterval = passInterval;
            spawner_->runOnWorkerThread = threaded;
            spawner_->vehicleRoot = GameObject::Create("Cars")->transform();
        });
        SceneManager::LoadSceneNow("Ring");
        return spawner_;
    }

    /// The drive source's take-out and return, on slot `k`.
    static void TakeOut(TrafficSpawner& s, int k) {
        // Fetched before the slot is emptied, since GetCar has nothing to return for it
        // afterwards.
        TrafficAI* ai = s.GetCar(k);
        ai->ResetRoute();
        s.SetCar(k, nullptr);
        ai->SetEnabled(false);
        ai->Stop();
    }
    static void GiveBack(TrafficSpawner& s, int k) {
        // The slot is still empty here, so the AI is reached through the transform list, which
        // keeps the car.
        TrafficAI* ai = s.GetCarTransform(k)->GetComponent<TrafficAI>();
        ai->SetEnabled(true);
        s.SetCar(k, ai);
        s.GetCarTransform(k)->SetPosition(TrafficSpawner::kParkPosition);
        s.GetCarTransform(k)->gameObject()->SetActive(false);
    }

    /// Plays `frames` frames, taking one car out every few frames and giving the previous one
    /// back; returns every car's position after every frame. An emptied slot's car must not move.
    std::vector<float> Play(TrafficSpawner& s, int frames) {
        std::vector<float> trace;
        int taken = -1;
        Vector3 takenAt;
        for (int f = 0; f < frames; ++f) {
            // The first car is taken at frame 32, where 32 / 4 = 8 picks slot 8 of ten. Frame 36
            // picks slot 9 and frame 40 wraps round to slot 0.
            if (f > 30 && f % 4 == 0) {
                if (taken >= 0)
                    GiveBack(s, taken);
                taken = (f / 4) % s.carCount();
                if (s.GetCarTransform(taken)->gameObject()->activeSelf()) {
                    TakeOut(s, taken);
                    takenAt = s.GetCarTransform(taken)->position();
                } else {
                    // An inactive car is left alone, and -1 keeps the next turn from giving back a
                    // car that was not taken.
                    taken = -1;
                }
            }
            Frame();
            if (taken >= 0) {
                EXPECT_EQ(s.GetCarTransform(taken)->position(), takenAt) << "frame " << f;
            }
            for (int k = 0; k < s.carCount(); ++k) {
                // Three floats per car in slot order: 600 frames of ten cars give 18000 values, so
                // two runs can be compared element by element.
                const Vector3 p = s.GetCarTransform(k)->position();
                trace.insert(trace.end(), {p.x, p.y, p.z});
            }
        }
        // Leaves no slot empty. A following Play could otherwise pick that slot, and TakeOut needs
        // a car in it.
        if (taken >= 0)
            GiveBack(s, taken);
        return trace;
    }

    TrafficSpawner* spawner_ = nullptr;
};

TEST_F(TrafficWorkerThread, TheTrafficIsTheSameWhetherPassesArePlannedOnTheThreadOrNot) {
    TrafficSpawner* inline_ = Build(false, 0.1f);
    const std::vector<float> expected = Play(*inline_, 600);
    EXPECT_EQ(inline_->workerPasses(), 0);

    TrafficSpawner* threaded = Build(true, 0.1f);
    const std::vector<float> actual = Play(*threaded, 600);
    // Without this the equal traces would prove nothing, since the worker might not have planned
    // at all.
    EXPECT_GT(threaded->workerPasses(), 50);
    EXPECT_EQ(actual, expected);
}

TEST_F(TrafficWorkerThread, APassEveryFrameWhileSlotsChangeEveryFewFramesStaysConsistent) {
    // With an interval of 0 a pass is due in every frame, which is how 1500 frames can give more
    // than 1000 passes.
    TrafficSpawner* s = Build(true, 0.0f);
    Play(*s, 1500);
    EXPECT_GT(s->workerPasses(), 1000);
    int driving = 0;
    for (int k = 0; k < s->carCount(); ++k)
        driving += s->GetCarTransform(k)->gameObject()->activeSelf();
    // Play has just given its last car back inactive, so not all ten can be expected to drive.
    EXPECT_GE(driving, 8);
}

TEST_F(TrafficWorkerThread, SwitchingTheSpawnerOffAndOnStopsAndRestartsItsThread) {
    TrafficSpawner* s = Build(true, 0.05f);
    Play(*s, 60);
    s->gameObject()->SetActive(false);
    // Because the count drops to 0 here, the positive count further down must come from a thread
    // started anew.
    EXPECT_EQ(s->workerPasses(), 0);
    s->gameObject()->SetActive(true);
    Play(*s, 60);
    EXPECT_GT(s->workerPasses(), 0);
}

}  // namespace
