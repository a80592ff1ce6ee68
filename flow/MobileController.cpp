/*
 * Drives the in-game phone: catalogue orders, dialled codes, rides and interval-panel purchases.
 * Catalogue clicks store a selection number in `tempInt`, and after a reward or a payment
 * `CreateNow` turns it into a product at one of the player's spawn points. Dialled codes skip
 * `tempInt` and go through their own table to `DeliverDialCode`. Orders and calls check for free
 * space before an advert is shown, and the steps after it are chained by named delayed calls.
 * Those steps read shared state when they run, not when they were scheduled.
 */
#include "flow/MobileController.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <initializer_list>

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/os/DeviceClock.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "services/AdsManager.h"
#include "services/GpRewardHandler.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// Start height and reach, in metres, of the ray that looks for obstacles beside the spawn point.
constexpr float kRayLift = 0.5f;
constexpr float kRayLength = 9.0f;
/// The ball that must be empty just above a spawn point, clear of the ground (m).
constexpr float kSpotRadius = 0.5f;
constexpr float kSpotLift = 0.6f;

// Each row holds the dialled text, an index into `products` and the spawn point to use. Indices
// follow row order from 0 to 36, so `products` must keep the same order. A code also has to be
// listed in `cheatCodes` before this table is consulted, and a new row needs the array size
// raised.
constexpr std::array<MobileController::DialCode, 37> kDialCodes{{
    {"747#", 0, MobileController::DialSpot::SpawnPoint1},
    {"703#", 1, MobileController::DialSpot::SpawnPoint1},
    {"780#", 2, MobileController::DialSpot::SpawnPoint1},
    {"802#", 3, MobileController::DialSpot::SpawnPoint1},
    {"846#", 4, MobileController::DialSpot::SpawnPoint1},
    {"901#", 5, MobileController::DialSpot::SpawnPoint1},
    {"813#", 6, MobileController::DialSpot::SpawnPoint1},
    {"714#", 7, MobileController::DialSpot::SpawnPoint1},
    {"879#", 8, MobileController::DialSpot::SpawnPoint1},
    {"5142#", 9, MobileController::DialSpot::SpawnPoint1},
    {"5475#", 10, MobileController::DialSpot::SpawnPoint1},
    {"5819#", 11, MobileController::DialSpot::SpawnPoint1},
    {"5586#", 12, MobileController::DialSpot::SpawnPoint1},
    {"5708#", 13, MobileController::DialSpot::SpawnPoint1},
    {"5697#", 14, MobileController::DialSpot::SpawnPoint1},
    {"5920#", 15, MobileController::DialSpot::SpawnPoint1},
    {"6142#", 16, MobileController::DialSpot::SpawnPoint1},
    {"6253#", 17, MobileController::DialSpot::SpawnPoint1},
    {"5031#", 18, MobileController::DialSpot::SpawnPoint1},
    {"6364#", 19, MobileController::DialSpot::SpawnPoint1},
    {"6031#", 20, MobileController::DialSpot::SpawnPoint1},
    {"5364#", 21, MobileController::DialSpot::SpawnPoint1},
    {"5253#", 22, MobileController::DialSpot::SpawnPoint1},
    {"*613#", 23, MobileController::DialSpot::SpawnPoint1},
    {"*624#", 24, MobileController::DialSpot::SpawnPoint2},
    {"*635#", 25, MobileController::DialSpot::SpawnPoint2},
    {"*646#", 26, MobileController::DialSpot::SpawnPoint2},
    {"890#", 27, MobileController::DialSpot::SpawnPoint2},
    {"791#", 28, MobileController::DialSpot::SpawnPoint1},
    {"835#", 29, MobileController::DialSpot::SpawnPoint1},
    {"758#", 30, MobileController::DialSpot::SpawnPoint1},
    {"769#", 31, MobileController::DialSpot::SpawnPoint1},
    {"725#", 32, MobileController::DialSpot::SpawnPoint1},
    {"736#", 33, MobileController::DialSpot::SpawnPoint1},
    {"824#", 34, MobileController::DialSpot::SpawnPoint1},
    {"868#", 35, MobileController::DialSpot::SpawnPoint2},
    {"857#", 36, MobileController::DialSpot::SpawnPoint2},
}};

void Show(const Ref<GameObject>& go, bool value) {
    // Scene references may be left unset, so these helpers skip an empty one instead of making
    // every caller test it.
    if (go)
        go->SetActive(value);
}

