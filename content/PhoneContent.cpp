/*
 * Builds the in-game phone and the interval offer panel out of bare scene objects, and registers
 * the vehicle templates that the phone's product list loads by name. BuildOpenWorldPhone puts a
 * MobileController on the phone panel and passes it to the builders below, which create screens
 * and store them in its fields. Creation order matters twice over: later screens cover earlier
 * ones, and an icon or prompt button needs its screen to exist before it is bound. Clicks reach
 * the controller through listeners that carry an operation name and, where an argument is needed,
 * a closure that makes the call.
 */
#include "content/PhoneContent.h"

#include <functional>
#include <string>
#include <utility>

#include "content/PlayerVehicleContent.h"
#include "content/SceneBuild.h"
#include "content/VehicleContent.h"
#include "flow/A_MPooler.h"
#include "flow/IntervalPanel.h"
#include "flow/MGameController.h"
#include "flow/MobileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;
using game::MobileController;

// Joins without padding or separator, so ("PhoneCar", 7) gives "PhoneCar7". RegisterPhoneTemplates
// and FillProducts both form their template names here; a prefix changed in one must be changed in
// the other, or the load asks for a name that nothing registered.
std::string Numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

/// A delivered copy is the player's to keep: it does not join the spawners' pools when it is put away.
void Unpooled(GameObject& root) {
    // Switches the component off and leaves it in place. It has to run after the vehicle builder,
    // because BuildBike and BuildFlyer add the pooler as one of their last steps; called earlier
    // it would find nothing to disable.
    if (auto* pooler = root.GetComponent<game::A_MPooler>())
        pooler->SetEnabled(false);
}

engine::Text* MakeText(const std::string& name, GameObject* parent, const std::string& content) {
    auto* text = Make(name, parent)->AddComponent<engine::Text>();
    text->SetText(content);
    return text;
}

/// A button named `name` bound to `operation` of `target`; `call` runs in its place when given
/// (an operation with an editor-set argument, or a scene binding such as SetActive).
engine::Button* MakeButton(const std::string& name, GameObject* parent, engine::MonoBehaviour* target,
                           const std::string& operation, std::function<void()> call = nullptr) {
    // The button is returned so that a caller can store it in a controller field or chain a second
    // listener, as the "Yes" button of the video prompt does.
    auto* button = Make(name, parent)->AddComponent<engine::Button>();
    // An empty std::function tests false, so leaving `call` out selects the overload that binds by
    // name alone. With a `call`, the name is still passed along beside it.
    if (call)
        button->onClick().AddPersistentListener(target, operation, std::move(call));
    else
        button->onClick().AddPersistentListener(target, operation);
    return button;
}

/// A screen of the phone that covers what lies beneath it, hidden until something opens it.
GameObject* MakeScreen(const std::string& name, GameObject* parent, bool active = false) {
    auto* screen = Make(name, parent, active);
    // Anchors on opposite corners of the parent plus a zero size delta make the screen exactly as
    // large as its parent, whatever the resolution.
    auto* rect = engine::RectTransform::Of(screen);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    screen->AddComponent<engine::Image>()->SetSprite("PhoneScreen");
    return screen;
}

/// A binding that shows or hides `object`, as the editor binds GameObject.SetActive.
std::function<void()> Shows(GameObject* object, bool value) {
    // The closure holds its own reference and tests it at click time, not at binding time. A null
    // `object` is therefore accepted here and yields a button that does nothing.
    engine::Ref<GameObject> ref = object;
    return [ref, value] {
        if (ref)
            ref->SetActive(value);
    };
}

/// An app icon of the home screen: opens its window and names it in the title.
void MakeApp(const std::string& name, const std::string& title, GameObject* home, GameObject* window,
             MobileController* phone) {
    // Two listeners go on one button, the window first and the title second. Both closures own
    // copies of what they use, since they outlive this function's parameters.
    auto* button = Make(name, home)->AddComponent<engine::Button>();
    button->onClick().AddPersistentListener(phone, "SetActive", Shows(window, true));
    engine::Ref<MobileController> ref = phone;
    button->onClick().AddPersistentListener(phone, "AppClicked", [ref, title] {
        if (ref)
            ref->AppClicked(title);
    });
}

