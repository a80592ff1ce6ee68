/*
 * Keeps a count of charges per power in PlayerPrefs and turns a button press into either a use or
 * an offer. A press with charges left stores the lower count at once and performs the power
 * shortly after through CallPower. A press at zero opens the panel, from which WatchRewardedAd
 * leads through OnRewardedAdDone and ApplyRefill to RefillNow. Powers are numbered 0 to 2 in the
 * code and 1 to 3 in the stored keys. The fields offeredPower_ and pendingRefill_ carry the power
 * across the waits, with -1 for none.
 */
#include "player_vehicles/RewardedPowerHandler.h"

#include "flow/MGameController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/GpRewardHandler.h"

namespace game {

using engine::PlayerPrefs;

namespace {
constexpr float kInputLock = 2.5f;
constexpr float kPowerDelay = 0.1f;

void Send(const std::string& event) {
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event(event);
}

bool Valid(int state) {
    return state >= 0 && state <= 2;
}
}  // namespace

RewardedPowerHandler::RewardedPowerHandler() {
    RegisterMethod("WatchRewardedAd", &RewardedPowerHandler::WatchRewardedAd);
    RegisterMethod("OnRewardedAdDone", &RewardedPowerHandler::OnRewardedAdDone);
    RegisterMethod("rewardoncheats", &RewardedPowerHandler::rewardoncheats);
    RegisterMethod("EnableInput", &RewardedPowerHandler::EnableInput);
    RegisterMethod("CallPower", &RewardedPowerHandler::CallPower);
    RegisterMethod("ApplyRefill", &RewardedPowerHandler::ApplyRefill);
}

std::string RewardedPowerHandler::Key(int state) {
    return "P_SuperP_" + std::to_string(state + 1);
}

int RewardedPowerHandler::Charges(int state) {
    return Valid(state) ? PlayerPrefs::GetInt(Key(state), 0) : 0;
}

void RewardedPowerHandler::OnEnable() {
    inst = this;
    InputFlag = true;
    // The handler captures nothing and looks inst up when it runs, so it reaches the panel enabled
    // last.
    GpRewardHandler::SetRewardHandler(RewardAdType::rewardPowerHandler, [] {
        if (inst)
            inst->OnRewardedAdDone();
    });
    if (PlayerPrefs::GetInt("P_SuperP_FirstTime", 0) == 0) {
        // The charges first: a run cut off between the writes must not lose them for good.
        for (int i = 0; i < 3; ++i)
            PlayerPrefs::SetInt(Key(i), 3);
        PlayerPrefs::SetInt("P_SuperP_FirstTime", 1);
    }
    for (int i = 0; i < 3; ++i) {
        const int charge = Charges(i);
        ButtonPowerup& power = PowerUps[static_cast<std::size_t>(i)];
        if (charge <= 0) {
            if (power.Ads)
                power.Ads->gameObject()->SetActive(true);
        } else {
            ShowCharge(i, charge);
        }
    }
}

void RewardedPowerHandler::OnDisable() {
    InputFlag = true;
}

void RewardedPowerHandler::OnDestroy() {
    // A panel replaced by a newer one leaves the handler alone, since it now serves the newer
    // panel.
    if (inst.Get() == this)
        GpRewardHandler::SetRewardHandler(RewardAdType::rewardPowerHandler, nullptr);
}

// Hides the ad mark, so it is meant for counts above zero. The state must already be 0 to 2, as
// the index is not checked here.
void RewardedPowerHandler::ShowCharge(int state, int charge) {
    ButtonPowerup& power = PowerUps[static_cast<std::size_t>(state)];
    if (power.Ads)
        power.Ads->gameObject()->SetActive(false);
    if (power.Count)
        power.Count->SetText(std::to_string(charge));
}

void RewardedPowerHandler::EnableInput() {
    InputFlag = true;
}

void RewardedPowerHandler::ShowRewardedAd(int state) {
    if (!InputFlag)
        return;
    // The lock is taken before the state is checked, so even an out-of-range press blocks the
    // buttons for 2.5 s.
    InputFlag = false;
    Invoke("EnableInput", kInputLock);
    if (!Valid(state))
        return;
    int charge = Charges(state);
    ButtonPowerup& power = PowerUps[static_cast<std::size_t>(state)];
    if (charge <= 0) {
        powerSelectState = state;
        // Kept apart from powerSelectState, which a later press overwrites while the offer may
        // still be open.
        offeredPower_ = state;
        if (RewardPanel)
            RewardPanel->SetActive(true);
        return;
    }
    --charge;
    // Stored before the power runs, so the charge is spent even if no scene controller is found.
    // From 1 the count goes to 0: the ad mark appears and the next press opens the offer.
    PlayerPrefs::SetInt(Key(state), charge);
    if (charge == 0 && power.Ads)
        power.Ads->gameObject()->SetActive(true);
    if (power.Count)
        power.Count->SetText(std::to_string(charge));
    powerSelectState = state;
    engine::Debug::Log("Power Done   " + std::to_string(state));
    Send("Super_Power_" + std::to_string(state) + "_Used");
    Invoke("CallPower", kPowerDelay);
}

void RewardedPowerHandler::CallPower() {
    // The power is read from the field again, 0.1 s after the press; the 2.5 s input lock normally
    // keeps a second press from changing it in between.
    if (!ButtonCallMGameController || !Valid(powerSelectState))
        return;
    if (auto* gc = ButtonCallMGameController->gameObject()->GetComponent<MGameController>())
        gc->perform(powerSelectState, PowerUps[static_cast<std::size_t>(powerSelectState)].inputHoldTime);
}

void RewardedPowerHandler::WatchRewardedAd() {
    GpRewardHandler::RewardType = RewardAdType::rewardPowerHandler;
    // The refill is for the power this offer was opened for, whatever is pressed meanwhile.
    const int power = offeredPower_ >= 0 ? offeredPower_ : powerSelectState;
    engine::Ref<RewardedPowerHandler> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self, power] {
        if (!self) {
            // The panel went while the video played: the charges are stored all the same.
            PlayerPrefs::SetInt(Key(power), engine::Random::Range(2, 4));
            return;
        }
        // OnRewardedAdDone reads the offered power and clears it, so the one captured when the
        // video started is put back first.
        self->offeredPower_ = power;
        self->OnRewardedAdDone();
    });
}