void Interactable(const Ref<engine::Button>& button, bool value) {
    if (button)
        button->SetInteractable(value);
}

void Picture(const Ref<engine::Image>& image, const std::vector<std::string>& pictures, int index) {
    // An index outside the list leaves the previous picture in place.
    if (image && index >= 0 && index < static_cast<int>(pictures.size()))
        image->SetSprite(pictures[static_cast<std::size_t>(index)]);
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // For two spaces, "12" and one space, the first kept character is at 2 and the last at 3, so 3
    // - 2 + 1 = 2 characters are taken. Blank text has already returned empty, which keeps both
    // positions valid.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// Holds the body still while the vehicle is put in place, so it arrives without the velocity of
/// wherever it was, then leaves it held or free as it was: the drive sources hold a parked bike,
/// flyer or tank still, and one let go would settle on its hull with its wheels and its door
/// marker under the ground, where whoever gets out falls through the world.
void PlaceOnBody(GameObject* vehicle, const Transform* at) {
    auto* body = vehicle->GetComponent<engine::Rigidbody>();
    // Read before the body is held, because the same value is put back after the move. Without a
    // body it is false and unused.
    const bool kinematic = body && body->isKinematic();
    if (body)
        body->SetIsKinematic(true);
    vehicle->transform()->SetPositionAndRotation(at->position(), at->rotation());
    if (body)
        body->SetIsKinematic(kinematic);
}

/// The scene's one tank brought to `at`: out of whatever holds it (its pool), so that its own
/// coordinates are the world's, and parked as its drive source parks it.
void BringTank(GameObject* tank, const Transform* at) {
    auto* body = tank->GetComponent<engine::Rigidbody>();
    // Both states are taken before the lines below change them; the last step needs to know
    // whether the tank was already out.
    const bool wasActive = tank->activeSelf();
    const bool kinematic = body && body->isKinematic();
    if (body)
        body->SetIsKinematic(true);
    tank->transform()->SetParent(nullptr, true);
    tank->transform()->SetLocalPosition(at->position());
    tank->transform()->SetLocalRotation(at->rotation());
    tank->SetActive(true);
    // Switched on just now, its drive source has parked it; already out, it stays as it was.
    if (body && wasActive)
        body->SetIsKinematic(kinematic);
}

}  // namespace

MobileController::MobileController() {
    // Buttons aside, the delayed calls in this class use these names as strings, so a renamed
    // method must be changed here and in its Invoke calls together.
    RegisterMethod("CallSingleCarOrBike", &MobileController::CallSingleCarOrBike);
    RegisterMethod("SpwanRandomCarOnVideo", &MobileController::SpwanRandomCarOnVideo);
    RegisterMethod("ClearNumber", &MobileController::ClearNumber);
    RegisterMethod("ClearAllNumber", &MobileController::ClearAllNumber);
    RegisterMethod("MakeCall", &MobileController::MakeCall);
    RegisterMethod("DisableSorry", &MobileController::DisableSorry);
    RegisterMethod("DisableAllScreen", &MobileController::DisableAllScreen);
    RegisterMethod("TransformPlayerForRCoaster", &MobileController::TransformPlayerForRCoaster);
    RegisterMethod("TransformPlayerForFerresWheel", &MobileController::TransformPlayerForFerresWheel);
    RegisterMethod("TransformPlayerForTrain", &MobileController::TransformPlayerForTrain);
    RegisterMethod("OnClickPegasusInMobile", &MobileController::OnClickPegasusInMobile);
    RegisterMethod("SetRealPlayer", &MobileController::SetRealPlayer);
    RegisterMethod("jetPackClicked", &MobileController::jetPackClicked);
    RegisterMethod("CreateNow", &MobileController::CreateNow);
    RegisterMethod("ScheduleDelivery", &MobileController::ScheduleDelivery);
    RegisterMethod("EnableOrderButtons", &MobileController::EnableOrderButtons);
    RegisterMethod("RaiseMapCanvas", &MobileController::RaiseMapCanvas);
    RegisterMethod("CloseWindowsAndPrompts", &MobileController::CloseWindowsAndPrompts);
    RegisterMethod("StartProcessing", &MobileController::StartProcessing);
    RegisterMethod("CheckCode", &MobileController::CheckCode);
    RegisterMethod("AfterAcceptedCode", &MobileController::AfterAcceptedCode);
    RegisterMethod("AfterRefusedCode", &MobileController::AfterRefusedCode);
    RegisterMethod("ActivatePlayerAfterTeleport", &MobileController::ActivatePlayerAfterTeleport);
    RegisterMethod("DeliverFromInterval", &MobileController::DeliverFromInterval);
}

