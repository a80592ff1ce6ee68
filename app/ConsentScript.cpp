/*
 * Maps the `--consent` word to a consent script and lets the `consent` command answer the form as
 * the player would, then runs one frame so the answer takes effect before the result is printed.
 */
#include "app/ConsentScript.h"

#include <ostream>

#include "app/Runner.h"
#include "platform/engine/Engine.h"

namespace app {

// Words match exactly, case included; the caller must handle the empty result.
std::optional<sdk::ConsentScript> ConsentScript::ParseOption(const std::string& value) {
    if (value == "required")
        return sdk::ConsentScript::Required;
    if (value == "not-required")
        return sdk::ConsentScript::NotRequired;
    if (value == "error")
        return sdk::ConsentScript::UpdateError;
    return std::nullopt;
}

void ConsentScript::Register(Runner& runner) {
    runner.AddCommand(
        "consent", "consent accept|refuse: answer the consent form (every purpose granted or refused)",
        [](const std::vector<std::string>& args, std::ostream& out) {
            if (args.size() != 1 || (args[0] != "accept" && args[0] != "refuse")) {
                out << "error: consent takes accept or refuse\n";
                return;
            }
            const bool accept = args[0] == "accept";
            // AnswerForm's result is the test for a showing form, so on failure no frame is run
            // and the clock stays put.
            if (!sdk::ScriptedConsent::AnswerForm(
                    accept ? sdk::ScriptedConsent::kAllGranted : sdk::ScriptedConsent::kAllRefused, 1)) {
                out << "error: no consent form is showing\n";
                return;
            }
            // The form closes and the game reads the answer in the next frame.
            engine::Runtime::Step(1.0f / 60.0f);
            out << "consent: " << (accept ? "accepted" : "refused") << '\n';
        });
}

}  // namespace app
