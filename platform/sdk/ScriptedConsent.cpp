/*
 * Simulates a consent service whose forms stay open until AnswerForm or FailForm closes them. One
 * mutex-guarded State holds the script, the shared key-value store and the callback of the open
 * form; results go to callers through Report, which posts them to an SDK thread. Opening a form
 * only marks the app's focus as due to be lost, and the next frame start applies it. Closing gives
 * the focus back before the result is posted, and an answer also stores the consent values and
 * marks consent as obtained.
 */
#include "platform/sdk/ScriptedConsent.h"

#include <map>
#include <mutex>
#include <utility>
#include <variant>

#include "platform/engine/Runtime.h"
#include "platform/sdk/SdkThread.h"

namespace sdk {

namespace {

struct State {
    ConsentScript script = ConsentScript::NotRequired;
    // The transparent std::less<> lets the getters look up a string_view without building a
    // std::string. A key holds either a text or a number, so writing one type replaces the other.
    std::map<std::string, std::variant<std::string, int>, std::less<>> shared;
    bool obtained = false;  // a required form was answered in this run
    // The stored callback doubles as the marker for an open form; no separate flag exists.
    ScriptedConsent::Done pendingForm;
    // Set by OpenForm and consumed once, at the next frame start or when the form closes,
    // whichever comes first.
    bool focusLossPending = false;
    std::optional<ConsentRequestParameters> lastParameters;
    int formsShown = 0;
};

std::mutex& Lock() {
    static std::mutex m;
    return m;
}
State& S() {
    static State state;
    return state;
}
SdkThread& Thread() {
    static SdkThread* thread = new SdkThread();  // leaked: outlives every late callback
    return *thread;
}

// The callback never runs inside the caller's own call, so callers may hold their state
// half-updated while requesting. An empty callback posts nothing.
void Report(ScriptedConsent::Done done, std::optional<FormError> error) {
    if (!done)
        return;
    Thread().Post([done = std::move(done), error = std::move(error)] { done(error); });
}

// A form comes to the front a frame after it was asked for, as the OS moves it over the game.
void ApplyPendingFocusLoss() {
    bool lose;
    {
        std::lock_guard lock(Lock());
        // Reading and clearing in one step applies the loss once. The focus change happens after
        // the lock is released, so code it triggers can call back into this class.
        lose = std::exchange(S().focusLossPending, false);
    }
    if (lose)
        engine::Runtime::SetApplicationFocus(false);
}

const engine::ResetHook kReset{[] { ScriptedConsent::Reset(); }};
const bool kFrameHook = [] {
    // Draining comes first, so a form opened by a callback still in the queue loses the focus at
    // this same frame start.
    engine::Runtime::AddFrameStartHook([] {
        Thread().WaitIdle();
        ApplyPendingFocusLoss();
    });
    return true;
}();

// Opens a form that waits for the player; false when one is already open.
bool OpenForm(ScriptedConsent::Done dismissed) {
    std::lock_guard lock(Lock());
    if (S().pendingForm)
        return false;
    S().pendingForm = std::move(dismissed);
    S().focusLossPending = true;
    ++S().formsShown;
    return true;
}

// Null `purposes` means the form failed: nothing is stored and `obtained` stays as it was, so a
// required form can be opened again. Returns false when no form is open.
bool CloseForm(std::optional<FormError> error, const std::string* purposes, int gdprApplies) {
    ScriptedConsent::Done done;
    {
        std::lock_guard lock(Lock());
        if (!S().pendingForm)
            return false;
        // Emptied before the callback is posted, so a second close returns false and the callback
        // itself can open another form.
        done = std::exchange(S().pendingForm, nullptr);
        if (purposes) {
            S().shared[ScriptedConsent::kPurposeConsentsKey] = *purposes;
            S().shared[ScriptedConsent::kGdprAppliesKey] = gdprApplies;
            S().obtained = true;
        }
    }
    // A form closed before any frame started still has its focus loss due. Applying it here gives
    // the game the usual lost-then-regained pair and keeps the flag from taking the focus away
    // after the form is gone.
    ApplyPendingFocusLoss();
    engine::Runtime::SetApplicationFocus(true);
    Report(std::move(done), std::move(error));
    return true;
}

}  // namespace

void ScriptedConsent::SetScript(ConsentScript script) {
    std::lock_guard lock(Lock());
    S().script = script;
}

ConsentScript ScriptedConsent::Script() {
    std::lock_guard lock(Lock());
    return S().script;
}

void ScriptedConsent::SetSharedString(std::string key, std::string value) {
    std::lock_guard lock(Lock());
    S().shared[std::move(key)] = std::move(value);
}

void ScriptedConsent::SetSharedInt(std::string key, int value) {
    std::lock_guard lock(Lock());
    S().shared[std::move(key)] = value;
}

void ScriptedConsent::Update(const ConsentRequestParameters& parameters, Done done) {
    std::optional<FormError> error;
    {
        std::lock_guard lock(Lock());
        (void)kFrameHook;
        // Recorded even when the script makes the request fail.
        S().lastParameters = parameters;
        if (S().script == ConsentScript::UpdateError)
            error = FormError{1, "Error making request: the consent server could not be reached."};
    }
    Report(std::move(done), std::move(error));
}

bool ScriptedConsent::CanRequestAds() {
    std::lock_guard lock(Lock());
    // `obtained` records that a form was answered, whatever purposes were granted, and it outlasts
    // a later change of script. With an error script and no earlier answer this is false.
    return S().script == ConsentScript::NotRequired || S().obtained;
}

void ScriptedConsent::LoadAndShowConsentFormIfRequired(Done dismissed) {
    ConsentScript script;
    bool obtained;
    {
        std::lock_guard lock(Lock());
        script = S().script;
        obtained = S().obtained;
    }
    // Tested before `obtained`, so this script fails even after an earlier answer.
    if (script == ConsentScript::FormError) {
        Report(std::move(dismissed), FormError{2, "Failed to load the consent form."});
        return;
    }
    if (script != ConsentScript::Required || obtained) {
        Report(std::move(dismissed), std::nullopt);
        return;
    }
    // OpenForm takes its argument by value, so the original is moved from even when the form is
    // refused; the copy is what carries error 3 back.
    auto copy = dismissed;
    if (!OpenForm(std::move(dismissed)))
        Report(std::move(copy), FormError{3, "A consent form is already showing."});
}

// Unlike the call above, this ignores `obtained`, so a player who already answered can open the
// form again and change the choice.
void ScriptedConsent::ShowPrivacyOptionsForm(Done dismissed) {
    if (PrivacyOptionsRequirement() != PrivacyOptionsRequirementStatus::Required) {
        Report(std::move(dismissed), FormError{4, "Privacy options form is not required."});
        return;
    }
    auto copy = dismissed;
    if (!OpenForm(std::move(dismissed)))
        Report(std::move(copy), FormError{3, "A consent form is already showing."});
}

PrivacyOptionsRequirementStatus ScriptedConsent::PrivacyOptionsRequirement() {
    std::lock_guard lock(Lock());
    return S().script == ConsentScript::Required ? PrivacyOptionsRequirementStatus::Required
                                                 : PrivacyOptionsRequirementStatus::NotRequired;
}

std::string ScriptedConsent::GetSharedString(std::string_view key) {
    std::lock_guard lock(Lock());
    auto it = S().shared.find(key);
    if (it == S().shared.end())
        return {};
    // A key holding a number gives an empty string, as a missing key does; GetSharedInt likewise
    // gives 0 for a text, even for "1".
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
}

int ScriptedConsent::GetSharedInt(std::string_view key) {
    std::lock_guard lock(Lock());
    auto it = S().shared.find(key);
    if (it == S().shared.end())
        return 0;
    const auto* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

bool ScriptedConsent::FormShowing() {
    std::lock_guard lock(Lock());
    return static_cast<bool>(S().pendingForm);
}

bool ScriptedConsent::AnswerForm(const std::string& purposeConsents, int gdprApplies) {
    return CloseForm(std::nullopt, &purposeConsents, gdprApplies);
}

bool ScriptedConsent::FailForm(const std::string& message) {
    return CloseForm(FormError{5, message}, nullptr, 0);
}

std::optional<ConsentRequestParameters> ScriptedConsent::LastParameters() {
    std::lock_guard lock(Lock());
    return S().lastParameters;
}

// Counts consent and privacy forms together; a request refused because one was open does not
// count.
int ScriptedConsent::FormsShown() {
    std::lock_guard lock(Lock());
    return S().formsShown;
}

void ScriptedConsent::WaitIdle() {
    Thread().WaitIdle();
}

std::thread::id ScriptedConsent::ThreadId() {
    return Thread().id();
}

// Waits before locking, since a queued callback may need the lock. The callback of a form still
// open is dropped without being run.
void ScriptedConsent::Reset() {
    Thread().WaitIdle();
    std::lock_guard lock(Lock());
    S() = State{};
}

}  // namespace sdk