// --- engine callbacks --------------------------------------------------------------------------------

void MobileController::Awake() {
    if (!inputField)
        return;
    // Typed into directly, the field shows its number just as the dial pad's keys do.
    Ref<MobileController> self = this;
    // The listener holds a Ref and tests it, so it does nothing once the controller has gone. The
    // advert callbacks below follow the same pattern.
    inputField->onValueChanged().AddListener([self](const std::string&) {
        if (self)
            self->ShowNumber();
    });
}

void MobileController::OnEnable() {
    SetRealPlayer();
    // FindSpawnPoints fills in just the empty references, so both are dropped first to have them
    // looked up on the current player.
    transformToInstantiateProduct.Reset();
    transformToInstantiateProductHeli.Reset();
    FindSpawnPoints();
    // An order leaves the home screen hidden; the phone opens on it again, or it would show nothing.
    Show(mainScreen, true);
    // Reset before the animation starts, because its first step uses `count` as an index straight
    // away.
    count = 0;
    StartCoroutine(AnimateProcessing());
}

void MobileController::Update() {
    if (!timerText)
        return;
    const auto now = os::DeviceClock::LocalNow();
    // Rounding down to whole days gives local midnight, and the rest is the time of day. At
    // 14:05:42 the remainder floors to 14 h 5 min and shows as 14:05.
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::minutes>(now - day)};
    timerText->SetText(
        ClockText(static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count())));
}

std::string MobileController::ClockText(int hours, int minutes) {
    char text[16];
    // Both parts are padded to two digits, so 7 and 5 give "07:05"; the buffer size bounds the
    // output.
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return text;
}

engine::Routine MobileController::AnimateProcessing() {
    static constexpr std::array<const char*, 4> kSteps{"Processing", "Processing.", "Processing..",
                                                       "Processing..."};
    // The loop has no exit of its own. It changes the text every quarter second, so one round of
    // four takes about a second.
    while (true) {
        if (processingText)
            processingText->SetText(kSteps[static_cast<std::size_t>(count)]);
        co_await engine::WaitForSeconds(0.25f);
        // The remainder keeps `count` between 0 and 3, the valid indices of `kSteps`.
        count = (count + 1) % 4;
    }
}

// --- catalogues --------------------------------------------------------------------------------------

void MobileController::AppClicked(const std::string& name) {
    if (openedWindowsText)
        openedWindowsText->SetText(name);
}

void MobileController::CarClicked(int num) {
    // Car numbers are used as the selection unchanged; the other catalogues add an offset so that
    // they all share one numbering.
    tempInt = num;
    Picture(carSprite, carsRenders, num);
}

void MobileController::BikeClicked(int num) {
    // This catalogue fills the helicopter range of selections, so CreateNow sends its products to
    // SpawnPoint2. The picture list counts from 0 and takes the plain number.
    tempInt = num + kFirstHelicopter;
    Picture(bikeSprite, bikeRenders, num);
    engine::Debug::Log(std::to_string(tempInt));
}

void MobileController::BikeClicked2(int num) {
    // The second bike catalogue fills the motorbike range, which follows the helicopters and is
    // delivered at SpawnPoint1.
    tempInt = num + kFirstMotorbike;
    Picture(bike2Sprite, BikeRenders2, num);
    engine::Debug::Log(std::to_string(tempInt));
}

void MobileController::TankClicked(int num) {
    // CreateNow and DeliveryEvent compare with `kTankSelection` exactly, so `num` has to be 0 for
    // the tank to be delivered.
    tempInt = num + kTankSelection;
    Picture(tankSprite, Tank, num);
    engine::Debug::Log(std::to_string(tempInt));
}

void MobileController::jetPackClicked() {
    tempInt = kJetPackSelection;
    Picture(JetPackSprite, JetPack, 0);
    engine::Debug::Log(std::to_string(tempInt));
}

// --- the free-spot test and the delivery -------------------------------------------------------------

void MobileController::SetRealPlayer() {
    // Without a game controller the previous `realPlayer` is kept.
    if (MGameController* gc = MGameController::Instance.Get())
        realPlayer = gc->player;
}

