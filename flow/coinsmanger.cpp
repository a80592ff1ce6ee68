#include "flow/coinsmanger.h"

#include "flow/Wallet.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Ref.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"
#include "services/GpRewardHandler.h"

namespace game {

coinsmanger::coinsmanger() {
    RegisterMethod("UpdateCoins", &coinsmanger::UpdateCoins);
    RegisterMethod("watchad", &coinsmanger::watchad);
    RegisterMethod("OnRewardedAdCompleted", &coinsmanger::OnRewardedAdCompleted);
}

void coinsmanger::OnEnable() {
    if (!Instance)
        Instance = this;
}

void coinsmanger::Start() {
    if (engine::PlayerPrefs::GetInt("myotp") == 0) {
        // The flag and the grant are one commit: a flag without its coins would lose the grant for good.
        engine::PrefsTransaction grant;
        engine::PlayerPrefs::SetInt("myotp", 1);
        engine::PlayerPrefs::SetInt(Wallet::kCoinsKey, 1000);
        engine::PlayerPrefs::SetFloat("volume", 1.0f);
    }
    engine::AudioListener::SetVolume(engine::PlayerPrefs::GetFloat("volume"));
    UpdateCoins();
}

bool coinsmanger::SpendCoins(int amount) {
    if (!Wallet::SpendOrWarn(amount, NotEnoughCoinsToast))
        return false;
    UpdateCoins();
    return true;
}

void coinsmanger::UpdateCoins() {
    if (coin)
        coin->SetText(Wallet::Label());
}

void coinsmanger::watchad() {
    engine::Ref<coinsmanger> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self] {
        // The video was watched: pay even if the menu was left meanwhile.
        if (self) {
            self->OnRewardedAdCompleted();
        } else {
            Wallet::Add(500);
        }
    });
}

void coinsmanger::OnRewardedAdCompleted() {
    Wallet::Add(500);
    UpdateCoins();
}

}  // namespace game
