/*
 * Draws three vehicle numbers and one coin slot at each opening, then wires the buttons to match.
 * `OnEnable` fills `rands` and `coinOffer_` first, and `Bind` copies them into the click handlers,
 * so the offer shown is the offer delivered. `ClosePanel` hides the panel and has
 * `MGameController` arm its timer again.
 */
#include "flow/IntervalPanel.h"

#include "flow/MGameController.h"
#include "flow/MobileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "services/AdsManager.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go)
        go->SetActive(value);
}

}  // namespace

IntervalPanel::IntervalPanel() {
    RegisterMethod("ClosePanel", &IntervalPanel::ClosePanel);
}

void IntervalPanel::OnEnable() {
    Show(miniMap, false);
    rands = {engine::Random::Range(0, MobileController::kCars),
             engine::Random::Range(MobileController::kFirstHelicopter, MobileController::kFirstMotorbike),
             engine::Random::Range(MobileController::kFirstMotorbike,
                                   MobileController::kFirstMotorbike + MobileController::kMotorbikes)};
    if (MobileController* phone = inGameMobile) {
        const std::vector<std::string>* pictures[] = {&phone->carsRenders, &phone->bikeRenders,
                                                      &phone->BikeRenders2};
        const int first[] = {0, MobileController::kFirstHelicopter, MobileController::kFirstMotorbike};
        for (std::size_t i = 0; i < 3; ++i) {
            // Selection numbers run on across the vehicle kinds, while each picture list starts at
            // 0. A helicopter drawn as `kFirstHelicopter` + 2 therefore uses picture 2. A list
            // that is too short leaves the old picture in place.
            const int index = rands[i] - first[i];
            if (RewardImages[i] && index < static_cast<int>(pictures[i]->size()))
                RewardImages[i]->SetSprite((*pictures[i])[static_cast<std::size_t>(index)]);
        }
    }

    coinOffer_ = engine::Random::Range(0, 3);
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Show(PriceIcons[at], i == coinOffer_);
        Show(VideoIcons[at], i != coinOffer_);
    }
    Bind(0, &MobileController::CarCallerForIntervalPanel);
    Bind(1, &MobileController::HeliCallerForIntervalPanel);
    Bind(2, &MobileController::BikeCallerForIntervalPanel);

    if (AdsManager::Instance)
        AdsManager::Instance->HideRectBanners();
    if (inGameMobile)
        inGameMobile->SetRealPlayer();
}

void IntervalPanel::Bind(int index, void (MobileController::*deliver)(int, bool)) {
    const auto at = static_cast<std::size_t>(index);
    engine::Button* button = RewardButtons[at];
    if (!button)
        return;
    // The panel opens many times with the same buttons; without this, one click would also deliver
    // the offers of earlier openings.
    button->onClick().RemoveAllListeners();
    // The handler holds a `Ref` and tests it at the click, because the phone may be gone by then.
    engine::Ref<MobileController> phone = inGameMobile;
    const int selection = rands[at];
    const bool isOnCash = index == coinOffer_;
    button->onClick().AddListener([phone, deliver, selection, isOnCash] {
        if (MobileController* p = phone)
            (p->*deliver)(selection, isOnCash);
    });
}

void IntervalPanel::ClosePanel() {
    if (AdsManager::Instance && AdsManager::Instance->showExtraAds)
        AdsManager::Instance->ShowInterstitialAd();
    Show(miniMap, true);
    gameObject()->SetActive(false);
    if (MGameController* gc = MGameController::Instance.Get())
        gc->ResetIntervalPanel();
}

}  // namespace game