void MobileController::FindSpawnPoints() {
    MGameController* gc = MGameController::Instance.Get();
    Transform* player = gc ? gc->player.Get() : nullptr;
    // With no player yet, both references stay as they were; callers have to test them before use.
    if (!player)
        return;
    if (!transformToInstantiateProduct)
        transformToInstantiateProduct = player->Find("SpawnPoint1");
    if (!transformToInstantiateProductHeli)
        transformToInstantiateProductHeli = player->Find("SpawnPoint2");
}

bool MobileController::CanSpawnHere() {
    FindSpawnPoints();
    // No spawn point counts as no room, so callers refuse the order before any advert or payment.
    if (!transformToInstantiateProduct)
        return false;
    const Transform* point = transformToInstantiateProduct;
    const engine::Vector3 origin = point->position() + engine::Vector3::up() * kRayLift;
    // The ray runs level along the diagonal between forward and right: (0,0,1) plus (1,0,0)
    // normalises to about (0.71, 0, 0.71). Anything it hits within its reach refuses the spot.
    const engine::Vector3 direction = (point->forward() + point->right()).normalized();
    if (engine::Physics::Raycast(origin, direction, kRayLength))
        return false;
    // The ray starts inside whatever already stands on a spawn point and so never sees it: a
    // second delivery there would land in the first.
    for (const Transform* spot :
         std::initializer_list<const Transform*>{point, transformToInstantiateProductHeli.Get()}) {
        // A missing second point is passed over rather than refused, and trigger volumes do not
        // count as obstacles.
        if (spot && !engine::Physics::OverlapSphere(spot->position() + engine::Vector3::up() * kRayLift,
                                                    kSpotRadius, engine::Physics::kDefaultRaycastLayers,
                                                    engine::QueryTriggerInteraction::Ignore)
                         .empty())
            return false;
    }
    return true;
}

std::string MobileController::DeliveryEvent(int selection) {
    // The number in the name is the selection plus one, so selection 0 logs "Car1_RV". Helicopters
    // and bikes keep counting on the shared numbering instead of starting again at 1.
    if (selection >= 0 && selection < kFirstHelicopter)
        return "Car" + std::to_string(selection + 1) + "_RV";
    if (selection >= kFirstHelicopter && selection < kFirstMotorbike)
        return "Heli" + std::to_string(selection + 1) + "_RV";
    if (selection >= kFirstMotorbike && selection < kFirstMotorbike + kMotorbikes)
        return "Bike" + std::to_string(selection + 1) + "_RV";
    if (selection == kTankSelection)
        return "Tank_RV";
    if (selection == kJetPackSelection)
        return "JetPack_RV";
    // A selection outside the known ranges has no event, and CreateNow then logs nothing.
    return {};
}

