/*
 * Builds tagged log lines and hands them to the engine's log. The level methods share one writer,
 * and the exception methods format their text and go through the error level.
 */
#include "services/DebugAds.h"

#include <array>
#include <string>

#include "platform/engine/Debug.h"

namespace game {

namespace {
// Indexed by the DebugTag value, so the order must match the enum: Consent is 2 and sits third.
constexpr std::array<std::string_view, 12> kTagNames = {
    "Admob",         "Applovin",    "Consent",         "Firebase",    "Adjust",     "Appmetrica",
    "GameAnalytics", "CustomEvent", "InAppPurchasing", "InAppReview", "Dispatcher", "AppCycle",
};

void Write(engine::LogLevel level, DebugTag tag, std::string_view message) {
    std::string line;
    // Of the 16 extra characters, brackets and blank take 3; a tag over 13, such as
    // InAppPurchasing with 15, may just make the string grow.
    line.reserve(message.size() + 16);
    line += '[';
    line += DebugAds::TagName(tag);
    line += "] ";
    line += message;
    engine::Debug::Write(level, line);
}
}  // namespace

std::string_view DebugAds::TagName(DebugTag tag) {
    auto index = static_cast<std::size_t>(tag);
    return index < kTagNames.size() ? kTagNames[index] : std::string_view("Unknown");
}

void DebugAds::Log(DebugTag tag, std::string_view message) {
    Write(engine::LogLevel::Info, tag, message);
}

void DebugAds::LogWarning(DebugTag tag, std::string_view message) {
    Write(engine::LogLevel::Warning, tag, message);
}

void DebugAds::LogError(DebugTag tag, std::string_view message) {
    Write(engine::LogLevel::Error, tag, message);
}

void DebugAds::LogException(DebugTag tag, const std::exception& e) {
    // C++ exceptions carry no stack trace; the field stays for the readers of these lines.
    LogError(tag, std::string("Exception > Message : ") + e.what() + ", StackTrace : ");
}

// For catch-all handlers, which have no exception object to ask for what().
void DebugAds::LogUnknownException(DebugTag tag) {
    LogError(tag, "Exception > Message : unknown exception, StackTrace : ");
}

}  // namespace game
