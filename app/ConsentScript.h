#pragma once

#include <optional>
#include <string>

#include "platform/sdk/ScriptedConsent.h"

namespace app {

class Runner;

/// What the fake consent service answers in the runner (`--consent`) and the player's answer to
/// its form (the `consent` command).
class ConsentScript {
public:
    /// "required" (a form is shown and waits for `consent`), "not-required" (no form; the default)
    /// or "error" (the consent update fails); nothing for anything else.
    [[nodiscard]] static std::optional<sdk::ConsentScript> ParseOption(const std::string& value);
    /// Adds the `consent accept|refuse` command.
    static void Register(Runner& runner);
};

}  // namespace app