void MobileController::CreateNow() {
    const int selection = tempInt;
    const std::string event = DeliveryEvent(selection);
    if (!event.empty() && AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(event);
    // Looked up again because this often runs after a delay or an advert, when an empty reference
    // can still be filled from the player.
    FindSpawnPoints();
    if (transformToInstantiateProduct)
        engine::Debug::Log("SpawnPoint1 position " + transformToInstantiateProduct->position().ToString());

    // Cars, helicopters and motorbikes use their selection directly as the index into `products`.
    // The tank and the jet pack have entries of their own, and anything else becomes -1, which
    // delivers nothing.
    const bool vehicle = selection >= 0 && selection < kFirstMotorbike + kMotorbikes;
    int entry = vehicle ? selection : -1;
    if (selection == kTankSelection)
        entry = kTankProduct;
    else if (selection == kJetPackSelection)
        entry = kJetPackProduct;
    const bool helicopter = selection >= kFirstHelicopter && selection < kFirstMotorbike;
    const Transform* at =
        helicopter ? transformToInstantiateProductHeli.Get() : transformToInstantiateProduct.Get();
    // An unknown selection, a short product list or a missing spawn point skips the delivery, yet
    // the minimap and the interval panel below are still restored.
    if (entry >= 0 && entry < static_cast<int>(products.size()) && at) {
        const Product& product = products[static_cast<std::size_t>(entry)];
        if (entry == kTankProduct) {
            // The tank is moved, not copied, so ordering it again brings the same one over.
            if (GameObject* tank = product.sceneObject)
                BringTank(tank, at);
        } else if (product.prefab) {
            if (GameObject* copy =
                    engine::Object::Instantiate(product.prefab, at->position(), at->rotation())) {
                PlaceOnBody(copy, at);
                // A jet pack copy keeps the active state it was created with; the other copies are
                // switched on in case their prefab is stored inactive.
                if (entry != kJetPackProduct)
                    copy->SetActive(true);
            }
        }
    }

    Show(miniMap, true);
    if (MGameController* gc = MGameController::Instance.Get())
        gc->ResetIntervalPanel();
}

// --- phone orders --------------------------------------------------------------------------------------

void MobileController::SetButtons(bool interactable, bool callAndCars, bool bikes2TankAndJet) {
    // The flags choose which groups of three are touched, and a group left out keeps its state.
    // With (true, true, false), the call, car and first bike buttons come on while the second
    // bike, tank and jet pack buttons stay as they are.
    if (callAndCars) {
        Interactable(callBtn, interactable);
        Interactable(getCarBtn, interactable);
        Interactable(getBikeBtn, interactable);
    }
    if (bikes2TankAndJet) {
        Interactable(getBike2Btn, interactable);
        Interactable(getTankBtn, interactable);
        Interactable(getjetpackbtn, interactable);
    }
}

void MobileController::ShowChangePosition() {
    Show(ChangePostion, true);
}

void MobileController::CallSingleCarOrBike() {
    // Checked before the advert, so the player does not watch one for a delivery that has nowhere
    // to land. The buttons are freed so that the order can be tried again from another place.
    if (!CanSpawnHere()) {
        SetButtons(true, true, false);
        Interactable(getTankBtn, true);
        ShowChangePosition();
        return;
    }
    if (!AdsManager::Instance)
        return;
    Ref<MobileController> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self] {
        if (self)
            self->OrderRewarded();
    });
}

void MobileController::OrderRewarded() {
    // Ordering is blocked while the delivery is on its way, so a second tap does not start another
    // advert.
    SetButtons(false, true, false);
    Interactable(getTankBtn, false);
    Interactable(getjetpackbtn, false);
    // Counted from the reward: ScheduleDelivery runs at 0.5 s and adds 1 s, so the product arrives
    // and the windows close at about 1.5 s. The order buttons are enabled at 2 s and the map
    // canvas is raised at 2.5 s.
    Invoke("ScheduleDelivery", 0.5f);
    Invoke("EnableOrderButtons", 2.0f);
    Invoke("RaiseMapCanvas", 2.5f);
}

void MobileController::ScheduleDelivery() {
    // All three share one delay, so the phone's windows close as the product appears.
    Invoke("CreateNow", 1.0f);
    Invoke("CloseWindowsAndPrompts", 1.0f);
    Invoke("DisableAllScreen", 1.0f);
}

void MobileController::EnableOrderButtons() {
    SetButtons(true, true, false);
}

void MobileController::RaiseMapCanvas() {
    if (mapCanvas)
        mapCanvas->SetSortingOrder(1);
}

void MobileController::SpwanRandomCarOnVideo() {
    if (!CanSpawnHere()) {
        ShowChangePosition();
        return;
    }
    // This path orders selection 0, the first product, and overwrites any earlier catalogue
    // choice. It is set before the advert because CreateNow reads it in the callback.
    tempInt = 0;
    Ref<MobileController> self = this;
    GpRewardHandler::ShowRewardedVideoOnly([self] {
        if (self)
            self->CreateNow();
    });
}

void MobileController::CloseWindowsAndPrompts() {
    // Pointers are listed so the references are not copied. The home screen is closed here and not
    // in DisableAllScreen, which lets a finished or refused call leave it showing.
    for (const auto* screen : {&mainScreen, &wannaWatch, &WannaWatch2, &WannaWatch3, &WannaWatch4,
                               &carWindows, &bikeWindows, &bikeWindow1, &TankWindow, &JetPackWindow})
        Show(*screen, false);
    DisableAllScreen();
}

void MobileController::DisableAllScreen() {
    // All six order buttons come back on together with the call button below, so this also ends
    // the lock set by OrderRewarded or StartProcessing.
    SetButtons(true, true, true);
    for (const auto* screen : {&wannaWatch, &WannaWatch2, &WannaWatch3, &WannaWatch4, &callsWindows,
                               &carWindows, &bikeWindows, &bikeWindow1, &TankWindow, &JetPackWindow})
        Show(*screen, false);
    Interactable(makeCallBtn, true);
    for (const auto* screen : {&sorry, &processingScreen, &congratScreen, &errorScreen})
        Show(*screen, false);
}

