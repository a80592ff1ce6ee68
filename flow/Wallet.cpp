/*
 * Changes the stored coin balance along one path: refuse a negative amount, read the current
 * value, compute in 64 bits, and let Store clamp and write the result. Nothing is cached between
 * calls. Spend tests the balance first, while Deduct may take it below zero.
 */
#include "flow/Wallet.h"

#include <cstdint>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

// Clamping before the cast keeps the narrowing exact: 2147483647 + 1 is stored as 2147483647.
void Store(std::int64_t balance) {
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    engine::PlayerPrefs::SetInt(Wallet::kCoinsKey, static_cast<int>(balance > kMax   ? kMax
                                                                    : balance < kMin ? kMin
                                                                                     : balance));
}

bool Refused(const char* operation, int amount) {
    if (amount >= 0)
        return false;
    engine::Debug::LogError(std::string("Wallet: ") + operation + " refuses a negative amount (" +
                            std::to_string(amount) + ")");
    return true;
}

}  // namespace

int Wallet::Balance() {
    return engine::PlayerPrefs::GetInt(kCoinsKey);
}

bool Wallet::Spend(int amount) {
    if (Refused("Spend", amount))
        return false;
    const int balance = Balance();
    // A balance below zero fails even for a free item: at -5, Spend(0) returns false.
    if (balance < amount)
        return false;
    Store(static_cast<std::int64_t>(balance) - amount);
    return true;
}

bool Wallet::SpendOrWarn(int amount, engine::GameObject* notEnoughToast) {
    if (Spend(amount))
        return true;
    // Spend also returns false for a refused negative amount; the sign test keeps the toast for a
    // real shortage.
    if (notEnoughToast && amount >= 0)
        notEnoughToast->SetActive(true);
    return false;
}

void Wallet::Add(int amount) {
    if (Refused("Add", amount))
        return;
    // Widened before the addition, since an int sum could overflow before Store sees it.
    Store(static_cast<std::int64_t>(Balance()) + amount);
}

void Wallet::Deduct(int amount) {
    if (Refused("Deduct", amount))
        return;
    Store(static_cast<std::int64_t>(Balance()) - amount);
}

std::string Wallet::Label() {
    return std::to_string(Balance()) + "$";
}

}  // namespace game
