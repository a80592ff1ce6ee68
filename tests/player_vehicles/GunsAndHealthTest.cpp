/*
 * Switches the player's guns and reads the result from the gun in his hand and from the HUD icon,
 * then covers the sniper scope, the camera's return and the health reset. A switch takes two
 * steps: the shared Equip::m_ItemSetIndex is written, then ChangeGunStatic() applies it. The tests
 * let 0.6 s pass before looking, because the gun does not change within the call.
 */
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/Gun.h"
#include "platform/kits/Health.h"
#include "platform/ui/Image.h"
#include "player_vehicles/Equip.h"
#include "player_vehicles/GunSelectionInCheats.h"
#include "player_vehicles/MSniperRifle.h"
#include "player_vehicles/WeaponChangeController.h"
#include "tests/player_vehicles/OnFootWorld.h"

// The player's guns, their HUD icon and the sniper rifle; the health flags the game adds.

namespace {

using engine::Ref;
using game::Equip;

class Guns : public OnFootWorld {
protected:
    engine::Image& icon() { return *game::WeaponChangeController::Instance->img; }
    kits::Gun* inHand() { return player()->GetComponentInChildren<kits::Gun>(); }
};

TEST_F(Guns, TheChosenGunIsInHandShortlyAfterTheStartAndTheCheatMenuSwitchesIt) {
    ASSERT_NE(inHand(), nullptr);
    EXPECT_EQ(inHand()->itemSetIndex, 0);
    EXPECT_EQ(icon().sprite(), "WeaponMP5");

    Equip::m_ItemSetIndex = 2;
    Equip::ChangeGunStatic();
    Advance(0.6f);
    ASSERT_NE(inHand(), nullptr);
    EXPECT_EQ(inHand()->gameObject()->name(), "SniperRifle");
    EXPECT_EQ(icon().sprite(), "WeaponSniperRifle");

    Equip::m_ItemSetIndex = 3;
    Equip::ChangeGunStatic();
    Advance(0.6f);
    EXPECT_EQ(inHand(), nullptr) << "item set 3 holds nothing";
    EXPECT_FALSE(icon().gameObject()->activeSelf());
}

TEST_F(Guns, TheCheatMenusGunButtonEquipsAndClosesAndItsVideoReequipsTheCurrentGun) {
    auto* panel = engine::GameObject::Create("CheatPanel");
    auto* list = engine::GameObject::Create("GunList", panel->transform());
    auto* cheats = list->AddComponent<game::GunSelectionInCheats>();
    cheats->CheatPanel = panel;
    // The line is logged as the component is added, before a frame has run and before a gun is
    // picked.
    EXPECT_TRUE(log.Contains("Default Gun: 0"));
    cheats->GunIndexSelect(4);
    Advance(0.6f);
    EXPECT_EQ(Equip::m_ItemSetIndex, 4);
    EXPECT_EQ(inHand()->gameObject()->name(), "Pistol");
    EXPECT_FALSE(panel->activeSelf());

    // Put away by hand, the video brings the current gun back out.
    Named("Pistol")->SetActive(false);
    ASSERT_EQ(inHand(), nullptr);
    max->rewardedReady = true;
    // The panel was closed by the pick above, so the reward has to work while the menu's own
    // object is hidden.
    cheats->WatchToUnlock_Reward();
    Frame();
    ads->InvokeReward();
    Advance(0.6f);
    ASSERT_NE(inHand(), nullptr);
    EXPECT_EQ(inHand()->gameObject()->name(), "Pistol");
}

TEST_F(Guns, TheWeaponIconShowsSetsZeroToTwoAndFourHidesThreeAndIgnoresTheRest) {
    struct Case {
        int index;
        bool shown;
        const char* sprite;
    };
    auto* hud = game::WeaponChangeController::Instance.Get();
    hud->ChangeWeapon(1);
    // The order of the rows matters, since an ignored index shows only as the previous row's
    // state. -1 keeps the rifle set by ChangeWeapon(1), 3 hides the icon but leaves its sprite, 5
    // changes neither, and 4 must show the icon again.
    for (const Case& c : {Case{-1, true, "WeaponAssaultRifle"}, Case{0, true, "WeaponMP5"},
                          Case{2, true, "WeaponSniperRifle"}, Case{3, false, "WeaponSniperRifle"},
                          Case{5, false, "WeaponSniperRifle"}, Case{4, true, "WeaponPistol"},
                          Case{1, true, "WeaponAssaultRifle"}}) {
        hud->ChangeWeapon(c.index);
        EXPECT_EQ(icon().gameObject()->activeSelf(), c.shown) << c.index;
        EXPECT_EQ(icon().sprite(), c.sprite) << c.index;
    }
}

TEST_F(Guns, TheSniperRifleHidesOnlyBelowAFieldOfViewOf25) {
    Equip::m_ItemSetIndex = 2;
    Equip::ChangeGunStatic();
    Advance(0.6f);
    auto* rifle = Named("SniperRifle")->GetComponent<game::MSniperRifle>();
    ASSERT_TRUE(rifle->cameraController && rifle->cam);
    EXPECT_TRUE(rifle->cameraController->isSniperActive);
    EXPECT_TRUE(log.Contains("Sniper Active"));
    auto* mesh = Named("sniperRenderer")->GetComponent<engine::SkinnedMeshRenderer>();
    // 25 appears twice because the result there depends on what came before. The mesh is shown at
    // 25 at first, 24 hides it, the second 25 leaves it hidden, and only 26 brings it back.
    for (auto [fov, shown] : {std::pair{25.0f, true}, {24.0f, false}, {25.0f, false}, {26.0f, true}}) {
        rifle->cam->SetFieldOfView(fov);
        Frame();
        EXPECT_EQ(mesh->enabled(), shown) << fov;
    }
    Equip::m_ItemSetIndex = 0;
    Equip::ChangeGunStatic();
    Advance(0.6f);
    // The flag sits on the camera controller, which outlives the switch, so putting the rifle away
    // has to clear it.
    EXPECT_FALSE(rifle->cameraController->isSniperActive);
}

TEST_F(Guns, ThePlayerCameraSnapsBehindHim18SecondsAfterItComesBackOnce) {
    gc->playerCamera->SetActive(false);
    Advance(1.0f);
    gc->playerCamera->SetActive(true);
    // Clearing the log here makes the count cover this return of the camera alone. The line is
    // absent at 1.7 s, there once at 1.9 s, and still there once at 4.9 s.
    log.Clear();
    Advance(1.7f);
    EXPECT_FALSE(log.Contains("player name-----Vevur(Clone)"));
    Advance(0.2f);
    EXPECT_EQ(log.Count("player name-----Vevur(Clone)"), 1);
    Advance(3.0f);
    EXPECT_EQ(log.Count("player name-----Vevur(Clone)"), 1);
}

TEST_F(Guns, RespawnRestoresThePlayersHealth) {
    auto* health = player()->GetComponent<kits::Health>();
    health->Damage(60.0f);
    // Proves that the damage landed, so the 100 read after Respawn() is a restored value and not
    // an untouched one.
    ASSERT_LT(health->HealthValue(), 100.0f);
    gc->Respawn();
    EXPECT_EQ(health->HealthValue(), 100.0f);
}

}  // namespace