// --- the dial pad ----------------------------------------------------------------------------------------

void MobileController::ShowNumber() {
    if (numText && inputField)
        numText->SetText(inputField->text());
}

void MobileController::DialPadClicked(const std::string& text) {
    if (!inputField)
        return;
    // Keys append to whatever is already there, typed or dialled, with no length limit here.
    inputField->SetText(inputField->text() + text);
    ShowNumber();
}

void MobileController::ClearNumber() {
    // The empty check is needed: `pop_back` on an empty string is undefined.
    if (!inputField || inputField->text().empty())
        return;
    std::string text = inputField->text();
    text.pop_back();
    inputField->SetText(std::move(text));
    ShowNumber();
}

void MobileController::ClearAllNumber() {
    if (!inputField || inputField->text().empty())
        return;
    inputField->SetText({});
    ShowNumber();
}

void MobileController::MakeCall() {
    // Blank text is ignored without a message. The trimmed copy serves this test alone; CheckCode
    // compares the field's text as it stands.
    if (!numText || Trimmed(numText->text()).empty())
        return;
    if (!CanSpawnHere()) {
        SetButtons(true, true, false);
        ShowChangePosition();
        return;
    }
    Ref<MobileController> self = this;
    GpRewardHandler::ShowRewardedVideoOnly([self] {
        if (self)
            self->Invoke("StartProcessing", 0.5f);
    });
}

void MobileController::StartProcessing() {
    // Stays off while the call is processed, so one call runs at a time; DisableAllScreen switches
    // it on again after either result.
    Interactable(makeCallBtn, false);
    Show(processingScreen, true);
    // Four seconds show about four rounds of the processing animation before the result.
    Invoke("CheckCode", 4.0f);
}

std::optional<MobileController::DialCode> MobileController::FindDialCode(std::string_view code) {
    for (const DialCode& entry : kDialCodes) {
        // The whole text has to match, including any star or hash sign; a partial number finds
        // nothing.
        if (entry.code == code)
            return entry;
    }
    return std::nullopt;
}

void MobileController::CheckCode() {
    Show(processingScreen, false);
    const std::string code = inputField ? inputField->text() : std::string{};
    // `cheatCodes` decides whether a code is accepted, and the dial table decides what it brings.
    // One accepted but absent from the table closes the phone with nothing delivered.
    if (std::find(cheatCodes.begin(), cheatCodes.end(), code) == cheatCodes.end()) {
        Show(errorScreen, true);
        Invoke("AfterRefusedCode", 1.0f);
        return;
    }
    Show(congratScreen, true);
    // The number and the screens are cleared a second later, while the phone itself is switched
    // off at once and the delivery follows in this same call.
    Invoke("AfterAcceptedCode", 1.0f);
    gameObject()->SetActive(false);
    if (auto entry = FindDialCode(code))
        DeliverDialCode(*entry);
}

void MobileController::DeliverDialCode(const DialCode& code) {
    FindSpawnPoints();
    const Transform* at = code.spot == DialSpot::SpawnPoint2 ? transformToInstantiateProductHeli.Get()
                                                             : transformToInstantiateProduct.Get();
    // The table's indices are fixed in code while the product list can be shorter, so the range is
    // checked before use.
    if (!at || code.product < 0 || code.product >= static_cast<int>(products.size()))
        return;
    const Product& product = products[static_cast<std::size_t>(code.product)];
    // A prefab takes precedence; the scene object is used just for a product that has none.
    if (product.prefab) {
        engine::Object::Instantiate(product.prefab, at->position(), at->rotation());
    } else if (GameObject* tank = product.sceneObject) {
        // A copy of a live object would keep driving through the original's parts, so the code
        // brings the scene's own tank instead.
        BringTank(tank, at);
    }
}

void MobileController::AfterAcceptedCode() {
    ClearAllNumber();
    DisableAllScreen();
}

void MobileController::AfterRefusedCode() {
    DisableAllScreen();
    ClearAllNumber();
}

void MobileController::DisableSorry() {
    Show(sorry, false);
    Interactable(makeCallBtn, true);
}

// --- rides and the flying horse -------------------------------------------------------------------------

