#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace game {

/// The in-game phone on the HUD: catalogues that deliver a vehicle next to the player after an
/// advert, a dial pad whose codes deliver vehicles, the ride teleports, the flying horse and a
/// clock. The interval panel delivers through it too. Main thread only.
class MobileController : public engine::MonoBehaviour {
public:
    /// One entry of `products`: a template that is copied, or an object of the scene that is moved.
    struct Product {
        engine::Prefab prefab;
        engine::Ref<engine::GameObject> sceneObject;
    };

    /// Where a dial code delivers.
    enum class DialSpot { SpawnPoint1, SpawnPoint2 };
    struct DialCode {
        std::string_view code;
        int product;
        DialSpot spot;
    };

    MobileController();

    // --- scene values ----------------------------------------------------------------------------
    engine::Ref<engine::GameObject> miniMap;
    engine::Ref<engine::Button> makeCallBtn;
    engine::Ref<engine::Text> openedWindowsText;
    engine::Ref<engine::Text> processingText;
    engine::Ref<engine::Text> numText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::GameObject> mainScreen;
    engine::Ref<engine::GameObject> processingScreen;
    engine::Ref<engine::GameObject> errorScreen;
    engine::Ref<engine::GameObject> congratScreen;
    engine::Ref<engine::GameObject> sorry;
    engine::Ref<engine::GameObject> callsWindows;
    engine::Ref<engine::GameObject> wannaWatch;
    engine::Ref<engine::GameObject> WannaWatch2;
    engine::Ref<engine::GameObject> WannaWatch3;
    engine::Ref<engine::GameObject> WannaWatch4;
    engine::Ref<engine::GameObject> carWindows;
    engine::Ref<engine::GameObject> bikeWindows;
    engine::Ref<engine::GameObject> bikeWindow1;
    engine::Ref<engine::GameObject> TankWindow;
    engine::Ref<engine::GameObject> JetPackWindow;
    std::vector<std::string> cheatCodes;
    /// 37 entries: cars 0-22, helicopters 23-27, motorbikes 28-34, the tank 35, the jetpack 36.
    std::vector<Product> products;
    std::vector<std::string> carsRenders;
    std::vector<std::string> bikeRenders;
    std::vector<std::string> BikeRenders2;
    std::vector<std::string> Tank;
    std::vector<std::string> JetPack;
    engine::Ref<engine::Image> carSprite;
    engine::Ref<engine::Image> bikeSprite;
    engine::Ref<engine::Image> bike2Sprite;
    engine::Ref<engine::Image> tankSprite;
    engine::Ref<engine::Image> JetPackSprite;
    /// Step of the "Processing" animation, 0 to 3.
    int count = 0;
    engine::Ref<engine::Transform> transformToInstantiateProduct;
    engine::Ref<engine::Transform> transformToInstantiateProductHeli;
    engine::Ref<engine::Transform> realPlayer;
    /// The selection number the next delivery is for.
    int tempInt = 0;
    engine::Ref<engine::Button> callBtn;
    engine::Ref<engine::Button> getCarBtn;
    engine::Ref<engine::Button> getBikeBtn;
    engine::Ref<engine::Button> getBike2Btn;
    engine::Ref<engine::Button> getTankBtn;
    engine::Ref<engine::Button> getjetpackbtn;
    engine::Ref<engine::GameObject> ChangePostion;
    engine::Ref<engine::GameObject> IntervalPanel;
    engine::Ref<engine::Canvas> mapCanvas;
    engine::Ref<engine::Transform> RollerCoasterPoint;
    engine::Ref<engine::Transform> FerresWheelPoint;
    engine::Ref<engine::Transform> TrainPoint;
    engine::Ref<engine::GameObject> TrainObject;
    engine::Ref<engine::GameObject> RollerCoasterObject;
    engine::Ref<engine::Transform> PegasusFullObject;
    std::vector<engine::Ref<engine::Transform>> buttonsToTurnOff;

    // --- engine callbacks --------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // --- buttons -----------------------------------------------------------------------------------
    void AppClicked(const std::string& name);
    void CarClicked(int num);
    void BikeClicked(int num);
    void BikeClicked2(int num);
    void TankClicked(int num);
    void jetPackClicked();
    void CallSingleCarOrBike();
    void SpwanRandomCarOnVideo();
    void DialPadClicked(const std::string& text);
    void ClearNumber();
    void ClearAllNumber();
    void MakeCall();
    void DisableSorry();
    void DisableAllScreen();
    void TransformPlayerForRCoaster();
    void TransformPlayerForFerresWheel();
    void TransformPlayerForTrain();
    void TurnOffButtons(bool status);
    void OnClickPegasusInMobile();
    /// Takes the player from the scene controller; the interval panel calls it when it opens.
    void SetRealPlayer();
    void CarCallerForIntervalPanel(int selection, bool isOnCash);
    void HeliCallerForIntervalPanel(int selection, bool isOnCash);
    void BikeCallerForIntervalPanel(int selection, bool isOnCash);

    // --- deliveries --------------------------------------------------------------------------------
    /// Delivers the selection in `tempInt` by the products table and re-arms the interval timer.
    void CreateNow();
    /// No wall within 9 m diagonally ahead-right of SpawnPoint1 and nothing solid standing on either
    /// spawn point (false without a spawn point).
    [[nodiscard]] bool CanSpawnHere();

    /// The analytics event a delivery of `selection` sends; empty for a selection that delivers nothing.
    [[nodiscard]] static std::string DeliveryEvent(int selection);
    /// The phone's own dial-code table; empty for a code that delivers nothing.
    [[nodiscard]] static std::optional<DialCode> FindDialCode(std::string_view code);
    /// `hours`:`minutes` as the phone's clock shows it, "HH:mm".
    [[nodiscard]] static std::string ClockText(int hours, int minutes);

    static constexpr int kCars = 23;
    static constexpr int kHelicopters = 5;
    static constexpr int kMotorbikes = 7;
    static constexpr int kFirstHelicopter = kCars;
    static constexpr int kFirstMotorbike = kCars + kHelicopters;
    static constexpr int kTankSelection = 36;
    static constexpr int kJetPackSelection = 37;
    static constexpr int kTankProduct = 35;
    static constexpr int kJetPackProduct = 36;
    static constexpr int kIntervalPrice = 1000;

private:
    void FindSpawnPoints();
    void SetButtons(bool interactable, bool callAndCars, bool bikes2TankAndJet);
    void ShowChangePosition();
    void OrderRewarded();
    void ScheduleDelivery();
    void EnableOrderButtons();
    void RaiseMapCanvas();
    void CloseWindowsAndPrompts();
    void StartProcessing();
    void CheckCode();
    void AfterAcceptedCode();
    void AfterRefusedCode();
    void ActivatePlayerAfterTeleport();
    void Teleport(const engine::Ref<engine::Transform>& point, engine::GameObject* ride);
    void IntervalDelivery(int selection, bool isOnCash, const char* eventName);
    void DeliverFromInterval();
    void DeliverDialCode(const DialCode& code);
    void ShowNumber();
    engine::Routine AnimateProcessing();
};

}  // namespace game