void RewardedPowerHandler::OnRewardedAdDone() {
    if (RewardPanel)
        RewardPanel->SetActive(false);
    const int power = offeredPower_ >= 0 ? offeredPower_ : powerSelectState;
    offeredPower_ = -1;
    if (!Valid(power))
        return;
    // Parked in a field because the delayed call takes no argument.
    pendingRefill_ = power;
    Invoke("ApplyRefill", kPowerDelay);
}

void RewardedPowerHandler::ApplyRefill() {
    const int power = pendingRefill_;
    pendingRefill_ = -1;
    if (Valid(power))
        RefillNow(power);
}

void RewardedPowerHandler::RefillNow(int state) {
    // The integer range excludes its upper bound, giving 2 or 3. The result replaces the stored
    // count and is not added to it.
    const int charge = engine::Random::Range(2, 4);
    PlayerPrefs::SetInt(Key(state), charge);
    ShowCharge(state, charge);
    // This event counts powers from 1, the use event from 0: state 1 sends Super_Power_1_Used but
    // Purchased_SuperPower_2_RV.
    Send("Purchased_SuperPower_" + std::to_string(state + 1) + "_RV");
}

void RewardedPowerHandler::rewardoncheats() {
    for (int i = 0; i < 3; ++i) {
        // Going from 0 to 1 also takes the ad mark away, through ShowCharge.
        const int charge = Charges(i) + 1;
        PlayerPrefs::SetInt(Key(i), charge);
        ShowCharge(i, charge);
    }
}

}  // namespace game
