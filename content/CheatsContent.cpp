/*
 * Builds the cheat menu under the HUD and connects its buttons to the cheat system.
 * BuildOpenWorldCheats first gives MyCheatsSystem the pooled vehicles and the jetpack template,
 * then builds a dialog with two wheels that take turns being visible, and last adds the button
 * that opens it. RegisterCheatsContent has to run earlier, because the jetpack is loaded by its
 * registered name. The click handlers keep Refs to their targets and test them first, so a click
 * whose target is gone does nothing.
 */
#include "content/CheatsContent.h"

#include <functional>
#include <string>
#include <vector>

#include "content/PlayerVehicleContent.h"
#include "content/SceneBuild.h"
#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player_vehicles/GunSelectionInCheats.h"
#include "player_vehicles/MyCheatsSystem.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Ref;
using game::MyCheatsSystem;

constexpr const char* kJetPack = "CheatJetPack";

/// A button named `name` whose click runs `call`, shown as bound to `operation` of `target`.
void Bind(const std::string& name, GameObject* parent, engine::MonoBehaviour* target,
          const std::string& operation, std::function<void()> call) {
    Make(name, parent)
        ->AddComponent<engine::Button>()
        ->onClick()
        .AddPersistentListener(target, operation, std::move(call));
}

/// A panel that covers the screen, so what lies under it is out of reach.
GameObject* Cover(const std::string& name, GameObject* parent, bool active) {
    GameObject* panel = Make(name, parent, active);
    auto* rect = engine::RectTransform::Of(panel);
    // Anchors on opposite corners of the parent with a size delta of zero stretch the panel to the
    // parent's size: under a 1920 x 1080 parent it is 1920 x 1080.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<engine::Image>()->SetSprite("DialogBackground");
    return panel;
}

/// The pooled vehicles of those names that the scene holds.
std::vector<Ref<GameObject>> Vehicles(engine::Transform* pool, std::initializer_list<const char*> names) {
    // Names the pool does not hold are skipped, so the list can be shorter than the names and an
    // index into it does not identify a name. If only "BattleCar" exists, {"Tank", "BattleCar"}
    // gives one entry, at index 0. A null pool gives an empty list.
    std::vector<Ref<GameObject>> found;
    for (const char* name : names) {
        if (engine::Transform* t = pool ? pool->Find(name) : nullptr)
            found.emplace_back(t->gameObject());
    }
    return found;
}

void BuildRewardWheel(MyCheatsSystem& cheats, GameObject* wheel) {
    Make("CheatsTitle", wheel)->AddComponent<engine::Text>()->SetText("Cheats: watch a video for a reward");
    Ref<MyCheatsSystem> ref = &cheats;
    // Indexed by the enumerator's own value, so the names must stand in the order of the
    // enumerators from Car to Guns, and a new enumerator in that range needs a name here.
    const char* buttons[] = {"CheatCarBtn",    "CheatBikeBtn", "CheatJetPackBtn", "CheatHeliBtn",
                             "CheatPowersBtn", "CheatTankBtn", "CheatGunsBtn"};
    for (int num = MyCheatsSystem::Car; num <= MyCheatsSystem::Guns; ++num) {
        // The number is captured by value, so each button keeps its own; a reference would outlive
        // the loop variable.
        Bind(buttons[num], wheel, &cheats, "watchad", [ref, num] {
            if (ref)
                ref->watchad(num);
        });
    }
    Bind("CheatCloseBtn", wheel, &cheats, "CloseCheatDialog", [ref] {
        if (ref)
            ref->CloseCheatDialog();
    });
}

void BuildGunWheel(MyCheatsSystem& cheats, GameObject* wheel, GameObject* dialog) {
    auto* guns = wheel->AddComponent<game::GunSelectionInCheats>();
    guns->CheatPanel = dialog;
    Ref<game::GunSelectionInCheats> ref = guns;
    // The item sets that hold a gun.
    for (int set : {0, 1, 2, 4}) {
        // The same number forms the button's name and the argument: set 4 becomes "CheatGun4" and
        // calls GunIndexSelect(4). There is no "CheatGun3".
        Bind("CheatGun" + std::to_string(set), wheel, guns, "GunIndexSelect", [ref, set] {
            if (ref)
                ref->GunIndexSelect(set);
        });
    }
    Bind("CheatGunVideoBtn", wheel, guns, "WatchToUnlock_Reward", [ref] {
        if (ref)
            ref->WatchToUnlock_Reward();
    });
    Ref<MyCheatsSystem> system = &cheats;
    Bind("CheatGunsBackBtn", wheel, &cheats, "SetActive", [system] {
        // Both wheels are tested before either is switched, so the dialog is not left with the gun
        // wheel hidden and nothing in its place.
        if (system && system->CheatsWheel && system->GunsWheel) {
            system->GunsWheel->SetActive(false);
            system->CheatsWheel->SetActive(true);
        }
    });
}

}  // namespace

void RegisterCheatsContent() {
    engine::Resources::Register(kJetPack, [](GameObject& root) { BuildFlyer(root, FlyerKind::JetPack); });
}

void BuildOpenWorldCheats(game::MGameController& gc) {
    // The HUD is reached through the on-foot controls, so without them nothing is built. When they
    // exist they must have a parent, which is not tested.
    if (!gc.playerControls)
        return;
    GameObject* hud = gc.playerControls->transform()->parent()->gameObject();
    auto* cheats = Make("MyCheatsSystem", hud)->AddComponent<MyCheatsSystem>();
    // Vehicles are found by name among what the pools hold now, so the names must match those
    // given when the pools were filled. Cars, bikes and tanks share one pool; the flying ones have
    // their own.
    cheats->cars = Vehicles(gc.playerCarPool, {"SportsCar"});
    cheats->bikes = Vehicles(gc.playerCarPool, {"Motorbike", "Motorbike (2)"});
    cheats->heli = Vehicles(gc.heliPool, {"Helicopter", "AirBalloon"});
    cheats->tanks = Vehicles(gc.playerCarPool, {"Tank", "BattleCar"});
    cheats->jetPack = engine::Resources::Load(kJetPack);

    // The dialog starts hidden, with the reward wheel on and the gun wheel off inside it.
    GameObject* dialog = Cover("cheatdialouge", hud, false);
    cheats->cheatdialouge = dialog;
    cheats->CheatsWheel = Make("CheatsWheel", dialog);
    cheats->GunsWheel = Make("GunsWheel", dialog, false);
    BuildRewardWheel(*cheats, cheats->CheatsWheel);
    BuildGunWheel(*cheats, cheats->GunsWheel, dialog);

    // Opens on the reward wheel, whichever wheel it was closed on; only on foot, since a car
    // called to the player's side could be the one he sits in.
    Ref<MyCheatsSystem> ref = cheats;
    Ref<game::MGameController> hub = &gc;
    Bind("CheatsBtn", gc.playerControls, cheats, "SetActive", [ref, hub] {
        // A missing game controller does not block the dialog; only a controller that reports the
        // player as hidden does.
        if (!ref || !ref->cheatdialouge || (hub && hub->isPlayerHidden()))
            return;
        ref->cheatdialouge->SetActive(true);
        if (ref->GunsWheel)
            ref->GunsWheel->SetActive(false);
        if (ref->CheatsWheel)
            ref->CheatsWheel->SetActive(true);
    });
}

}  // namespace content
