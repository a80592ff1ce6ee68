#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace kits {

/// The animation state machine of a character or vehicle, as far as the game drives it: named
/// triggers, bools, ints and floats. Headless: no clips play; triggers are recorded in the order
/// they were set so the game's sequences can be checked. Main thread only.
class Animator : public engine::Behaviour {
public:
    /// Fires trigger `name` (recorded, also while the component is disabled or its object inactive).
    void SetTrigger(std::string_view name);
    /// Every trigger fired so far, oldest first.
    [[nodiscard]] const std::vector<std::string>& triggerHistory() const { return triggers_; }
    /// The last trigger fired, empty when none.
    [[nodiscard]] std::string lastTrigger() const {
        return triggers_.empty() ? std::string{} : triggers_.back();
    }

    void SetBool(std::string_view name, bool value);
    /// False when never set.
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    /// 0 when never set.
    [[nodiscard]] int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// 0 when never set.
    [[nodiscard]] float GetFloat(std::string_view name) const;

private:
    std::vector<std::string> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace kits