/// A catalogue window: one button per vehicle (`prefix` 0, 1, ...) selecting it through `select`,
/// the selected vehicle's picture, the order button and the back button.
GameObject* MakeCatalogue(const std::string& name, GameObject* phoneObject, MobileController* phone,
                          int items, const std::string& prefix, void (MobileController::*select)(int),
                          engine::Ref<engine::Image>& picture, engine::Ref<engine::Button>& order,
                          const std::string& orderName) {
    // `picture` and `order` are output parameters: they refer to fields of the controller, so each
    // window fills its own pair and the caller has nothing left to assign but the window.
    GameObject* window = MakeScreen(name, phoneObject);
    engine::Ref<MobileController> ref = phone;
    for (int i = 0; i < items; ++i) {
        // Buttons count from 0 while templates count from 1: 23 cars give CarBtn0 to CarBtn22 here
        // and PhoneCar1 to PhoneCar23 in the product list. The index is captured by value,
        // otherwise the closures would refer to a loop variable that is gone.
        MakeButton(Numbered(prefix.c_str(), i), window, phone, "Select", [ref, select, i] {
            if (MobileController* p = ref)
                (p->*select)(i);
        });
    }
    picture = Make(name + "Picture", window)->AddComponent<engine::Image>();
    // The order buttons of all the windows share this operation and pass no argument, so the
    // button itself does not say which vehicle is wanted; that has to come from the selection made
    // before.
    order = MakeButton(orderName, window, phone, "CallSingleCarOrBike");
    MakeButton(name + "BackBtn", window, phone, "DisableAllScreen");
    return window;
}

void BuildDialPad(MobileController& phone, GameObject* phoneObject) {
    GameObject* window = MakeScreen("callsWindows", phoneObject);
    phone.callsWindows = window;
    phone.inputField = Make("inputField", window)->AddComponent<engine::InputField>();
    // The codes listed in FillProducts are at most five characters long, so a limit of 12 leaves
    // room for them.
    phone.inputField->SetCharacterLimit(12);
    phone.numText = MakeText("numText", window, "");
    engine::Ref<MobileController> ref = &phone;
    // The outer lambda captures by reference because it is used up within this function. The
    // listener inside it lives on with the button, so it copies the controller reference and the
    // key's text.
    auto key = [&](const std::string& name, const std::string& text) {
        MakeButton(name, window, &phone, "DialPadClicked", [ref, text] {
            if (ref)
                ref->DialPadClicked(text);
        });
    };
    // Names and texts run together: Dial0 types "0", and so on up to Dial9. Star and hash follow
    // separately because their names cannot be formed from a digit.
    for (int digit = 0; digit <= 9; ++digit)
        key(Numbered("Dial", digit), std::to_string(digit));
    key("DialStar", "*");
    key("DialHash", "#");
    MakeButton("ClearNumberBtn", window, &phone, "ClearNumber");
    MakeButton("ClearAllNumberBtn", window, &phone, "ClearAllNumber");
    phone.makeCallBtn = MakeButton("makeCallBtn", window, &phone, "MakeCall");
    MakeButton("callsWindowsBackBtn", window, &phone, "DisableAllScreen");
}

