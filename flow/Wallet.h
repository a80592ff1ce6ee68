#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace game {

/// The coin balance under the "coins" preference. Every change reads the store, changes the
/// value and writes it back at once, so all payers and rewarders see the same balance.
class Wallet {
public:
    static constexpr const char* kCoinsKey = "coins";

    [[nodiscard]] static int Balance();
    /// Takes `amount` when the balance covers it; false (and no change) otherwise.
    static bool Spend(int amount);
    /// Spend, showing `notEnoughToast` (when set) if the balance falls short.
    static bool SpendOrWarn(int amount, engine::GameObject* notEnoughToast);
    /// Adds `amount`; a negative amount takes coins, with no lower bound.
    static void Add(int amount);
    /// The balance as the HUD shows it: "1500$".
    [[nodiscard]] static std::string Label();
};

}  // namespace game
