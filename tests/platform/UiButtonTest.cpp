/*
 * Tests how a Button reacts to a press and how its click event calls the code attached to it. A
 * press is first checked against the state of the button, its parents and their CanvasGroups; an
 * accepted one selects the button and then invokes the event. The event holds two kinds of
 * receiver: persistent bindings, which name an operation on a target object, and listeners added
 * from code. The fixture builds one small scene, and the Menu in it records which operations were
 * called.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/UI.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Target for the bindings. A binding finds its method by the registered string, so the names in
// the constructor must match those passed to AddPersistentListener.
class Menu : public MonoBehaviour {
public:
    Menu() {
        RegisterMethod("StartGame", &Menu::StartGame);
        RegisterMethod("Quit", &Menu::Quit);
    }
    void StartGame() { calls.push_back("StartGame"); }
    void Quit() { calls.push_back("Quit"); }
    std::vector<std::string> calls;
};

class UiButtonTest : public GameTest {
public:  // the table of cases below arranges the fixture's objects
    UiButtonTest() { Build(); }
    // Builds Canvas, then Panel with its group, then the button, each a child of the one before;
    // Menu stands outside that tree. It overwrites all the fixture's pointers, so it can be called
    // again after a runtime reset has made the old ones useless.
    void Build() {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        panel = GameObject::Create("Panel", canvas->transform());
        group = panel->AddComponent<CanvasGroup>();
        auto* go = GameObject::Create("StartBtn", panel->transform());
        button = go->AddComponent<Button>();
        menu = GameObject::Create("Menu")->AddComponent<Menu>();
        button->onClick().AddPersistentListener(menu, "StartGame");
    }
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    Menu* menu = nullptr;
};

TEST_F(UiButtonTest, PressFiresOnlyWhenThePlayerCouldUseTheButton) {
    struct Case {
        const char* what;
        void (*arrange)(UiButtonTest&);
        bool fires;
    };
    const Case cases[] = {
        {"plain button", [](UiButtonTest&) {}, true},
        {"not interactable", [](UiButtonTest& t) { t.button->SetInteractable(false); }, false},
        {"component disabled", [](UiButtonTest& t) { t.button->SetEnabled(false); }, false},
        {"panel hidden", [](UiButtonTest& t) { t.panel->SetActive(false); }, false},
        {"group not interactable", [](UiButtonTest& t) { t.group->SetInteractable(false); }, false},
        {"disabled group has no say",
         [](UiButtonTest& t) {
             // The group refuses input, but as a disabled component it isn't consulted, so the
             // press goes through.
             t.group->SetInteractable(false);
             t.group->SetEnabled(false);
         },
         true},
        {"outer group off, inner ignores parents",
         [](UiButtonTest& t) {
             // The new group sits on the canvas, above the panel's own. Since the inner group
             // ignores its parents, the refusal further out never reaches the button.
             t.canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
             t.group->SetIgnoreParentGroups(true);
         },
         true},
        {"outer group off, inner group on",
         [](UiButtonTest& t) { t.canvas->AddComponent<CanvasGroup>()->SetInteractable(false); }, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new scene, so neither the previous arrangement nor its recorded calls
        // carry over.
        Runtime::ResetAll();
        Build();
        c.arrange(*this);
        EXPECT_EQ(button->Press(), c.fires) << c.what;
        // The return value and the effect are checked separately: a refused press must also leave
        // the binding uncalled.
        EXPECT_EQ(menu->calls.size(), c.fires ? 1u : 0u) << c.what;
    }
}

TEST_F(UiButtonTest, RemoveAllListenersKeepsTheEditorBindings) {
    int runtimeCalls = 0;
    button->onClick().AddListener([&] { ++runtimeCalls; });
    button->onClick().AddListener([&] { ++runtimeCalls; });
    button->onClick().RemoveAllListeners();
    // The count covers listeners added from code only; the binding made in Build is still there
    // and shows up in boundOperations.
    EXPECT_EQ(button->onClick().listenerCount(), 0);
    EXPECT_EQ(button->onClick().boundOperations(), std::vector<std::string>{"StartGame"});
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(runtimeCalls, 0);
    EXPECT_EQ(menu->calls, std::vector<std::string>{"StartGame"});
}

TEST_F(UiButtonTest, InvokeRunsBindingsFirstOverASnapshotOfListeners) {
    std::vector<std::string> order;
    ClickEvent& click = button->onClick();
    // Captured by reference, so the first listener sees the id assigned further down and not this
    // 0.
    int second = 0;
    click.AddListener([&] {
        order.push_back("first");
        menu->calls.push_back("listener");
        click.RemoveListener(second);                         // still runs this time
        click.AddListener([&] { order.push_back("late"); });  // runs from the next press on
    });
    second = click.AddListener([&] { order.push_back("second"); });
    click.AddPersistentListener(menu, "Quit");
    button->Press();
    // Quit was bound after both listeners were added and still runs before them.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"StartGame", "Quit", "listener"}));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    button->Press();
    // On the second press the first listener runs again and adds another "late", which has to wait
    // for a third press. The one added during the first press runs now, and "second" is gone.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST_F(UiButtonTest, BindingToADestroyedTargetIsSkippedAndAMissingOperationIsReported) {
    // A Frame runs between Destroy and the press, so the binding is tried after the destruction
    // has taken effect.
    Object::Destroy(menu->gameObject());
    Frame();
    EXPECT_TRUE(button->Press());  // nothing to call, nothing breaks

    auto* other = GameObject::Create("Other")->AddComponent<Menu>();
    button->onClick().AddPersistentListener(other, "NoSuchOperation");
    button->Press();
    EXPECT_TRUE(log.Contains("UI binding: Other has no operation NoSuchOperation"));
}

TEST_F(UiButtonTest, ArgumentBindingRunsOnlyWhileItsTargetLives) {
    int quality = -1;
    auto* target = GameObject::Create("settingpanel")->AddComponent<Menu>();
    // Menu registers no operation of this name. The binding carries its own callback to run, and
    // the name is what boundOperations lists.
    button->onClick().AddPersistentListener(target, "qualitysetting", [&] { quality = 2; });
    EXPECT_EQ(button->onClick().boundOperations(), (std::vector<std::string>{"StartGame", "qualitysetting"}));
    Object::Destroy(target->gameObject());
    Frame();
    button->Press();
    // Still the starting value: the callback itself would work, but it is skipped because its
    // target is gone.
    EXPECT_EQ(quality, -1);
}

TEST_F(UiButtonTest, AClonedButtonKeepsBindingsButNotCodeListeners) {
    int runtimeCalls = 0;
    button->onClick().AddListener([&] { ++runtimeCalls; });
    // Menu isn't part of the copied object, so the clone's binding still points at the same Menu.
    // The one call recorded at the end comes from pressing the clone.
    GameObject* copy = Object::Instantiate(button->gameObject());
    Button* cloned = copy->GetComponent<Button>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->onClick().listenerCount(), 0);
    EXPECT_TRUE(cloned->Press());
    EXPECT_EQ(runtimeCalls, 0);
    EXPECT_EQ(menu->calls, std::vector<std::string>{"StartGame"});
}

TEST_F(UiButtonTest, TypedEventsNotifyWithTheirValue) {
    ValueEvent<int> event;
    std::vector<int> seen;
    int id = event.AddListener([&](int v) { seen.push_back(v); });
    event.AddListener([&](int v) { seen.push_back(v * 10); });
    // Both listeners hear 3 and add 3 and 30. With the first removed, 4 adds only 40, and 5
    // reaches nobody.
    event.Invoke(3);
    event.RemoveListener(id);
    event.Invoke(4);
    event.RemoveAllListeners();
    event.Invoke(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 30, 40}));
}

TEST_F(UiButtonTest, APressSelectsTheButtonBeforeItsClickRunsAndARefusedPressSelectsNothing) {
    GameObject* seen = nullptr;
    // Reads the selection while the click is running, which shows that the button was selected
    // before its listeners were called.
    button->onClick().AddListener([&] { seen = EventSystem::currentSelectedGameObject(); });
    group->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    group->SetInteractable(true);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(seen, button->gameObject());
    Object::Destroy(button->gameObject());
    Frame();
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a destroyed selection reads as none";
}

}  // namespace
