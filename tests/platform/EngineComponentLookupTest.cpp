/*
 * Compares the engine's typed component lookups with a plain dynamic_cast scan over the same
 * object. Small class families give each lookup a base, a derived class and an interface to find;
 * Expected and ExpectedAll compute the reference answer, and the ExpectSame helpers compare it for
 * a list of types. The first test repeats that comparison across several objects, after destroys
 * and after a frame, so an answer remembered from one object or moment is checked on another. The
 * remaining tests cover searches through parents and children, and a CachedComponent field as
 * matches come and go.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/CachedComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

struct Vehicle : MonoBehaviour {};
struct Car : Vehicle {};
struct SportsCar final : Car {};
struct Crate : MonoBehaviour {};
// An interface that is not a component, listed first so the component part does not start
// where the object starts: the remembered answer must carry that offset.
struct Damageable {
    virtual ~Damageable() = default;
    // Read through a Damageable pointer later, so a pointer with the wrong offset would not be
    // expected to yield 3.
    int health = 3;
};
// Barrel and Mine put their bases in opposite orders, so converting a component to Damageable
// needs a different adjustment for each class. One offset remembered per requested type would fail
// on one of them.
struct Barrel : Damageable, MonoBehaviour {};
struct Mine : Crate, Damageable {};

struct Driver : MonoBehaviour {
    CachedComponent<Vehicle> vehicle;
};

class ComponentLookupTest : public GameTest {};

// What a lookup must answer: the first live component of the object that dynamic_cast accepts.
template <class T>
T* Expected(const GameObject* go) {
    // List order decides the answer, so a base-class lookup returns the earliest match even when a
    // closer one follows.
    for (auto& c : go->components()) {
        // A component counts as gone from the Destroy call on, although it stays in the list until
        // the frame ends.
        if (c->IsPendingDestroy())
            continue;
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> ExpectedAll(const GameObject* go) {
    std::vector<T*> out;
    for (auto& c : go->components()) {
        if (!c->IsPendingDestroy())
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }
    return out;
}

template <class T>
void ExpectSameAnswerAsDynamicCast(const GameObject* go, const std::string& label) {
    // The comparison is between T pointers, so finding the right component but returning it with a
    // wrong offset fails too.
    EXPECT_EQ(go->GetComponent<T>(), Expected<T>(go))
        << label << ": GetComponent<" << typeid(T).name() << ">";
    EXPECT_EQ(go->GetComponents<T>(), ExpectedAll<T>(go))
        << label << ": GetComponents<" << typeid(T).name() << ">";
}

template <class... Ts>
void ExpectSameAnswersAsDynamicCast(const GameObject* go, const std::string& label) {
    (ExpectSameAnswerAsDynamicCast<Ts>(go, label), ...);
}

// Const types are in the list because asking for const Vehicle must give the same answer as asking
// for Vehicle.
void ExpectAll(const std::vector<GameObject*>& objects, const std::string& round) {
    for (GameObject* go : objects) {
        ExpectSameAnswersAsDynamicCast<Component, Behaviour, MonoBehaviour, Transform, Vehicle, Car,
                                       SportsCar, Crate, Damageable, Barrel, Mine, const Vehicle,
                                       const Damageable>(go, round + " " + go->name());
    }
}

}  // namespace

TEST_F(ComponentLookupTest, LookupsByBaseDerivedAndInterfaceAnswerAsDynamicCastOnEveryObject) {
    // Several objects of the same classes in different orders: answers remembered from the first
    // object must hold for the others, whose components sit elsewhere in memory.
    auto* a = GameObject::Create("a");
    a->AddComponent<Crate>();
    a->AddComponent<SportsCar>();
    a->AddComponent<Barrel>();
    auto* b = GameObject::Create("b");
    b->AddComponent<Barrel>();
    b->AddComponent<Vehicle>();
    b->AddComponent<Mine>();
    b->AddComponent<Car>();
    auto* c = GameObject::Create("c");
    c->AddComponent<Mine>();
    auto* empty = GameObject::Create("empty");
    std::vector<GameObject*> objects{a, b, c, empty};
    ExpectAll(objects, "first");
    // The second pass repeats the same questions, so an answer kept from the first pass has to be
    // as good as a fresh one.
    ExpectAll(objects, "again");

    // Index 0 is the Transform the object comes with, 1 is Barrel and 2 is Vehicle; the Car at 4
    // also matches but comes later.
    EXPECT_EQ(b->GetComponent<Vehicle>(), b->components()[2].get())
        << "the first match, not an exact one later";
    EXPECT_EQ(b->GetComponent<Damageable>()->health, 3);
    // Barrel and Mine, two unrelated classes that share only the interface and the component base.
    EXPECT_EQ(b->GetComponents<Damageable>().size(), 2u);

    // Clones carry their classes; destroyed components are passed over.
    objects.push_back(Object::Instantiate(b));
    // The clone was taken before this, so it keeps its Barrel while b loses its own.
    Object::Destroy(b->GetComponent<Barrel>());
    Object::Destroy(a->GetComponent<SportsCar>());
    ExpectAll(objects, "after destroy");
    // SportsCar was the only Vehicle on a, and no frame has run yet.
    EXPECT_EQ(a->GetComponent<Vehicle>(), nullptr);
    Frame();
    ExpectAll(objects, "next frame");
}

TEST_F(ComponentLookupTest, ChildrenAndParentLookupsFindDerivedClasses) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Crate>();
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    Car* car = leaf->AddComponent<SportsCar>();
    Barrel* barrel = leaf->AddComponent<Barrel>();
    EXPECT_EQ(root->GetComponentInChildren<Vehicle>(), car);
    EXPECT_EQ(root->GetComponentInChildren<Damageable>(), static_cast<Damageable*>(barrel));
    // Crate on the root plus SportsCar and Barrel on the leaf; the three Transforms are not
    // MonoBehaviours.
    EXPECT_EQ(root->GetComponentsInChildren<MonoBehaviour>().size(), 3u);
    // The search climbs past mid, which has no Crate.
    EXPECT_EQ(leaf->GetComponentInParent<Crate>(), root->GetComponent<Crate>());
    EXPECT_EQ(car->GetComponentInParent<Mine>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Car>(), car);
}

TEST_F(ComponentLookupTest, AHeldComponentFollowsWhatGetComponentWouldAnswer) {
    auto* go = GameObject::Create("car");
    auto* driver = go->AddComponent<Driver>();
    // The holder is passed in because the field looks on that component's object. This miss must
    // not be remembered as final.
    EXPECT_EQ(driver->vehicle.Get(*driver), nullptr);
    Vehicle* first = go->AddComponent<Vehicle>();
    EXPECT_EQ(driver->vehicle.Get(*driver), first) << "one added after a miss is found";
    Car* second = go->AddComponent<Car>();
    EXPECT_EQ(driver->vehicle.Get(*driver), first) << "a later one does not take the first's place";

    GameObject* copy = Object::Instantiate(go);
    // The clone's field must not answer with the component found for the original.
    auto* copiedDriver = copy->GetComponent<Driver>();
    EXPECT_EQ(copiedDriver->vehicle.Get(*copiedDriver), copy->GetComponent<Vehicle>())
        << "a clone looks on its own object";

    Object::Destroy(first);
    // No frame has run, so first still exists here; the held answer has to be checked for pending
    // destruction, not just for being alive.
    EXPECT_EQ(driver->vehicle.Get(*driver), second) << "passed over as soon as it is being destroyed";
    Frame();
    Object::Destroy(second);
    Frame();
    EXPECT_EQ(driver->vehicle.Get(*driver), nullptr);
}