void MobileController::TurnOffButtons(bool status) {
    for (auto& button : buttonsToTurnOff) {
        // `status` is the active state itself, so false hides the buttons and true shows them.
        if (button)
            button->gameObject()->SetActive(status);
    }
}

void MobileController::Teleport(const Ref<Transform>& point, GameObject* ride) {
    MGameController* gc = MGameController::Instance.Get();
    // A ride without its station in the scene has nowhere to take the player.
    if (!point || !gc || !gc->player) {
        Show(sorry, true);
        return;
    }
    GameObject* player = gc->player->gameObject();
    // The player is off while being moved and comes back through a delayed call, so it wakes at
    // the station with the ride already switched on.
    player->SetActive(false);
    // Null means the ride has no object to switch on, as with the wheel.
    if (ride)
        ride->SetActive(true);
    player->transform()->SetPositionAndRotation(point->position(), point->rotation());
    TurnOffButtons(false);
    Invoke("ActivatePlayerAfterTeleport", 0.01f);
}

void MobileController::ActivatePlayerAfterTeleport() {
    // The controller is fetched again because this runs later, when the scene may have changed.
    // The minimap is shown even if the player is missing.
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->player)
        gc->player->gameObject()->SetActive(true);
    Show(miniMap, true);
}

void MobileController::TransformPlayerForRCoaster() {
    Teleport(RollerCoasterPoint, RollerCoasterObject);
}

void MobileController::TransformPlayerForFerresWheel() {
    Teleport(FerresWheelPoint, nullptr);
}

void MobileController::TransformPlayerForTrain() {
    Teleport(TrainPoint, TrainObject);
}

void MobileController::OnClickPegasusInMobile() {
    // No advert for a horse that is not in the scene.
    if (!PegasusFullObject) {
        Show(sorry, true);
        return;
    }
    if (!AdsManager::Instance)
        return;
    Ref<MobileController> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self] {
        // Tested again because the advert takes time and either object may have gone by the time
        // the reward arrives.
        if (!self || !self->PegasusFullObject)
            return;
        self->FindSpawnPoints();
        GameObject* horse = self->PegasusFullObject->gameObject();
        horse->SetActive(false);
        // Without a spawn point the horse stays where it was, and it is switched on either way.
        if (const Transform* at = self->transformToInstantiateProduct.Get())
            horse->transform()->SetPositionAndRotation(at->position(), at->rotation());
        horse->SetActive(true);
        Show(self->miniMap, true);
    });
}

// --- interval-panel deliveries --------------------------------------------------------------------------

void MobileController::CarCallerForIntervalPanel(int selection, bool isOnCash) {
    // The three panel callers differ just in the event they log. `selection` is not offset here,
    // so it has to be in the shared numbering: a helicopter needs `kFirstHelicopter` or above.
    IntervalDelivery(selection, isOnCash, "CarRewardBtn_RV");
}

void MobileController::HeliCallerForIntervalPanel(int selection, bool isOnCash) {
    IntervalDelivery(selection, isOnCash, "HeliRewardBtn_RV");
}

void MobileController::BikeCallerForIntervalPanel(int selection, bool isOnCash) {
    IntervalDelivery(selection, isOnCash, "BikeRewardBtn_RV");
}

void MobileController::IntervalDelivery(int selection, bool isOnCash, const char* eventName) {
    // Comes before the event, the advert and the coins, so a blocked spot costs the player
    // nothing.
    if (!CanSpawnHere())
        return;
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(eventName);
    // Stored before either kind of payment, since the delivery reads it afterwards. A refused
    // payment leaves it set but delivers nothing.
    tempInt = selection;
    if (!isOnCash) {
        if (!AdsManager::Instance)
            return;
        Ref<MobileController> self = this;
        GpRewardHandler::ShowRewardedWithFallback([self] {
            if (self)
                self->DeliverFromInterval();
        });
        return;
    }
    MGameController* gc = MGameController::Instance.Get();
    // The coins are taken before the delivery is scheduled; if the controller is missing or
    // refuses the price, it ends here.
    if (!gc || !gc->SpendCoins(kIntervalPrice))
        return;
    DeliverFromInterval();
}

void MobileController::DeliverFromInterval() {
    Show(IntervalPanel, false);
    RaiseMapCanvas();
    // CreateNow reads `tempInt` when it runs, so a selection changed within this second changes
    // what is delivered.
    Invoke("CreateNow", 1.0f);
}

}  // namespace game