void BuildHomeScreen(MobileController& phone, GameObject* phoneObject) {
    // The one screen created active, so the phone opens on its icons.
    GameObject* home = MakeScreen("mainScreen", phoneObject, true);
    phone.mainScreen = home;
    // The windows come after the home screen, so an open one covers its icons.
    phone.carWindows =
        MakeCatalogue("carWindows", phoneObject, &phone, MobileController::kCars, "CarBtn",
                      &MobileController::CarClicked, phone.carSprite, phone.getCarBtn, "getCarBtn");
    // Mind the field names: `bikeWindows`, `bikeSprite` and `getBikeBtn` belong to the
    // helicopters, while the motorbikes use `bikeWindow1`, `bike2Sprite` and `getBike2Btn`.
    phone.bikeWindows =
        MakeCatalogue("bikeWindows", phoneObject, &phone, MobileController::kHelicopters, "HeliBtn",
                      &MobileController::BikeClicked, phone.bikeSprite, phone.getBikeBtn, "getBikeBtn");
    phone.bikeWindow1 =
        MakeCatalogue("bikeWindow1", phoneObject, &phone, MobileController::kMotorbikes, "BikeBtn",
                      &MobileController::BikeClicked2, phone.bike2Sprite, phone.getBike2Btn, "getBike2Btn");
    // A catalogue of one: the loop runs once and makes TankBtn0, which calls TankClicked(0).
    phone.TankWindow =
        MakeCatalogue("TankWindow", phoneObject, &phone, 1, "TankBtn", &MobileController::TankClicked,
                      phone.tankSprite, phone.getTankBtn, "getTankBtn");
    // Put together by hand because `jetPackClicked` is bound by name without an index, whereas
    // MakeCatalogue needs a selector that takes one. The names of the picture and the back button
    // still follow the catalogue's pattern.
    phone.JetPackWindow = MakeScreen("JetPackWindow", phoneObject);
    MakeButton("JetPackBtn", phone.JetPackWindow, &phone, "jetPackClicked");
    phone.JetPackSprite = Make("JetPackWindowPicture", phone.JetPackWindow)->AddComponent<engine::Image>();
    phone.getjetpackbtn = MakeButton("getjetpackbtn", phone.JetPackWindow, &phone, "CallSingleCarOrBike");
    MakeButton("JetPackWindowBackBtn", phone.JetPackWindow, &phone, "DisableAllScreen");
    BuildDialPad(phone, phoneObject);

    // The icons wait until all the windows exist. MakeApp takes the window's value at this moment,
    // so an icon made before its window would hold null and open nothing.
    MakeApp("CarsApp", "Cars", home, phone.carWindows, &phone);
    MakeApp("HelicoptersApp", "Helicopters", home, phone.bikeWindows, &phone);
    MakeApp("BikesApp", "Bikes", home, phone.bikeWindow1, &phone);
    MakeApp("TankApp", "Tank", home, phone.TankWindow, &phone);
    MakeApp("JetPackApp", "Jetpack", home, phone.JetPackWindow, &phone);
    MakeApp("CallsApp", "Calls", home, phone.callsWindows, &phone);

    // The free car for a video, behind its prompt.
    GameObject* prompt = MakeScreen("wannaWatch", phoneObject);
    phone.wannaWatch = prompt;
    MakeText("wannaWatchText", prompt, "Watch a video to get a free car?");
    // Accepting has two listeners, the spawn first and then the one that hides the prompt; the
    // "No" button has just the second.
    MakeButton("WannaWatchYesBtn", prompt, &phone, "SpwanRandomCarOnVideo")
        ->onClick()
        .AddPersistentListener(&phone, "SetActive", Shows(prompt, false));
    MakeButton("WannaWatchNoBtn", prompt, &phone, "SetActive", Shows(prompt, false));
    phone.callBtn = MakeButton("callBtn", home, &phone, "SetActive", Shows(prompt, true));

    // Each also puts the phone away: the ride's entrance, or the horse called, then sees the player.
    for (auto [name, operation] : {std::pair{"RollerCoasterBtn", "TransformPlayerForRCoaster"},
                                   std::pair{"FerresWheelBtn", "TransformPlayerForFerresWheel"},
                                   std::pair{"TrainBtn", "TransformPlayerForTrain"},
                                   std::pair{"PegasusBtn", "OnClickPegasusInMobile"}})
        MakeButton(name, home, &phone, operation)
            ->onClick()
            .AddPersistentListener(&phone, "SetActive", Shows(phoneObject, false));
}

