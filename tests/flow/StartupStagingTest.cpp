/*
 * Steps simulated time through scenes and checks what has appeared, changed or switched on at set
 * moments, from the splash and loading screens to open-world staging and rendering cost. Several
 * fixtures register a small scene whose builder creates the objects under test; loading the scene
 * runs that builder, and advancing time then drives the components. Timed checks sit just before
 * and just after an expected moment, and the steps in a test add up, so changing one shifts the
 * checks after it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "content/SplashScene.h"
#include "flow/A_GameplayPerformance.h"
#include "flow/Create_LOD_Group.h"
#include "flow/EnableOrDisableLods.h"
#include "flow/EnvironmentEnabler.h"
#include "flow/LayerCull.h"
#include "flow/LoadingTips.h"
#include "flow/ProcedualAwakening.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIQuery.h"
#include "tests/flow/OpenWorldFixture.h"

using namespace engine;

namespace {

class Staging : public ContentTest {};

// --- splash and loading screen ------------------------------------------------------------------

TEST_F(Staging, SplashFillsItsBarOverFiveSecondsThenLoadsBuildIndexOne) {
    SceneManager::LoadSceneNow(content::kSplashScene);
    Image* bar = UIQuery::Find<Image>("FillImage");
    ASSERT_NE(bar, nullptr);
    Advance(2.5f);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.01f);
    // The steps add up to 4.9 seconds, so the bar is at about 0.98 and the splash scene is still
    // active; the next 0.15 passes the five-second mark.
    Advance(2.4f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, content::kSplashScene);
    EXPECT_LE(bar->fillAmount(), 1.0f);
    EXPECT_GT(bar->fillAmount(), 0.95f);
    Advance(0.15f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST(LoadingTipsText, NineteenTipsWithTheirOwnDashesAndApostrophes) {
    const auto tips = game::LoadingTips::DefaultTips();
    ASSERT_EQ(tips.size(), 19u);
    // The whole text is compared, so a plain hyphen or a straight apostrophe in the list would
    // fail here.
    EXPECT_EQ(tips[1], "Always keep a getaway ride nearby \u2014 you never know when cops will show up.");
    EXPECT_EQ(tips[8], "Don\u2019t just shoot \u2014 use stunts and chaos to boost your sarvik rep.");
    EXPECT_EQ(tips[11], "Customize your gang\u2019s look to strike fear (or style) in your enemies.");
    EXPECT_EQ(tips[18], "Summon cars, bikes, or tanks to your steps using the in-game mobile!");
}

class LoadingScreen : public GameTest {
protected:
    game::LoadingTips* Build(std::vector<std::string> sprites) {
        // The builder captures the sprites by value, so it does not depend on the argument's
        // lifetime. It fills tips_ while LoadSceneNow runs, which is why the pointer is ready to
        // return. A second Build registers the same name with new sprites.
        SceneManager::RegisterScene("Loading", [this, sprites] {
            tips_ = GameObject::Create("LoadingTips")->AddComponent<game::LoadingTips>();
            tips_->tipText = GameObject::Create("tipText")->AddComponent<Text>();
            tips_->SplashImage = GameObject::Create("SplashImage")->AddComponent<Image>();
            tips_->LoadingSprites = sprites;
        });
        SceneManager::LoadSceneNow("Loading");
        return tips_;
    }
    game::LoadingTips* tips_ = nullptr;
};

TEST_F(LoadingScreen, CyclesPicturesInOrderAndShowsATipEveryThreeSeconds) {
    auto* tips = Build({"A", "B", "C"});
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        // Samples fall at 0.05, 3.05, 6.05 and 9.05 seconds, just after each change, so four of
        // them see A, B, C and then A again.
        Advance(i == 0 ? 0.05f : 3.0f);
        shown.push_back(tips->SplashImage->sprite());
        EXPECT_NE(std::find(tips->tips.begin(), tips->tips.end(), tips->tipText->text()), tips->tips.end());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "A"}));
}

TEST_F(LoadingScreen, ASinglePictureStaysAndNoPictureIsHarmless) {
    auto* one = Build({"Only"});
    Advance(7.0f);
    EXPECT_EQ(one->SplashImage->sprite(), "Only");
    // Seven seconds pass the changes due at 3 and 6. With one picture the index is back at 0, and
    // with none it ends at -1.
    EXPECT_EQ(one->couter, 0);
    auto* none = Build({});
    Advance(7.0f);
    EXPECT_EQ(none->SplashImage->sprite(), "");
    EXPECT_EQ(none->couter, -1);
}

// --- open-world staging -------------------------------------------------------------------------

TEST_F(Staging, OpenWorldSwitchesOnEnvironmentTrafficAndPedestriansInStages) {
    Load("OpenWorld");
    Frame();
    EXPECT_TRUE(Named("Environment")->activeSelf());
    EXPECT_TRUE(Named("SceneStartLoading")->activeSelf());
    Advance(2.4f);
    // Still off at about 2.4 seconds and on at 2.6; the pedestrians are off at 2.6 and on by 5.1.
    EXPECT_FALSE(Named("Plenx_Prefab")->activeSelf());
    Advance(0.2f);
    EXPECT_TRUE(Named("Plenx_Prefab")->activeSelf());
    EXPECT_FALSE(Named("Plenx_Pedestrain")->activeSelf());
    Advance(2.5f);
    EXPECT_TRUE(Named("Plenx_Pedestrain")->activeSelf());
    Advance(1.0f);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(Named("CityBlock (" + std::to_string(i) + ")")->activeSelf()) << i;
}

TEST_F(Staging, EnvironmentEnablerSkipsObjectsThatAreNotSet) {
    SceneManager::RegisterScene("Bare",
                                [] { GameObject::Create("E")->AddComponent<game::EnvironmentEnabler>(); });
    Load("Bare");
    // Drops what loading logged, so only the first frame with the unset objects is judged.
    log.Clear();
    Frame();
    EXPECT_TRUE(log.Texts().empty());
}

class StagedGroup : public GameTest {
protected:
    StagedGroup() {
        SceneManager::RegisterScene("Staged", [this] {
            group_ = GameObject::Create("Group");
            for (int i = 0; i < 3; ++i)
                GameObject::Create("Child" + std::to_string(i), group_->transform());
            // A group without children goes through the same run, so having nothing to stage must
            // do no harm.
            GameObject::Create("Empty")->AddComponent<game::ProcedualAwakening>();
            group_->AddComponent<game::ProcedualAwakening>();
        });
        SceneManager::LoadSceneNow("Staged");
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (Transform* child : group_->transform()->children())
            out.push_back(child->gameObject()->activeSelf());
        return out;
    }
    GameObject* group_ = nullptr;
};

TEST_F(StagedGroup, ChildrenGoOffAtStartThenComeOnOneASecondFromTwoSeconds) {
    Frame();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    GameObject::Create("Late", group_->transform());  // added after the start: not staged
    // Child i comes on at 2 + i seconds. The checks at 1.9, 2.1, 3.1 and 4.1 seconds therefore see
    // none, one, two and three staged children on, while Late stays on throughout as the fourth
    // entry.
    Advance(1.9f);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, true}));
    Advance(0.2f);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false, true}));
    Advance(1.0f);
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false, true}));
    Advance(1.0f);
    EXPECT_EQ(States(), (std::vector<bool>{true, true, true, true}));
}

// --- rendering cost -----------------------------------------------------------------------------

TEST_F(Staging, LayerCullSetsTheDetailLayersAndLeavesTheRestToTheFarPlane) {
    Load("OpenWorld");
    Frame();
    const auto& distances = game::MGameController::Instance->Camera_Player->layerCullDistances();
    for (int layer = 0; layer < 32; ++layer) {
        // Zero leaves a layer to the far plane. All 32 layers are compared, so a distance set on a
        // layer not listed below fails too.
        float expected = 0;
        switch (layer) {
            case 20:
                expected = 120;
                break;
            case 21:
                expected = 200;
                break;
            case 26:
                expected = 400;
                break;
            case 27:
                expected = 200;
                break;
            case 28:
                expected = 120;
                break;
            case 29:
                expected = 120;
                break;
            default:
                break;
        }
        EXPECT_FLOAT_EQ(distances[static_cast<std::size_t>(layer)], expected) << layer;
    }
}

class FrameRate : public GameTest {
protected:
    FrameRate() {
        SceneManager::RegisterScene("Perf", [this] {
            auto* perf = GameObject::Create("Perf")->AddComponent<game::A_GameplayPerformance>();
            for (int i = 0; i < 2; ++i) {
                auto* camera = GameObject::Create("Camera" + std::to_string(i))->AddComponent<Camera>();
                cameras_.emplace_back(camera);
                perf->allCamera.emplace_back(camera);
            }
        });
        SceneManager::LoadSceneNow("Perf");
    }
    float Far() const {
        // Reports a failure if the two cameras differ, so the one returned value can stand for
        // both.
        EXPECT_EQ(cameras_[0]->farClipPlane(), cameras_[1]->farClipPlane());
        return cameras_[0]->farClipPlane();
    }
    // The second argument is the length of a frame: 20 fps means steps of 0.05 seconds.
    static void RunAt(float fps, float seconds) { Runtime::Advance(seconds, 1.0f / fps); }
    std::vector<Ref<Camera>> cameras_;
};

TEST_F(FrameRate, SlowDevicesGetShorterFarPlanesAtTenAndTwentySeconds) {
    // Nothing is cut before ten seconds: at 9.9 the far plane is still 1000, at 10.1 it is 250 and
    // at 20.1, still slow, it is 150.
    RunAt(23.9f, 9.9f);
    EXPECT_FLOAT_EQ(Far(), 1000);
    RunAt(23.9f, 0.2f);
    EXPECT_FLOAT_EQ(Far(), 250);
    EXPECT_NEAR(Object::FindObjectOfType<game::A_GameplayPerformance>()->avgFrameRate, 23.9f, 0.2f);
    RunAt(23.9f, 10.0f);
    EXPECT_FLOAT_EQ(Far(), 150);
}

TEST_F(FrameRate, FastOrRecoveringDevicesKeepTheirFarPlanes) {
    // 24.5 here against 23.9 above puts the limit between the two, and 25 seconds covers the
    // checks at both ten and twenty.
    RunAt(24.5f, 25.0f);
    EXPECT_FLOAT_EQ(Far(), 1000);
}

TEST_F(FrameRate, ADeviceThatRecoversKeepsTheFirstCut) {
    RunAt(20.0f, 10.1f);
    EXPECT_FLOAT_EQ(Far(), 250);
    // The check at 20 seconds now finds a fast device: the far plane is neither cut to 150 nor put
    // back to 1000.
    RunAt(60.0f, 10.0f);
    EXPECT_FLOAT_EQ(Far(), 250);
}

class LevelOfDetail : public GameTest {
protected:
    LevelOfDetail() {
        SceneManager::RegisterScene("Lods", [] {
            auto* root = GameObject::Create("Trees");
            // The children are created after this component and Tree's group still ends up in its
            // array, so the groups are gathered later than the component's own creation.
            root->AddComponent<game::EnableOrDisableLods>()->IsActive = false;
            GameObject::Create("Tree", root->transform())->AddComponent<kits::LODGroup>();
            auto* hidden = GameObject::Create("Hidden", root->transform());
            hidden->AddComponent<kits::LODGroup>();
            // Switched off while the scene is being built, so its group is passed over: it stays
            // enabled and is not in the array.
            hidden->SetActive(false);
            GameObject::Create("Prop")->AddComponent<game::Create_LOD_Group>();
        });
        SceneManager::LoadSceneNow("Lods");
        Frame();
    }
};

TEST_F(LevelOfDetail, CreatedGroupDrawsTheObjectDownToAQuarterOfTheScreenHeight) {
    GameObject* prop = GameObject::Find("Prop");
    auto* created = prop->GetComponent<kits::LODGroup>();
    ASSERT_NE(created, nullptr);
    ASSERT_EQ(created->lodCount(), 2);
    EXPECT_FLOAT_EQ(created->GetLODs()[0].screenRelativeTransitionHeight, 1.0f);
    EXPECT_FLOAT_EQ(created->GetLODs()[1].screenRelativeTransitionHeight, 0.25f);
    // Both levels draw the object itself; the second only lowers the height at which it
    // disappears.
    for (const auto& lod : created->GetLODs())
        EXPECT_EQ(lod.renderers.at(0).Get(), prop);
    EXPECT_TRUE(created->boundsCalculated());
    // The lower limit is inclusive: at 0.25 level 1 is still drawn, while 0.24 gives -1, which
    // stands for no level.
    EXPECT_EQ(created->LevelForScreenHeight(0.25f), 1);
    EXPECT_EQ(created->LevelForScreenHeight(0.24f), -1);
}

TEST_F(LevelOfDetail, SwitchSetsTheGroupsOfActiveDescendantsOnly) {
    auto* root = GameObject::Find("Trees");
    EXPECT_FALSE(GameObject::Find("Trees/Tree")->GetComponent<kits::LODGroup>()->enabled());
    EXPECT_TRUE(root->transform()->Find("Hidden")->gameObject()->GetComponent<kits::LODGroup>()->enabled());
    EXPECT_EQ(root->GetComponent<game::EnableOrDisableLods>()->arr.size(), 1u);
}

}  // namespace
