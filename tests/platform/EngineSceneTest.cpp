/*
 * Exercises scene loading with two small scenes that the fixture registers as builder functions. A
 * builder creates and wires its objects, and their Awake runs after it returns; LoadSceneNow does
 * this at once, while LoadScene waits for the end of the frame. Marker writes its Awake and
 * OnDestroy to a global list, which shows how the old scene's end and the new one's start
 * interleave.
 */
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

struct Marker : MonoBehaviour {
    std::string id;
    Ref<GameObject> other;
    // Prints what was wired at the time Awake ran, with "none" for an empty reference, so the log
    // itself proves the order.
    void Awake() override { g_log.push_back(id + ".Awake(other=" + (other ? other->name() : "none") + ")"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class SceneTest : public GameTest {
protected:
    SceneTest() {
        g_log.clear();
        // Registration order gives the build index: Splash is 0 and MainMenu is 1.
        SceneManager::RegisterScene("Splash", [] {
            auto* a = GameObject::Create("A");
            auto* b = GameObject::Create("B");
            auto* m = a->AddComponent<Marker>();
            m->id = std::string("a");  // a temporary: g++ 12 -O3 flags assigning the literal (-Wrestrict)
            m->other = b;              // wired by the builder before Awake
        });
        SceneManager::RegisterScene("MainMenu",
                                    [] { GameObject::Create("Menu")->AddComponent<Marker>()->id = "menu"; });
    }
};

TEST_F(SceneTest, BuilderWiresFieldsBeforeAwakeAndLoadsTakeEffectAtFrameEnd) {
    int hookRuns = 0;
    SceneManager::AddBeforeFirstSceneLoad([&] { ++hookRuns; });
    std::vector<std::string> changes;
    // The first argument identifies the subscriber.
    SceneManager::AddActiveSceneChanged(
        this, [&](const Scene& from, const Scene& to) { changes.push_back(from.name + "->" + to.name); });
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake(other=B)"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Splash");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);

    SceneManager::LoadScene("MainMenu");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Splash") << "not before the end of the frame";
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    // The old scene's objects are destroyed before the new scene's Awake runs.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake(other=B)", "a.OnDestroy", "menu.Awake(other=none)"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    SceneManager::LoadScene(0);
    Frame();
    // Three loads have taken place, but the hook belongs to the first one only.
    EXPECT_EQ(hookRuns, 1);
    // Before the first load there is no active scene, so its name is empty.
    EXPECT_EQ(changes, (std::vector<std::string>{"->Splash", "Splash->MainMenu", "MainMenu->Splash"}));
}

TEST_F(SceneTest, ObjectsKeptWithDontDestroyOnLoadAndTimeScaleSurviveALoad) {
    SceneManager::LoadSceneNow("Splash");
    auto* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    auto* child = GameObject::Create("Child", GameObject::Find("A")->transform());
    // A child cannot be kept apart from its parent: the call is logged and the child goes away
    // with the scene.
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(log.ContainsFragment("only works for root GameObjects"));
    Time::SetTimeScale(0.25f);
    SceneManager::LoadScene("MainMenu");
    Frame();
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.25f);
    // Keeping an object moves it into a scene of its own, which loads leave alone.
    EXPECT_EQ(keeper->scene().name, "DontDestroyOnLoad");
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    SceneManager::LoadSceneNow("Splash");
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(7);
    Frame();
    // Neither failed request unloads the current scene.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Splash");
    EXPECT_TRUE(log.ContainsFragment("'Nowhere' couldn't be loaded"));
    EXPECT_TRUE(log.ContainsFragment("build index 7 couldn't be loaded"));
    EXPECT_EQ(SceneManager::SceneNameAt(1), "MainMenu");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
}

using SceneDeathTest = SceneTest;

// The call must come from a second thread inside the death statement. The "threadsafe" style runs
// the test binary again for the child process, instead of continuing from a fork of this one.
TEST_F(SceneDeathTest, EngineCallsOffTheMainThreadAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            std::thread t([] { GameObject::Create("x")->SetActive(false); });
            t.join();
        },
        "main thread");
}

}  // namespace
