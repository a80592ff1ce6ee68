#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"

namespace game {

/// The coin balance under the "coins" preference. Every change reads the store, changes the
/// value and writes it back at once, so all payers and rewarders see the same balance. The
/// balance saturates at the int range instead of wrapping.
class Wallet {
public:
    static constexpr const char* kCoinsKey = "coins";

    [[nodiscard]] static int Balance();
    /// Takes `amount` when the balance covers it; false (and no change) otherwise. A negative
    /// amount is refused with a logged error (it would be a hidden gift).
    static bool Spend(int amount);
    /// Spend, showing `notEnoughToast` (when set) if the balance falls short.
    static bool SpendOrWarn(int amount, engine::GameObject* notEnoughToast);
    /// Adds `amount`, stopping at the largest int. A negative amount is refused with a logged
    /// error; taking coins goes through Spend or Deduct.
    static void Add(int amount);
    /// Takes `amount` (not negative) with no lower bound, stopping at the smallest int.
    static void Deduct(int amount);
    /// The balance as the HUD shows it: "1500$".
    [[nodiscard]] static std::string Label();
};

}  // namespace game