// Runs after BuildHomeScreen so that these messages come later among the panel's children and
// cover whichever app is open. Only `sorry` and `ChangePostion` get a button to dismiss them.
void BuildMessageScreens(MobileController& phone, GameObject* phoneObject) {
    phone.processingScreen = MakeScreen("processingScreen", phoneObject);
    phone.processingText = MakeText("processingText", phone.processingScreen, "Processing");
    phone.errorScreen = MakeScreen("errorScreen", phoneObject);
    MakeText("errorText", phone.errorScreen, "Wrong number");
    phone.congratScreen = MakeScreen("congratScreen", phoneObject);
    MakeText("congratText", phone.congratScreen, "Congratulations! Your delivery is on its way");
    phone.sorry = MakeScreen("sorry", phoneObject);
    MakeText("sorryText", phone.sorry, "Sorry, this is not available yet");
    MakeButton("SorryOkBtn", phone.sorry, &phone, "DisableSorry");
    GameObject* change = MakeScreen("ChangePostion", phoneObject);
    phone.ChangePostion = change;
    MakeText("ChangePostionText", change, "No room for a delivery here: move to an open spot");
    MakeButton("ChangePostionOkBtn", change, &phone, "SetActive", Shows(change, false));
}

// Fills one flat list in a fixed order. With the counts in the header, cars take indices 0 to 22,
// helicopters 23 to 27, motorbikes 28 to 34, the tank 35 and the jetpack 36. The render names are
// kept in a list per kind, so "HeliRender1" is entry 0 of `bikeRenders` although its product is
// number 23.
void FillProducts(MobileController& phone, game::MGameController& gc) {
    using engine::Resources;
    for (int i = 1; i <= MobileController::kCars; ++i) {
        phone.products.push_back({Resources::Load(Numbered("PhoneCar", i)), {}});
        phone.carsRenders.push_back(Numbered("CarRender", i));
    }
    for (int i = 1; i <= MobileController::kHelicopters; ++i) {
        phone.products.push_back({Resources::Load(Numbered("PhoneHeli", i)), {}});
        phone.bikeRenders.push_back(Numbered("HeliRender", i));
    }
    for (int i = 1; i <= MobileController::kMotorbikes; ++i) {
        phone.products.push_back({Resources::Load(Numbered("PhoneBike", i)), {}});
        phone.BikeRenders2.push_back(Numbered("BikeRender", i));
    }
    // The tank is no template but the object already standing in the player's car pool, so its
    // entry carries an object in place of a prefab. If the pool or the tank is absent, an empty
    // entry is still pushed, which keeps the jetpack at index 36.
    engine::Transform* tank = gc.playerCarPool ? gc.playerCarPool->Find("Tank") : nullptr;
    phone.products.push_back({{}, tank ? tank->gameObject() : nullptr});
    phone.Tank = {"TankRender"};
    phone.products.push_back({Resources::Load("PhoneJetPack"), {}});
    phone.JetPack = {"JetPackRender"};
    // 37 codes for 37 products. The bound is written apart from the array, so adding or removing a
    // code means changing both; a bound above the array's length would read past its end.
    for (int i = 0; i < 37; ++i) {
        static constexpr const char* kCodes[] = {
            "747#",  "703#",  "780#",  "802#",  "846#",  "901#",  "813#",  "714#",  "879#",  "5142#",
            "5475#", "5819#", "5586#", "5708#", "5697#", "5920#", "6142#", "6253#", "5031#", "6364#",
            "6031#", "5364#", "5253#", "*613#", "*624#", "*635#", "*646#", "890#",  "791#",  "835#",
            "758#",  "769#",  "725#",  "736#",  "824#",  "868#",  "857#"};
        phone.cheatCodes.emplace_back(kCodes[i]);
    }
}

