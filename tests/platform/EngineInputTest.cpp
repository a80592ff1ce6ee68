/*
 * Checks when a simulated key press becomes visible to scripts. A probe component records
 * GetKeyDown in each Update, so its list holds one answer per frame.
 */
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"
#include "tests/support/GameTest.h"

namespace {

class BackKeyProbe : public engine::MonoBehaviour {
public:
    void Update() override { seen.push_back(engine::Input::GetKeyDown(engine::KeyCode::Escape)); }
    std::vector<bool> seen;
};

class EngineInput : public GameTest {};

TEST_F(EngineInput, APressedKeyIsDownForExactlyTheNextFrame) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<BackKeyProbe>();
    Frame();
    engine::Input::PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape)) << "not before a frame runs";
    Frame();
    Frame();
    // Frame one runs before the press, frame two sees it and frame three no longer does.
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, false}));
}

TEST_F(EngineInput, APressPendingAtResetIsForgotten) {
    engine::Input::PressKey(engine::KeyCode::Escape);
    engine::Runtime::Reset();
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<BackKeyProbe>();
    Frame();
    // The probe is created after the reset, and its single frame sees no press.
    EXPECT_EQ(probe->seen, std::vector<bool>{false});
}

}  // namespace
