#include "flow/Wallet.h"

#include "platform/prefs/PlayerPrefs.h"

namespace game {

int Wallet::Balance() {
    return engine::PlayerPrefs::GetInt(kCoinsKey);
}

bool Wallet::Spend(int amount) {
    int balance = Balance();
    if (balance < amount)
        return false;
    engine::PlayerPrefs::SetInt(kCoinsKey, balance - amount);
    return true;
}

bool Wallet::SpendOrWarn(int amount, engine::GameObject* notEnoughToast) {
    if (Spend(amount))
        return true;
    if (notEnoughToast)
        notEnoughToast->SetActive(true);
    return false;
}

void Wallet::Add(int amount) {
    engine::PlayerPrefs::SetInt(kCoinsKey, Balance() + amount);
}

std::string Wallet::Label() {
    return std::to_string(Balance()) + "$";
}

}  // namespace game
