/*
 * Builds the main menu's character models and the screens that work with them: the carousel, the
 * gun screen and the close-up. Each function creates its objects, stores them in the fields of the
 * menu held in MenuBuild, and binds buttons to the menu or to the screen's own script.
 * BuildCharacterModels has to run first, because the three screens copy `menu->players` as they
 * are built. The screens start hidden and are switched by their buttons, whose handlers are bound
 * in the order they should run.
 */
#include <string>

#include "content/MainMenuPanels.h"
#include "content/SceneBuild.h"
#include "flow/A_MMainMenu.h"
#include "flow/CharactersEnableDisable.h"
#include "flow/CharactersEnableDisableReverse.h"
#include "flow/GunsSelection.h"
#include "flow/TestMono.h"
#include "flow/VehicleSelection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/kits/CircularScrollList.h"
#include "platform/ui/UI.h"

namespace content {

using engine::GameObject;

namespace {

/// Gun numbers 1 to 4 as the gun screen lists them.
constexpr int kGunCount = 4;
// A gun's position here is its zero-based index throughout: it orders the guns each character
// holds and is the number the gun screen's buttons pass on. The names also become parts of object
// names, such as "vevurMP5" and "MP5Button".
const char* const kGunNames[kGunCount] = {"MP5", "AssaultRifle", "SniperRifle", "Shotgun"};

/// A carousel character holding its guns (gun number k is child k - 1; the first is in hand).
GameObject* MakeCarouselCharacter(const std::string& name, GameObject* parent, bool shown,
                                  std::vector<engine::Ref<GameObject>>& guns) {
    auto* character = Make(name, parent, shown);
    character->AddComponent<kits::Animator>();
    // Only index 0 is created active. The guns are appended to the caller's list in the same order
    // as the children, so a list index and a child index mean the same gun as long as the list
    // came in empty.
    for (int k = 0; k < kGunCount; ++k)
        guns.emplace_back(Make(name + kGunNames[k], character, k == 0));
    return character;
}

}  // namespace

void BuildCharacterModels(MenuBuild& b) {
    auto* players = MakeRoot("players");
    b.menu->players = players;
    // One character is shown and the other hidden, which matches a carousel that opens on the
    // first character.
    b.menu->vevur = MakeCarouselCharacter("vevur", players, true, b.menu->vevurGuns);
    b.menu->spider = MakeCarouselCharacter("spider", players, false, b.menu->spiderGuns);

    // Starts out pointing at the first character's animator and guns, the one shown; the second
    // character's are kept in the menu's own fields.
    auto* guns = players->AddComponent<game::GunsSelection>();
    guns->myAnimator = b.menu->vevur->GetComponent<kits::Animator>();
    guns->Guns = b.menu->vevurGuns;
}

void BuildCharacterCarousel(MenuBuild& b) {
    auto* menu = b.menu;
    auto* carousel = Make("characterSelectionGroup", b.canvas, false);
    menu->characterSelectionGroup = carousel->AddComponent<engine::CanvasGroup>();
    // The models live under their own root, not under the carousel, so the carousel is given them
    // here instead of showing and hiding them as its children.
    carousel->AddComponent<game::CharactersEnableDisable>()->Players = menu->players;

    MakeButton("NextCharacter", carousel, menu, "playerswitch");
    MakeButton("PreviousCharacter", carousel, menu, "playerswitch");
    menu->SelectBtn = MakeButton("SelectBtn", carousel, menu, "playerSelectfun")->gameObject();
    menu->BuyBtn = MakeButton("BuyBtn", carousel, menu, "BuyCharacters")->gameObject();
    auto* price = Make("PriceChar", carousel)->AddComponent<engine::Text>();
    // Taken from the menu's own constant, so the label can't drift from the price held there.
    price->SetText(std::to_string(game::A_MMainMenu::kCharacterPrice));
    menu->PriceChar = price->gameObject();
    // A fresh carousel shows the first character, who is always owned.
    menu->BuyBtn->SetActive(false);
    menu->PriceChar->SetActive(false);

    const char* stats[] = {"Power", "Speed", "Health"};
    // Fractions of a full bar, in the order of `stats`. Each becomes the bar's horizontal scale,
    // so Power at 0.8 is drawn at 80 percent of its full width.
    const float firstCharacter[] = {0.8f, 0.35f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        auto* bar = Make(std::string(stats[i]) + "Bar", carousel)->AddComponent<engine::Image>();
        bar->transform()->SetLocalScale({firstCharacter[i], 1.0f, 1.0f});
        // Appended in the order Power, Speed, Health; code that uses `myslider` by index depends
        // on it.
        menu->myslider.emplace_back(bar);
    }

    auto* gunsButton = MakeButton("GunsButton", carousel, menu, "playeroff");
    BindShow(gunsButton, menu, carousel, false);
    // Shown after the carousel hides, so the character models stay up for the gun screen.
    Bind(gunsButton, menu, "SetActive", [menu = engine::Ref<game::A_MMainMenu>(menu)] {
        // Looked up at the click and not when the button is wired, because BuildGunScreen sets
        // this field and may run after the carousel is built.
        if (menu && menu->GunsSelectionPanel)
            menu->GunsSelectionPanel->SetActive(true);
    });
    MakeButton("EnableBigVevur", carousel, menu, "EnableBigVevur");
    MakeButton("EnableBigMegan", carousel, menu, "EnableBigMegan");
    auto* coins = MakeButton("CarouselCoinsButton", carousel, menu, "OnCoinsAddInStore");
    Bind(coins, menu, "OffPlayersInStore");

    auto* back = MakeButton("CarouselBackButton", carousel, menu, "BackButtonAudio");
    Bind(back, menu, "ShowInter");
    BindShow(back, menu, carousel, false);
    // Finds the main screen by name among the canvas's direct children at the moment of the click,
    // so it needn't exist yet when this is wired. Renaming "MainScreen" or nesting it deeper would
    // leave the player with no screen after going back.
    Bind(back, menu, "SetActive", [canvas = engine::Ref<GameObject>(b.canvas)] {
        if (!canvas)
            return;
        for (int i = 0; i < canvas->transform()->childCount(); ++i) {
            GameObject* child = canvas->transform()->GetChild(i)->gameObject();
            if (child->name() == "MainScreen")
                child->SetActive(true);
        }
    });

    // Both messages hang on the canvas and not on the carousel, so hiding the carousel doesn't
    // hide them.
    auto* success = Make("successMsg", b.canvas, false)->AddComponent<engine::Text>();
    success->SetText("Character unlocked!");
    menu->successMsg = success->gameObject();
    auto* notEnough = Make("notEnoughMsg", b.canvas, false)->AddComponent<engine::Text>();
    notEnough->SetText("Not enough coins");
    menu->notEnoughMsg = notEnough->gameObject();
}

void BuildGunScreen(MenuBuild& b) {
    auto* menu = b.menu;
    auto* panel = Make("GunsSelectionPanel", b.canvas, false);
    menu->GunsSelectionPanel = panel;
    panel->AddComponent<game::CharactersEnableDisable>()->Players = menu->players;

    auto* carouselObject = Make("GunCarousel", panel);
    auto* scroll = carouselObject->AddComponent<kits::CircularScrollList>();
    auto* mono = carouselObject->AddComponent<game::TestMono>();
    mono->scrollRect = scroll;
    // Five picture names, "GunPicture1" to "GunPicture5", counted from 1 while the gun indices
    // below count from 0.
    for (int k = 0; k < kGunCount + 1; ++k)
        mono->contentSpritePool.push_back(std::string("GunPicture") + std::to_string(k + 1));

    // The screen's own script wakes after its buttons are wired (the panel starts hidden).
    auto* screen = panel->AddComponent<game::VehicleSelection>();
    // The click handlers hold this Ref and test it before use, so a click after the screen is gone
    // does nothing.
    engine::Ref<game::VehicleSelection> ref = screen;
    // Fills four lists in step, so index n means the same gun in `highlighters`, `gunAnim`, `guns`
    // and `specs`. For n = 2, "SniperRifleButton" passes 2 to both handlers, and entry 2 of each
    // list belongs to the sniper rifle. All the objects made for these lists start hidden.
    for (int n = 0; n < kGunCount; ++n) {
        const std::string gun = kGunNames[n];
        auto* button = MakeButton(gun + "Button", panel);
        Bind(button, screen, "GunIndexSelect", [ref, n] {
            if (ref)
                ref->GunIndexSelect(n);
        });
        Bind(button, screen, "TurnOnHighlighter", [ref, n] {
            if (ref)
                ref->TurnOnHighlighter(n);
        });
        // A child of its button, so it stays with the button if that is moved.
        screen->highlighters.emplace_back(Make(gun + "Highlighter", button->gameObject(), false));
        auto* model = Make(gun + "Model", panel, false);
        screen->gunAnim.emplace_back(model->AddComponent<kits::Animator>());
        screen->guns.emplace_back(model);
        screen->specs.emplace_back(Make(gun + "Specs", panel, false));
    }
    for (int s = 0; s < 5; ++s)
        screen->locks.emplace_back(Make("Lock" + std::to_string(s), panel, false));

    screen->watchToUnock_Counter = Make("watchToUnock_Counter", panel)->AddComponent<engine::Text>();
    screen->watchBtn = MakeButton("watchBtn", panel, screen, "WatchToUnlock_Reward")->gameObject();
    // Back to the carousel, whose own buttons know whether the character shown is owned.
    screen->SelectBtn = MakeButton("SelectBtn", panel, menu, "BackFromGuns")->gameObject();
    auto* success = Make("PurchaseSuccessMsg", panel, false)->AddComponent<engine::Text>();
    success->SetText("Gun unlocked!");
    screen->PurchaseSuccessMsg = success->gameObject();
    screen->DontEnoughMsg = Make("DontEnoughMsg", panel, false);
    MakeButton("BackFromGuns", panel, menu, "BackFromGuns");
}

void BuildCloseUpScreen(MenuBuild& b) {
    auto* menu = b.menu;
    // Also kept in the menu for BuildModePanel, which copies it into the mode script; build this
    // screen before that panel.
    auto* screen = Make("bigCharacterSelection", b.canvas, false);
    menu->bigCharacterSelection = screen;
    menu->bigCharacterPanel = screen->AddComponent<engine::CanvasGroup>();
    menu->bigCharacterPanel->SetAlpha(0.0f);  // fades in when a close-up opens
    screen->AddComponent<game::CharactersEnableDisableReverse>()->Players = menu->players;
    menu->vevurCharacter = Make("vevurCharacter", screen, false);
    menu->meganCharacter = Make("meganCharacter", screen, false);
    MakeButton("SelectVevur", screen, menu, "SelectVevur");
    // The second character is chosen on the carousel, where her price is checked.
    MakeButton("SelectMegan", screen, menu, "SelectMegan");
    // The handlers run in turn: the sound, hiding this screen, then bringing back the carousel and
    // the models.
    auto* back = MakeButton("CloseUpBackButton", screen, menu, "BackButtonAudio");
    BindShow(back, menu, screen, false);
    Bind(back, menu, "EnableCharacterSelection");
    Bind(back, menu, "playeron");
}

}  // namespace content