// Expects `gc.IntervalPanel` to be set, which the caller checks, and a finished phone, whose
// address the offer keeps.
void BuildIntervalPanel(game::MGameController& gc, MobileController& phone) {
    GameObject* panel = gc.IntervalPanel;
    auto* rect = engine::RectTransform::Of(panel);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<engine::Image>()->SetSprite("DialogBackground");
    auto* offer = panel->AddComponent<game::IntervalPanel>();
    offer->miniMap = gc.NewMinimap;
    offer->inGameMobile = &phone;
    MakeText("IntervalPanelTitle", panel, "Special offer");
    const char* kinds[] = {"Car", "Heli", "Bike"};
    // The index ties the offer's arrays together: 0 is the car, 1 the helicopter, 2 the motorbike,
    // for the button, the picture and both icons alike.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string kind = kinds[i];
        auto* button = Make(kind + "RewardBtn", panel)->AddComponent<engine::Button>();
        offer->RewardButtons[i] = button;
        offer->RewardImages[i] =
            Make(kind + "RewardImage", button->gameObject())->AddComponent<engine::Image>();
        GameObject* video = Make(kind + "VideoIcon", button->gameObject());
        video->AddComponent<engine::Image>()->SetSprite("VideoIcon");
        offer->VideoIcons[i] = video;
        GameObject* price = Make(kind + "PriceIcon", button->gameObject());
        // The label is made from the controller's constant, so a changed price shows here without
        // a second edit.
        MakeText(kind + "PriceText", price, std::to_string(MobileController::kIntervalPrice));
        offer->PriceIcons[i] = price;
    }
    MakeButton("IntervalCloseBtn", panel, offer, "ClosePanel");
}

}  // namespace

// Stores a builder under each name; the builder receives an empty root and turns it into the
// vehicle.
void RegisterPhoneTemplates() {
    using engine::Resources;
    for (int i = 1; i <= MobileController::kCars; ++i) {
        // Two designs of car the game has, the plain one and the one with the boost, in turn.
        const bool boost = i % 2 == 0;
        // Even numbers get the boost: PhoneCar1 is plain, PhoneCar2 boosted, PhoneCar23 plain
        // again. The flag is captured by value because the builder runs after the loop has moved
        // on.
        Resources::Register(Numbered("PhoneCar", i), [boost](GameObject& root) {
            BuildCar(root, {.kind = CarKind::Player, .rvCar = true, .boost = boost});
        });
    }
    for (int i = 1; i <= MobileController::kHelicopters; ++i) {
        Resources::Register(Numbered("PhoneHeli", i), [](GameObject& root) {
            BuildFlyer(root, FlyerKind::Helicopter);
            Unpooled(root);
        });
    }
    for (int i = 1; i <= MobileController::kMotorbikes; ++i) {
        Resources::Register(Numbered("PhoneBike", i), [](GameObject& root) {
            BuildBike(root);
            Unpooled(root);
        });
    }
    // Needs no Unpooled call, since BuildFlyer itself disables the pooler of a jetpack.
    Resources::Register("PhoneJetPack", [](GameObject& root) { BuildFlyer(root, FlyerKind::JetPack); });
}

void BuildOpenWorldPhone(game::MGameController& gc) {
    // Without the panel or the player's controls nothing is built at all, the interval panel and
    // the coin toast included.
    GameObject* phoneObject = gc.MobilePanel;
    if (!phoneObject || !gc.playerControls)
        return;
    auto* rect = engine::RectTransform::Of(phoneObject);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    phoneObject->AddComponent<engine::Image>()->SetSprite("PhoneFrame");
    auto* phone = phoneObject->AddComponent<MobileController>();
    phone->miniMap = gc.NewMinimap;
    phone->mapCanvas = gc.mapCanvas;
    phone->IntervalPanel = gc.IntervalPanel;
    BuildHomeScreen(*phone, phoneObject);
    BuildMessageScreens(*phone, phoneObject);
    // The phone's frame, over whatever screen is open: the clock, the title and the close button.
    phone->timerText = MakeText("timerText", phoneObject, "");
    phone->openedWindowsText = MakeText("openedWindowsText", phoneObject, "");
    MakeButton("MobileCloseBtn", phoneObject, phone, "SetActive", Shows(phoneObject, false));
    FillProducts(*phone, gc);

    // The teleports turn nothing off: nothing would bring the phone's own button back.
    MakeButton("MobileBtn", gc.playerControls, phone, "SetActive", Shows(phoneObject, true));

    if (gc.IntervalPanel)
        BuildIntervalPanel(gc, *phone);

    // A failed payment says so; the toast goes with its button.
    if (GameObject* toast = gc.NotEnoughCoinsToast) {
        MakeText("NotEnoughCoinsText", toast, "Not enough coins");
        MakeButton("NotEnoughCoinsOkBtn", toast, phone, "SetActive", Shows(toast, false));
    }
}

}  // namespace content
