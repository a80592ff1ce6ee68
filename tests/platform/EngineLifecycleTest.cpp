/*
 * Pins down the order in which engine callbacks reach scripts as objects are created, shown,
 * hidden, cloned and destroyed. Probe appends its id and the callback's name to one global list,
 * which the tests compare with an exact sequence, often clearing it first to drop the setup calls.
 * Make builds an object with a Probe, and Frame or Advance moves the engine on. Further tests
 * cover references to dead objects, templates, name and tag searches, messages and layers.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SendMessageOptions.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Global so that probes can write to it without knowing the test; entries would outlive a test,
// hence the clear in the fixture's constructor.
std::vector<std::string> g_calls;

class Probe : public MonoBehaviour {
public:
    // Registering makes Ping callable by its name, which SendMessage needs.
    Probe() { RegisterMethod("Ping", &Probe::Ping); }
    // On an active object, Awake and OnEnable run inside AddComponent, before a caller can set the
    // id, so those two are logged under this default.
    std::string id = "p";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    void Ping() { g_calls.push_back(id + ".Ping"); }
};

class LifecycleTest : public GameTest {
protected:
    LifecycleTest() { g_calls.clear(); }
    // The id is set after AddComponent. Under an inactive parent Awake is still to come and is
    // logged with the given id; on an active object it has already been logged as "p".
    Probe* Make(const std::string& id, Transform* parent = nullptr) {
        auto* go = GameObject::Create(id, parent);
        auto* p = go->AddComponent<Probe>();
        p->id = id;
        return p;
    }
};

TEST_F(LifecycleTest, AddComponentOnActiveObjectRunsAwakeAndOnEnableAtOnce) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWhenParentIsShown) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Probe* child = Make("child", parent->transform());
    EXPECT_TRUE(g_calls.empty());
    // Being added is not enough to wake a component: its object has to be active in the hierarchy
    // first.
    EXPECT_FALSE(child->awoken());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // A second showing repeats OnEnable but not Awake, which runs once in a component's life.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.OnDisable",
                                                 "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentStillAwakesButGetsNoOnEnableUntilEnabled) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    // Disabled before the object was ever shown, so there is no OnEnable to undo and no OnDisable
    // is logged.
    p->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake"}));
    p->SetEnabled(true);
    p->SetEnabled(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
}

TEST_F(LifecycleTest, FrameRunsStartOnceThenFixedUpdateUpdateLateUpdateInOrder) {
    Make("p");
    g_calls.clear();
    // 0.02 is one fixed step, so each of the two frames runs FixedUpdate exactly once. Start comes
    // before even the first FixedUpdate.
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate",
                                                 "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateGetsItsFirstUpdateNextFrame) {
    struct Spawner : MonoBehaviour {
        bool done = false;
        void Update() override {
            // Without this guard the second frame would spawn another probe and add its Awake to
            // the expected list.
            if (done)
                return;
            done = true;
            auto* go = GameObject::Create("late");
            go->AddComponent<Probe>()->id = "late";
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Frame(0.01f);
    // The new probe is awake at once but gets no Start or Update in the frame that made it. The id
    // was still "p" when Awake ran.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g_calls.clear();
    // The two frames of 0.01 add up to one fixed step of 0.02, so FixedUpdate falls due in this
    // second frame.
    Frame(0.01f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndRunsOnDisableThenOnDestroy) {
    Probe* p = Make("p");
    Ref<Probe> ref(p);
    Ref<GameObject> goRef(p->gameObject());
    g_calls.clear();
    Object::Destroy(p->gameObject());
    // Destroy only marks the object: the reference stays valid until the end of the frame, while
    // IsPendingDestroy is already true.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(p->IsPendingDestroy());
    Frame(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // No Start or Update appears: an object waiting to be destroyed takes no part in the frame
    // that removes it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

// Scripts created and destroyed by OnDestroy while a batch of objects goes: the survivors and the
// newcomer keep their places in the frame, and each can still be destroyed on its own later.
TEST_F(LifecycleTest, ScriptsMadeAndDestroyedDuringADestroyKeepTheFrameInOrder) {
    // Lets a test run its own code in the middle of a destroy, which is when the engine's lists
    // are being changed.
    class Hook : public MonoBehaviour {
    public:
        std::function<void()> onDestroy;
        void OnDestroy() override {
            if (onDestroy)
                onDestroy();
        }
    };
    Make("a");
    Probe* b = Make("b");
    Probe* c = Make("c");
    Make("d");
    Probe* e = Make("e");
    Probe* late = nullptr;
    // The lambda captures locals by reference, so it has to run while this test is still on the
    // stack; the frame after the destroys does that.
    b->gameObject()->AddComponent<Hook>()->onDestroy = [&] {
        late = Make("late");
        Object::Destroy(c->gameObject());
    };
    // Gets the Start calls of all five probes out of the way. Frames this short never add up to a
    // fixed step here, so no FixedUpdate shows in the lists below.
    Frame(0.001f);
    Object::Destroy(GameObject::Find("a"));
    Object::Destroy(b->gameObject());
    Frame(0.001f);
    ASSERT_NE(late, nullptr);
    g_calls.clear();
    Frame(0.001f);
    // Nothing of c is left, not even OnDestroy: a destroy requested from within OnDestroy was
    // completed in that same frame. The newcomer runs after d and e, in order of creation.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "d.Update", "e.Update", "late.Update",
                                                 "d.LateUpdate", "e.LateUpdate", "late.LateUpdate"}));
    // Removes the newest script and then one from before it. If either had been recorded at a
    // wrong place after the batch, d would be lost or a dead script would still run.
    Object::Destroy(late->gameObject());
    Object::Destroy(e->gameObject());
    Frame(0.001f);
    g_calls.clear();
    Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.Update", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
    Probe* p = Make("p");
    Ref<Probe> ref(p);
    Object::Destroy(p->gameObject(), 1.0f);
    // 0.9 of the 1.0 seconds pass here, the 5 seconds at scale 0 add nothing, and the last 0.2
    // bring the total to 1.1.
    Advance(0.9f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    Advance(5.0f);
    EXPECT_TRUE(ref) << "a delayed destroy waits in game time";
    Time::SetTimeScale(1);
    Advance(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    Probe* p = Make("p");
    GameObject* go = p->gameObject();
    Ref<Probe> ref(p);
    // Passing the component instead of its object limits the destroy to that component.
    Object::Destroy(p);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(Ref<GameObject>(go).Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndDetachesFromGrandparent) {
    auto* root = GameObject::Create("root");
    Probe* mid = Make("mid", root->transform());
    Probe* leaf = Make("leaf", mid->transform());
    Ref<Probe> leafRef(leaf);
    g_calls.clear();
    Object::Destroy(mid->gameObject());
    Frame();
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(root->transform()->childCount(), 0);
    // The whole subtree is disabled before any of it gets OnDestroy, with the parent ahead of the
    // child in both rounds.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"mid.OnDisable", "leaf.OnDisable", "mid.OnDestroy",
                                                 "leaf.OnDestroy"}));
}

TEST_F(LifecycleTest, RefToRecycledSlotNeverAliasesANewObject) {
    Ref<GameObject> old(GameObject::Create("old"));
    Object::Destroy(old.Get());
    Frame();
    // A new object may take over the storage of the old one, so a reference has to tell them apart
    // by more than its place.
    auto* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(old);
    EXPECT_NE(old.Get(), fresh);
    Ref<GameObject> beforeReset(fresh);
    // A reset ends the life of all earlier objects too, so a reference from before it must stay
    // empty even once new objects exist.
    Runtime::Reset();
    GameObject::Create("after");
    EXPECT_FALSE(beforeReset);
}

TEST_F(LifecycleTest, InstantiateFromTemplateAndFromLiveObject) {
    // The builder runs on an object that is not awake yet, so the id set after AddComponent is in
    // place when Awake logs it.
    Resources::Register("Crate", [](GameObject& root) {
        root.SetTag("Vehicle");
        GameObject::Create("Lid", root.transform());
        root.AddComponent<Probe>()->id = "crate";
    });
    // An unregistered name gives an empty result instead of failing.
    EXPECT_FALSE(Resources::Load("Nothing"));
    GameObject* a = Object::Instantiate(Resources::Load("Crate"), Vector3{1, 2, 3}, Quaternion::identity());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_EQ(a->tag(), "Vehicle");
    EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 3}));
    ASSERT_NE(a->transform()->Find("Lid"), nullptr);
    // One Awake in total: registering and loading the template woke nothing, only the instance
    // did.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"crate.Awake", "crate.OnEnable"}));

    a->SetActive(false);
    GameObject* b = Object::Instantiate(a);
    // Each cloning appends the suffix to the name of its source, so a clone of a clone carries it
    // twice.
    EXPECT_EQ(b->name(), "Crate(Clone)(Clone)");
    EXPECT_FALSE(b->activeSelf()) << "a clone of an inactive object is inactive";
    EXPECT_NE(b->GetComponent<Probe>(), nullptr);
    // The clone takes over field values set at run time, not the defaults of the class.
    EXPECT_EQ(b->GetComponent<Probe>()->id, "crate");
    EXPECT_NE(b->transform()->Find("Lid"), nullptr);
}

TEST_F(LifecycleTest, InactiveTemplateBuildsAnInactiveCopyThatWakesWhenShown) {
    Resources::Register("Hidden", [](GameObject& root) {
        // The root is hidden by the builder itself, so instantiating must keep that state and hold
        // Awake back until SetActive.
        root.SetActive(false);
        root.AddComponent<Probe>()->id = "h";
    });
    GameObject* go = Object::Instantiate(Resources::Load("Hidden"));
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, FindSeesOnlyActiveObjectsAndPaths) {
    auto* root = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", root->transform());
    GameObject::Create("Button", panel->transform())->SetTag("UI");
    // A path with slashes is followed from parent to child; a plain name, as below, matches at any
    // depth.
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button")->name(), "Button");
    EXPECT_NE(GameObject::FindWithTag("UI"), nullptr);
    // Only the panel is switched off, yet the button below it drops out of both searches because
    // its parent is inactive.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("UI"), nullptr);
    EXPECT_NE(root->transform()->Find("Panel/Button"), nullptr) << "Transform.Find sees inactive children";
}

TEST_F(LifecycleTest, SendMessageReachesRegisteredMethodsAndReportsMissingReceivers) {
    Probe* parent = Make("parent");
    auto* child = GameObject::Create("child", parent->transform());
    // The child has no Probe of its own, so the message has to climb to the parent.
    child->SendMessageUpwards("Ping");
    EXPECT_EQ(g_calls.back(), "parent.Ping");
    // A plain SendMessage stays on the object, finds no receiver there and logs that.
    child->SendMessage("Ping");
    EXPECT_TRUE(log.Contains("SendMessage Ping has no receiver!"));
    log.Clear();
    child->SendMessage("Ping", SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LifecycleTest, LayersAreLimitedTo0Through31AndNamedByTheContent) {
    auto* go = GameObject::Create("a");
    go->SetLayer(31);
    // Out of range, so the call is logged and the layer keeps its former value of 31.
    go->SetLayer(32);
    EXPECT_EQ(go->layer(), 31);
    EXPECT_TRUE(log.ContainsFragment("range [0...31]"));
    LayerMask::SetLayerName(8, "BuildingHouses");
    LayerMask::SetLayerName(9, "Road");
    EXPECT_EQ(LayerMask::NameToLayer("Road"), 9);
    // This name was not registered by the test: layer 2 has it from the start.
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    // Bits 8 and 9 give 256 + 512 = 768; the unknown name adds no bit and does not spoil the rest.
    EXPECT_EQ(LayerMask::GetMask({"BuildingHouses", "Road", "Missing"}), (1 << 8) | (1 << 9));
    EXPECT_FALSE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(2));
}

}  // namespace
