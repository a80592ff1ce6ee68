/*
 * Records what the program asks of the system, such as quitting, opening a URL or showing a toast,
 * and hands back settable answers about the network, language and advertising id. Each request
 * only changes shared state, and URLs and toasts are also logged. One mutex guards that state, and
 * readers get copies, so a result does not change under the caller.
 */
#include "platform/os/SystemServices.h"

#include <mutex>

#include "platform/engine/Debug.h"

namespace os {

namespace {

struct State {
    bool quitRequested = false;
    std::vector<std::string> openedURLs;
    std::vector<ToastRecord> toasts;
    std::string advertisingId = SystemServices::kDefaultAdvertisingId;
    bool internetReachable = true;
    int wifiSettingsOpened = 0;
    bool wifiSettingsAvailable = true;
    std::string systemLanguage = "English";
};

// Kept outside State so that Reset can assign a fresh State while holding the lock. Take it before
// touching Shared().
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void SystemServices::Quit() {
    std::lock_guard lock(Mutex());
    // Only raises a flag for QuitRequested to report; it stays up until Reset.
    Shared().quitRequested = true;
}

bool SystemServices::QuitRequested() {
    std::lock_guard lock(Mutex());
    return Shared().quitRequested;
}

void SystemServices::OpenURL(std::string_view url) {
    {
        // The block ends the lock before logging, so the logger never runs with the mutex held.
        std::lock_guard lock(Mutex());
        Shared().openedURLs.emplace_back(url);
    }
    engine::Debug::Log("OpenURL: " + std::string(url));
}

std::vector<std::string> SystemServices::OpenedURLs() {
    std::lock_guard lock(Mutex());
    return Shared().openedURLs;
}

void SystemServices::Toast(std::string_view text, bool isLong) {
    {
        std::lock_guard lock(Mutex());
        Shared().toasts.push_back({std::string(text), isLong});
    }
    engine::Debug::Log("Toast: " + std::string(text));
}

std::vector<ToastRecord> SystemServices::Toasts() {
    std::lock_guard lock(Mutex());
    return Shared().toasts;
}

std::vector<std::string> SystemServices::ToastTexts() {
    std::vector<std::string> texts;
    // Toasts() locks and returns a copy. Taking the lock here as well would lock the same mutex
    // twice.
    for (auto& toast : Toasts())
        texts.push_back(toast.text);
    return texts;
}

std::string SystemServices::AdvertisingId() {
    std::lock_guard lock(Mutex());
    return Shared().advertisingId;
}

void SystemServices::SetAdvertisingId(std::string id) {
    std::lock_guard lock(Mutex());
    Shared().advertisingId = std::move(id);
}

bool SystemServices::IsInternetReachable() {
    std::lock_guard lock(Mutex());
    return Shared().internetReachable;
}

void SystemServices::SetInternetReachable(bool reachable) {
    std::lock_guard lock(Mutex());
    Shared().internetReachable = reachable;
}

bool SystemServices::OpenWifiSettings() {
    std::lock_guard lock(Mutex());
    auto& s = Shared();
    // A refused opening is not counted, so the count covers successful calls alone.
    if (!s.wifiSettingsAvailable)
        return false;
    ++s.wifiSettingsOpened;
    return true;
}

int SystemServices::WifiSettingsOpenCount() {
    std::lock_guard lock(Mutex());
    return Shared().wifiSettingsOpened;
}

void SystemServices::SetWifiSettingsAvailable(bool available) {
    std::lock_guard lock(Mutex());
    Shared().wifiSettingsAvailable = available;
}

std::string SystemServices::SystemLanguage() {
    std::lock_guard lock(Mutex());
    return Shared().systemLanguage;
}

void SystemServices::SetSystemLanguage(std::string language) {
    std::lock_guard lock(Mutex());
    Shared().systemLanguage = std::move(language);
}

void SystemServices::Reset() {
    std::lock_guard lock(Mutex());
    // Restores the defaults as well as clearing the records: the internet is reachable, Wi-Fi
    // settings are available and the language is English.
    Shared() = State{};
}

}  // namespace os
