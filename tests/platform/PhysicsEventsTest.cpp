/*
 * Checks when trigger and collision callbacks fire, in what order, and which objects hear them.
 * Tests build a small scene, attach recorders that append to one shared log, change something (a
 * position, a collider, a layer, the time scale), step the world and compare the log with the
 * expected lines. Take empties the log as it reads it, so a check sees just what happened since
 * the last one. Stays are counted on the recorder instead of being logged. Moves made by code show
 * up at the next step, while switching off a collider or object sends its exits at once.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tests/platform/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

using Log = std::vector<std::string>;

class PhysicsEventsTest : public GameTest {
protected:
    // One 0.02 s frame: exactly one physics step.
    static void Step() { Runtime::Step(0.02f); }

    // The default 2 m size puts the faces 1 m either side of the position, which the x ranges in
    // the tests rely on. The recorder is attached here, so a script a test adds afterwards comes
    // after it on the object.
    GameObject* Trigger(const std::string& name, const Vector3& position, const Vector3& size = {2, 2, 2}) {
        GameObject* go = Box(name, position, size);
        go->GetComponent<BoxCollider>()->SetIsTrigger(true);
        Record(go, log_);
        return go;
    }
    // A small kinematic ball moved by code.
    GameObject* Runner(const std::string& name, const Vector3& position) {
        GameObject* go = Ball(name, position, 0.25f);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        Record(go, log_);
        return go;
    }
    Log Take() {
        // A moved-from vector is valid but its contents are unspecified, so the clear is what
        // guarantees an empty log for the next check.
        Log out = std::move(log_);
        log_.clear();
        return out;
    }

    Log log_;
};

TEST_F(PhysicsEventsTest, TriggersReportEnterAndExitAfterTheStepExitsFirst) {
    Trigger("A", {0, 0, 0});     // x from -1 to 1
    Trigger("B", {2.5f, 0, 0});  // x from 1.5 to 3.5
    GameObject* runner = Runner("runner", {-3, 0, 0});
    Step();
    EXPECT_TRUE(Take().empty());

    // The runner's radius is 0.25, so here it spans x -0.75 to -0.25, inside A.
    runner->transform()->SetPosition({-0.5f, 0, 0});
    EXPECT_TRUE(Take().empty()) << "nothing before the step";
    Step();
    EXPECT_EQ(Take(), (Log{"A.TriggerEnter:runner", "runner.TriggerEnter:A"}));

    // Spans 0.65 to 1.15: still touching A, which ends at 1, and short of B at 1.5. No new lines
    // are expected, but the contact counts one stay; the step of the enter counted none.
    runner->transform()->SetPosition({0.9f, 0, 0});
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(runner->GetComponent<Recorder>()->triggerStays, 1);

    // From A straight into B in one step: A's exit comes before B's enter.
    runner->transform()->SetPosition({1.5f, 0, 0});
    // At 1.5 the runner spans 1.25 to 1.75, so this one step both leaves A (ends at 1) and enters
    // B (starts at 1.5).
    Step();
    EXPECT_EQ(Take(), (Log{"A.TriggerExit:runner", "runner.TriggerExit:A", "B.TriggerEnter:runner",
                           "runner.TriggerEnter:B"}));

    runner->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"B.TriggerExit:runner", "runner.TriggerExit:B"}));
}

TEST_F(PhysicsEventsTest, SwitchingAColliderOffMidContactSendsTheExitAtOnce) {
    GameObject* zone = Trigger("zone", {0, 0, 0});
    GameObject* runner = Runner("runner", {0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"zone.TriggerEnter:runner", "runner.TriggerEnter:zone"}));

    auto* collider = zone->GetComponent<BoxCollider>();
    // No step runs between this call and the check, so the exit has to be sent from inside
    // SetEnabled.
    collider->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"zone.TriggerExit:runner", "runner.TriggerExit:zone"}))
        << "before SetEnabled returns";
    int stays = runner->GetComponent<Recorder>()->triggerStays;
    Step();
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(runner->GetComponent<Recorder>()->triggerStays, stays);

    collider->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Log{"zone.TriggerEnter:runner", "runner.TriggerEnter:zone"}));

    // Deactivating the runner: only the zone hears it (the runner's scripts are off).
    runner->SetActive(false);
    EXPECT_EQ(Take(), (Log{"zone.TriggerExit:runner"}));
    runner->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Log{"zone.TriggerEnter:runner", "runner.TriggerEnter:zone"}));

    // Destroying it: the exit comes when it is really gone, at the end of the frame.
    Object::Destroy(runner);
    // Destroy only marks the object, so the contact is still whole at this point and nobody has
    // heard an exit.
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Log{"zone.TriggerExit:runner"}));
}

TEST_F(PhysicsEventsTest, TriggerEventsNeedABodyOnOneSide) {
    Trigger("zone", {0, 0, 0});
    GameObject* crate = Box("crate", {5, 0, 0});
    Record(crate, log_);
    crate->transform()->SetPosition({0, 0, 0});
    Step();
    Step();
    EXPECT_TRUE(Take().empty()) << "static against static: nothing";

    crate->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The crate has not moved since the last check; gaining a body is enough for the existing
    // overlap to be reported.
    Step();
    EXPECT_EQ(Take(), (Log{"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}));

    // A trigger riding on a kinematic body reports static colliders.
    GameObject* sensor = GameObject::Create("sensor");
    sensor->transform()->SetPosition({20, 0, 0});
    sensor->AddComponent<Rigidbody>()->SetIsKinematic(true);
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Record(sensor, log_);
    // The post spans z 0 to 1, so the sensor's centre lies on its face. It has no body of its own;
    // the sensor's body serves for the pair.
    GameObject* post = Box("post", {20, 0, 0.5f});
    Record(post, log_);
    Step();
    EXPECT_EQ(Take(), (Log{"sensor.TriggerEnter:post", "post.TriggerEnter:sensor"}));
}

// Switches off whatever enters it, or destroys it.
class Bouncer : public MonoBehaviour {
public:
    // False switches off the collider that entered, which ends the contact inside the callback.
    // True destroys its whole object, which leaves the exit to the end of the frame.
    bool destroy = false;
    void OnTriggerEnter(Collider* other) override {
        if (destroy) {
            Object::Destroy(other->gameObject());
        } else {
            other->SetEnabled(false);
        }
    }
};

TEST_F(PhysicsEventsTest, HandlersMaySwitchOffOrDestroyWhatTheyTouch) {
    GameObject* door = Trigger("door", {0, 0, 0}, {4, 4, 4});
    // The door already has its recorder from Trigger, and the log expects the recorder's enter
    // line before the exit this script sets off.
    door->AddComponent<Bouncer>();
    Runner("r1", {0, 0, 0});
    Runner("r2", {0.5f, 0, 0});
    Runner("r3", {-0.5f, 0, 0});
    Step();
    // The door ends each contact from inside its enter: the runners never hear of it.
    EXPECT_EQ(Take(), (Log{"door.TriggerEnter:r1", "door.TriggerExit:r1", "door.TriggerEnter:r2",
                           "door.TriggerExit:r2", "door.TriggerEnter:r3", "door.TriggerExit:r3"}));
    Step();
    EXPECT_TRUE(Take().empty());

    GameObject* pit = Trigger("pit", {10, 0, 0}, {4, 4, 4});
    pit->AddComponent<Bouncer>()->destroy = true;
    Runner("r4", {10, 0, 0});
    Runner("r5", {10.5f, 0, 0});
    Step();
    // A runner marked for destruction hears nothing more; the pit hears it leave at the end of the frame.
    EXPECT_EQ(Take(), (Log{"pit.TriggerEnter:r4", "pit.TriggerEnter:r5", "pit.TriggerExit:r4",
                           "pit.TriggerExit:r5"}));
    EXPECT_EQ(GameObject::Find("r4"), nullptr);
    Step();
    EXPECT_TRUE(Take().empty());
}

// Listens for nothing but enters; when "late" enters, gives a resting neighbour a script that counts stays.
class Hearing : public MonoBehaviour {
public:
    GameObject* neighbour = nullptr;
    Recorder* given = nullptr;
    void OnTriggerEnter(Collider* other) override {
        // The resting ball's own enter reaches this handler too, so the name test keeps the script
        // from being added before late arrives.
        if (other->gameObject()->name() == "late") {
            given = neighbour->AddComponent<Recorder>();
        }
    }
};
class Silent : public MonoBehaviour {};

TEST_F(PhysicsEventsTest, AStayReachesAScriptGivenEarlierInTheSameStep) {
    // Stays that no script overrides are skipped, but not once a callback of the step may have
    // added a listener.
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    // Set up by hand instead of with Trigger, whose recorder would listen for stays from the
    // start. The resting ball avoids Runner for the same reason.
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* hearing = zone->AddComponent<Hearing>();
    GameObject* resting = Ball("resting", {0, 0, 0}, 0.25f);
    resting->AddComponent<Rigidbody>()->SetIsKinematic(true);
    resting->AddComponent<Silent>();
    hearing->neighbour = resting;
    GameObject* late = Runner("late", {9, 0, 0});
    Step();
    Step();  // resting stays in the zone, heard by no one
    late->transform()->SetPosition({1, 0, 0});
    Step();  // late's enter is called before resting's stay
    ASSERT_NE(hearing->given, nullptr);
    // The recorder did not exist for the stay of the step before, so its count starts at 1 with
    // this step.
    EXPECT_EQ(hearing->given->triggerStays, 1);
    Step();
    EXPECT_EQ(hearing->given->triggerStays, 2);
}

TEST_F(PhysicsEventsTest, CollisionCallbacksReachTheColliderAndItsBodysObject) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Record(ground, log_);
    GameObject* crate = GameObject::Create("crate");
    crate->transform()->SetPosition({0, 1, 0});
    auto* body = crate->AddComponent<Rigidbody>();
    Record(crate, log_);
    // The collider sits on a child while the body is on the crate, so both objects are told of the
    // contact. Its underside is at y 0.5, half a metre above the ground's top at y 0.
    GameObject* base = Box("base", {0, 1, 0}, {1, 1, 1}, crate->transform());
    Record(base, log_);
    Advance(1.0f);
    Log got = Take();
    EXPECT_EQ(got, (Log{"ground.CollisionEnter:base", "base.CollisionEnter:ground",
                        "crate.CollisionEnter:ground"}));
    Collision seen = ground->GetComponent<Recorder>()->enters.at(0);
    EXPECT_EQ(seen.rigidbody, body);
    EXPECT_EQ(seen.transform, crate->transform());
    EXPECT_EQ(seen.collider, base->GetComponent<BoxCollider>());
    EXPECT_EQ(seen.hitObject(), crate) << "the body's object, not the child struck";
    ASSERT_GT(seen.contactCount(), 0);
    // The normal points at the object receiving the call: down for the ground here, up for the
    // base further on.
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-3f) << "from the crate towards the ground";
    Collision mine = base->GetComponent<Recorder>()->enters.at(0);
    EXPECT_EQ(mine.hitObject(), ground) << "no body: the collider's own object";
    EXPECT_NEAR(mine.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(mine.GetContact(0).point.y, 0.0f, 0.02f) << "on the ground's surface";
    // Relative velocity is the other side's velocity minus the receiver's own. The ground is still
    // and the crate falls, so 0 minus a negative y gives a positive one.
    EXPECT_GT(mine.relativeVelocity.y, 2.0f) << "the ground rises towards the falling crate";
    EXPECT_GT(crate->GetComponent<Recorder>()->collisionStays, 0);
}

TEST_F(PhysicsEventsTest, CarDrivenIntoAKinematicPedestrianCollidesOnceAtItsSpeed) {
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({0, 1, 0});
    car->AddComponent<BoxCollider>()->SetSize({2.0f, 1.5f, 4.5f});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(1500);
    body->SetUseGravity(false);
    Recorder* carLog = Record(car, log_);
    GameObject* walker = GameObject::Create("walker");
    walker->SetTag("Pedestrain");
    walker->transform()->SetPosition({0, 1, 12});
    walker->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
    auto* walkerBody = walker->AddComponent<Rigidbody>();
    walkerBody->SetIsKinematic(true);
    Recorder* walkerLog = Record(walker, log_);

    body->SetVelocity({0, 0, 10});
    // The car's front starts at z 2.25 and the walker's near side is at 11.7, so 9.45 m at 10 m/s
    // takes about 0.95 s, well within the 2 s.
    Advance(2.0f);
    Log got = Take();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "car.CollisionEnter:walker");
    EXPECT_EQ(got[1], "walker.CollisionEnter:car");
    EXPECT_EQ(std::count(got.begin(), got.end(), "car.CollisionEnter:walker"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "walker.CollisionEnter:car"), 1);
    EXPECT_LT(body->velocity().magnitude(), 1.0f) << "the blow stopped the car";
    ASSERT_EQ(carLog->enters.size(), 1u);
    const Collision& hit = carLog->enters[0];
    EXPECT_TRUE(hit.gameObject->CompareTag("Pedestrain"));
    EXPECT_EQ(hit.rigidbody, walkerBody);
    EXPECT_NEAR(hit.relativeVelocity.magnitude(), 10.0f, 0.05f);
    EXPECT_NEAR(hit.relativeVelocity.z, -10.0f, 0.05f);
    EXPECT_NEAR(walkerLog->enters.at(0).relativeVelocity.z, 10.0f, 0.05f);
    EXPECT_NEAR(walker->transform()->position().z, 12.0f, 1e-6f) << "kinematic bodies are not pushed";
    // The car's centre should stop no further than 12 - 2.25 - 0.3 = 9.45: half its length plus
    // the walker's radius, with 0.05 of slack.
    EXPECT_LT(car->transform()->position().z, 12.0f - 2.25f - 0.3f + 0.05f);
}

TEST_F(PhysicsEventsTest, IgnoredPairsAndLayersPassThroughEachOther) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    floor->SetLayer(9);
    GameObject* ghost = Box("ghost", {-3, 2, 0});
    ghost->SetLayer(8);
    ghost->AddComponent<Rigidbody>();
    GameObject* crate = Box("crate", {3, 2, 0});
    crate->AddComponent<Rigidbody>();
    Record(floor, log_);
    Physics::IgnoreLayerCollision(8, 9);
    Physics::IgnoreCollision(crate->GetComponent<Collider>(), floor->GetComponent<Collider>());
    // Asked with the two sides swapped, since the ignore holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(floor->GetComponent<Collider>(), crate->GetComponent<Collider>()));
    // In 1 s of free fall a box drops nearly 5 m from y 2, far below the -1 checked; one stopped
    // by the floor would rest at 0.5.
    Advance(1.0f);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    EXPECT_LT(crate->transform()->position().y, -1.0f);
    EXPECT_TRUE(Take().empty());

    // Allowed again mid-fall: the next box stops on the floor.
    Physics::IgnoreCollision(crate->GetComponent<Collider>(), floor->GetComponent<Collider>(), false);
    crate->transform()->SetPosition({3, 2, 0});
    crate->GetComponent<Rigidbody>()->SetVelocity({});
    Advance(1.5f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(Take(), (Log{"floor.CollisionEnter:crate"}));
}

TEST_F(PhysicsEventsTest, IgnoringAPairMidContactEndsItAtTheNextStep) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Record(floor, log_);
    GameObject* crate = Box("crate", {0, 0.5f, 0});
    crate->AddComponent<Rigidbody>();
    Advance(0.5f);
    EXPECT_EQ(Take(), (Log{"floor.CollisionEnter:crate"}));
    crate->SetLayer(8);
    // The floor keeps the default layer 0, so this covers the pair that is already touching.
    Physics::IgnoreLayerCollision(0, 8);
    Step();
    EXPECT_EQ(Take(), (Log{"floor.CollisionExit:crate"}));
    Advance(1.0f);
    EXPECT_LT(crate->transform()->position().y, -1.0f);
}

TEST_F(PhysicsEventsTest, ATimeScaleOfZeroFreezesTheWorldAndItsCallbacks) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("crate", {0, 5, 0});
    crate->AddComponent<Rigidbody>();
    Record(crate, log_);
    Advance(0.3f);
    Vector3 before = crate->transform()->position();
    Time::SetTimeScale(0);
    Advance(3.0f);
    Vector3 after = crate->transform()->position();
    // Compared exactly: with no simulated time passing, the position must not change at all.
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.z, before.z);
    EXPECT_TRUE(Take().empty());
    Time::SetTimeScale(1);
    Advance(2.0f);
    EXPECT_EQ(Take(), (Log{"crate.CollisionEnter:floor"}));
}

}  // namespace
