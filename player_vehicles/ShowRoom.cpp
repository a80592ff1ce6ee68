/*
 * Takes a vehicle sale through steps set off one by one by buttons, the cut-scene and timers.
 * Interection opens the panel, and back or Sell leaves it. Selling swaps the real vehicle for a
 * stripped copy, loads the player's model and shows the cut-scene after a delay; succefulDeal then
 * parks the copy, and ContinueAfterSelleing restores the scene and pays. The steps hand each other
 * state through DummyCar, Replacement, playermodel and carspecs, so they must run in that order.
 */
#include "player_vehicles/ShowRoom.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "flow/A_MPooler.h"
#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "flow/Wallet.h"
#include "missions_npc/A_BikeColor.h"
#include "missions_npc/CarColor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/LODGroup.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player_vehicles/CarInfo.h"
#include "player_vehicles/ScreenFader.h"
#include "player_vehicles/VKTDriveSource.h"
#include "player_vehicles/WLNDriveSource.h"

namespace game {

namespace {

using engine::GameObject;

/// The class of a component without its namespace ("Rigidbody", "VKTDriveSource").
std::string ClassName(const engine::Component& c) {
    // The C++ ABI gives a mangled name, which is turned back into readable form; if that fails,
    // the mangled text is used. For game::VKTDriveSource the last "::" is at index 4, so the text
    // from index 6 on is returned: VKTDriveSource.
    const char* mangled = typeid(c).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // The demangler allocates its result with malloc, so it is released with free, after name has
    // taken its own copy. On failure the pointer is null, which free accepts.
    std::free(plain);
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

/// What a still copy of a vehicle keeps on its root: its place, its shape and its levels of detail.
bool KeptOnCopy(engine::Component* c) {
    return engine::ComponentCast<engine::Transform>(c) || engine::ComponentCast<engine::Collider>(c) ||
           engine::ComponentCast<kits::LODGroup>(c);
}

}  // namespace

ShowRoom::ShowRoom() {
    // Invoke finds its target by these strings, so "ReEnableParking" and "DisableMessagePopuup"
    // must match the names passed to it below, spelling included.
    RegisterMethod("Interection", &ShowRoom::Interection);
    RegisterMethod("back", &ShowRoom::back);
    RegisterMethod("Sell", &ShowRoom::Sell);
    RegisterMethod("succefulDeal", &ShowRoom::succefulDeal);
    RegisterMethod("ContinueAfterSelleing", &ShowRoom::ContinueAfterSelleing);
    RegisterMethod("Pause", &ShowRoom::Pause);
    RegisterMethod("Resume", &ShowRoom::Resume);
    RegisterMethod("startcutscene", &ShowRoom::startcutscene);
    RegisterMethod("ReEnableParking", &ShowRoom::ReEnableParking);
    RegisterMethod("DisableMessagePopuup", &ShowRoom::DisableMessagePopuup);
}

void ShowRoom::Awake() {
    instance = this;
}

// --- the welcome panel -------------------------------------------------------------------------

void ShowRoom::Interection() {
    WelcomePopUp();
}

void ShowRoom::WelcomePopUp() {
    engine::SetActiveIfAny(Camera, true);
    engine::SetActiveIfAny(MainCanvas, false);
    engine::SetActiveIfAny(Welcomepanel, true);
}

void ShowRoom::back() {
    engine::SetActiveIfAny(Camera, false);
    engine::SetActiveIfAny(MainCanvas, true);
    engine::SetActiveIfAny(Welcomepanel, false);
    if (TriggerDetactor* spot = trigerdector.Get(); spot && spot->trigerdObject) {
        if (auto* body = spot->trigerdObject->GetComponent<engine::Rigidbody>())
            body->SetIsKinematic(false);
        spot->gameObject()->SetActive(false);
    }
    // The spot keeps the vehicle: only that one is taken when it comes back.
    Invoke("ReEnableParking", kParkingBackDelay);
}

void ShowRoom::ReEnableParking() {
    TriggerDetactor* spot = trigerdector.Get();
    if (!spot)
        return;
    spot->gameObject()->SetActive(true);
    // Activating an object does not enable a component that was disabled by itself, so the
    // collider is switched on separately.
    if (spot->TriggerCollider)
        spot->TriggerCollider->SetEnabled(true);
}

void ShowRoom::MessagePopuup() {
    engine::SetActiveIfAny(MessagePopUp, true);
    Invoke("DisableMessagePopuup", kMessageSeconds);
}

void ShowRoom::DisableMessagePopuup() {
    engine::SetActiveIfAny(MessagePopUp, false);
}

// --- the sale ----------------------------------------------------------------------------------

void ShowRoom::Sell() {
    ShowAdNow = false;
    if (ScreenFader* fader = ScreenFader::instance.Get())
        fader->startfading();
    engine::SetActiveIfAny(Welcomepanel, false);
    for (auto& go : GameData)
        engine::SetActiveIfAny(go, false);
    StartCoroutine(cutscenewait());
}

void ShowRoom::startcutscene() {
    StartCoroutine(cutscenewait());
}

engine::Routine ShowRoom::cutscenewait() {
    // The swap comes before the wait, so the copy and the player's model are in place during the 2
    // s before the cut-scene shows.
    StopAllAbilitites();
    co_await engine::WaitForSeconds(kCutsceneDelay);
    if (ShowRoomData* data = showroomdata.Get(); data && data->CutsceneData)
        data->CutsceneData->SetActive(true);
}

void ShowRoom::StopAllAbilitites() {
    TriggerDetactor* spot = trigerdector.Get();
    if (spot && spot->trigerdObject) {
        // Kept before the vehicle is handed back, since the copy is made from it further down.
        DummyCar = spot->trigerdObject;
        GameObject* car = DummyCar.Get();
        // The player is put out at once, and the vehicle goes back to the traffic or its pool.
        if (auto* source = car->GetComponent<VKTDriveSource>())
            source->StopAllability();
        if (auto* source = car->GetComponent<WLNDriveSource>())
            source->StopAllability();
        spot->gameObject()->SetActive(false);
        if (auto* pooler = car->GetComponent<A_MPooler>())
            pooler->AddinPoolAtShowRoom();
    }
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->player)
        gc->player->gameObject()->SetActive(false);
    CopyThePlayerCarRefrence();
    LoadPlayerModel();
}

void ShowRoom::CopyThePlayerCarRefrence() {
    GameObject* car = DummyCar.Get();
    if (!car)
        return;
    ShowRoomData* data = showroomdata.Get();
    // Without a spawn point the copy stands where the sold vehicle stood.
    const engine::Transform* at =
        data && data->carspawnPosition ? data->carspawnPosition.Get() : car->transform();
    // The vehicle was switched off just before, so the copy starts inactive.
    GameObject* copy = engine::Object::Instantiate(car, at->position(), at->rotation());
    if (!copy)
        return;
    Replacement = copy;
    // Keep the sold vehicle's paint: no new colour is drawn for the copy.
    if (auto* paint = copy->GetComponent<CarColor>())
        paint->isswitchcolor = false;
    if (auto* paint = copy->GetComponent<A_BikeColor>())
        paint->isswitchcolor = false;
    // CarInfo is not among the parts kept, so the specs are read before the stripping. The shared
    // pointer keeps them alive for the payment at the end; a vehicle without CarInfo leaves it
    // null, and then the panel's text stays as it was and nothing is paid.
    auto* info = copy->GetComponent<CarInfo>();
    carspecs = info ? info->carSpecs : nullptr;
    updateStats();
    // A still model. Stripped before it is switched on, so the copy's drive source, traffic and pool
    // parts never wake (they would seat a traffic driver, count it in a pool or join the traffic).
    std::vector<engine::Component*> parts;
    // Pointers are gathered first, so that destroying parts cannot disturb a walk over the live
    // component list.
    for (const auto& c : copy->components())
        parts.push_back(c.get());
    for (engine::Component* c : parts) {
        if (KeptOnCopy(c))
            continue;
        engine::Debug::Log(ClassName(*c));
        engine::Object::Destroy(c);
    }
    copy->SetActive(true);
}

// Leaves the labels as they are when there are no specs, and skips a label that is not set. With
// DialougeText "Take my" and the name Bike, the player's line reads: Take my " Bike ".
void ShowRoom::updateStats() {
    const CarSpecs* specs = carspecs.get();
    if (!specs)
        return;
    auto set = [](engine::Text* text, const std::string& value) {
        if (text)
            text->SetText(value);
    };
    set(Name, specs->Name);
    set(power, specs->Power);
    set(Torque, specs->torque);
    set(Brakes, specs->brake);
    set(CurrentCondition, specs->currentCondition);
    set(Price, std::to_string(specs->Price) + "$");
    if (ShowRoomData* data = showroomdata.Get())
        set(data->PlayerDialouge, DialougeText + " \" " + specs->Name + " \" ");
}

// The model is found by name: a playerName of Sam loads Sam_showroom. A missing prefab is logged
// and leaves the cut-scene without a new player model, but the sale goes on.
void ShowRoom::LoadPlayerModel() {
    const engine::Prefab prefab = engine::Resources::Load(MGameManager::Instance().playerName + "_showroom");
    if (!prefab) {
        engine::Debug::LogError("ShowRoom: no showroom model for '" + MGameManager::Instance().playerName +
                                "'.");
        return;
    }
    GameObject* model = engine::Object::Instantiate(prefab);
    if (!model)
        return;
    // Stored before the data is tested, so ContinueAfterSelleing can destroy the model even when
    // there is no showroom data.
    playermodel = model;
    ShowRoomData* data = showroomdata.Get();
    if (!data)
        return;
    data->chr = model->GetComponent<kits::Animator>();
    if (data->playerpawnPosition) {
        model->transform()->SetParent(data->playerpawnPosition, false);
        model->transform()->SetLocalPosition(engine::Vector3::zero());
        model->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
    if (kits::PlayableDirector* director = data->playabledirector.Get()) {
        // The animator exists only from now on, so the timeline track is bound to it here, before
        // the cut-scene's object is shown. Only the first output with a matching name is bound.
        for (const kits::PlayableBinding& output : director->outputs()) {
            if (output.streamName == data->trackName) {
                director->SetGenericBinding(output, data->chr);
                break;
            }
        }
    }
}

// --- the deal ----------------------------------------------------------------------------------

void ShowRoom::succefulDeal() {
    PlayerReplacementReposition();
    engine::SetActiveIfAny(SuccefulDeal, true);
    if (ShowRoomData* data = showroomdata.Get())
        engine::SetActiveIfAny(data->SuccefulDealEffect, true);
    if (ScreenFader* fader = ScreenFader::instance.Get())
        fader->StartFadeBack();
}

void ShowRoom::PlayerReplacementReposition() {
    GameObject* copy = Replacement.Get();
    if (!copy)
        return;
    ShowRoomData* data = showroomdata.Get();
    if (!data || data->Ingarageposition.empty()) {
        // No slot left: the sale still completes, the copy is not shown.
        copy->SetActive(false);
        return;
    }
    // Copied, not referenced: the erase would leave a reference to the front dangling. With slots
    // A, B and C this sale takes A and the next finds B in front. A slot whose transform has gone
    // is used up too, and the copy stays where the cut-scene had it.
    const engine::Ref<engine::Transform> slot = data->Ingarageposition.front();
    data->Ingarageposition.erase(data->Ingarageposition.begin());
    if (slot)
        copy->transform()->SetPositionAndRotation(slot->position(), slot->rotation());
}

void ShowRoom::ContinueAfterSelleing() {
    for (auto& go : GameData)
        engine::SetActiveIfAny(go, true);
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->player)
        gc->player->gameObject()->SetActive(true);
    engine::SetActiveIfAny(SuccefulDeal, false);
    engine::SetActiveIfAny(Camera, false);
    ShowRoomData* data = showroomdata.Get();
    if (data)
        engine::SetActiveIfAny(data->SuccefulDealEffect, false);
    ShowAdNow = true;
    // Unlike back, which leaves the vehicle with the spot, a finished sale clears it, so the spot
    // does not hold on to a vehicle already given away.
    if (TriggerDetactor* spot = trigerdector.Get())
        spot->trigerdObject.Reset();
    if (data)
        engine::SetActiveIfAny(data->CutsceneData, false);
    if (playermodel)
        engine::Object::Destroy(playermodel.Get());
    Invoke("ReEnableParking", kParkingBackDelay);
    if (carspecs) {
        Wallet::Add(carspecs->Price);
        // The HUD's balance would otherwise show the old figure until something else changes it.
        if (MGameController* gc = MGameController::Instance.Get())
            gc->UpdateCoins();
    }
}

// Holds the timeline where it is until Resume; without a director both do nothing.
void ShowRoom::Pause() {
    if (ShowRoomData* data = showroomdata.Get(); data && data->playabledirector)
        data->playabledirector->Pause();
}

void ShowRoom::Resume() {
    if (ShowRoomData* data = showroomdata.Get(); data && data->playabledirector)
        data->playabledirector->Resume();
}

}  // namespace game
