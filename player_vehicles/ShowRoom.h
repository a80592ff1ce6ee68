#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"
#include "player_vehicles/CarSpecs.h"
#include "player_vehicles/ShowRoomData.h"
#include "player_vehicles/TriggerDetactor.h"

namespace game {

/// The showroom's sale: the welcome panel when a sellable vehicle stops on a parking spot, then on
/// selling a cut-scene with the player's showroom model beside a still copy of the vehicle, the copy
/// parked in the next garage slot, the deal panel, and the price paid when the player carries on.
/// The real vehicle goes back to the traffic or its pool. One per scene. Main thread only.
class ShowRoom : public engine::MonoBehaviour {
public:
    ShowRoom();

    // --- fields, in declared order -------------------------------------------------------------
    /// The showroom camera, on from the welcome panel to the end of the sale.
    engine::Ref<engine::GameObject> Camera;
    static inline engine::Ref<ShowRoom> instance;
    /// False from the start of a sale to its end.
    static inline bool ShowAdNow = true;
    /// Hidden during the sale.
    std::vector<engine::Ref<engine::GameObject>> GameData;
    /// The HUD, hidden while the welcome panel is up.
    engine::Ref<engine::GameObject> MainCanvas;
    // The sale panel's fields.
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> power;
    engine::Ref<engine::Text> Torque;
    engine::Ref<engine::Text> Brakes;
    engine::Ref<engine::Text> CurrentCondition;
    engine::Ref<engine::Text> Price;
    /// Start of the player's line in the cut-scene.
    std::string DialougeText;
    /// The sell-or-decline panel.
    engine::Ref<engine::GameObject> Welcomepanel;
    /// Shown when the deal is done.
    engine::Ref<engine::GameObject> SuccefulDeal;
    /// Not read by any operation.
    engine::Ref<engine::GameObject> Fader;
    /// Shown for 5 s when the spot is entered without a sellable vehicle.
    engine::Ref<engine::GameObject> MessagePopUp;
    /// The vehicle being sold.
    engine::Ref<engine::GameObject> DummyCar;
    /// Its still copy in the showroom.
    engine::Ref<engine::GameObject> Replacement;
    /// The showroom model of the player character.
    engine::Ref<engine::GameObject> playermodel;
    engine::Ref<ShowRoomData> showroomdata;
    std::shared_ptr<const CarSpecs> carspecs;
    engine::Ref<TriggerDetactor> trigerdector;

    void Awake() override;

    // --- bound in the scene --------------------------------------------------------------------
    /// The spot's arrival: the welcome panel.
    void Interection();
    /// Declines: the vehicle is let go and the spot comes back 15 s later.
    void back();
    void Sell();
    /// The cut-scene's signal: the copy goes to its garage slot and the deal panel shows.
    void succefulDeal();
    /// The deal panel's button: the player comes back and is paid.
    void ContinueAfterSelleing();
    void Pause();
    void Resume();
    /// The sale's cut-scene without the fade.
    void startcutscene();
    void InitTriggerDector(TriggerDetactor* detector) { trigerdector = detector; }
    void InitShowRoomData(ShowRoomData* data) { showroomdata = data; }

    // --- run by name after a delay -------------------------------------------------------------
    void ReEnableParking();
    void DisableMessagePopuup();

    /// Shows MessagePopUp, hidden again 5 s later (the spot calls it).
    void MessagePopuup();

    static constexpr float kParkingBackDelay = 15.0f;
    static constexpr float kMessageSeconds = 5.0f;
    static constexpr float kCutsceneDelay = 2.0f;

private:
    void WelcomePopUp();
    void StopAllAbilitites();
    void CopyThePlayerCarRefrence();
    void updateStats();
    void LoadPlayerModel();
    void PlayerReplacementReposition();
    engine::Routine cutscenewait();

    static inline engine::ResetHook resetStatics{[] {
        instance.Reset();
        ShowAdNow = true;
    }};
};

}  // namespace game
