#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os {

/// One toast the game asked the OS to show.
struct ToastRecord {
    std::string text;
    bool isLong = false;
    bool operator==(const ToastRecord&) const = default;
};

/// The OS services the game calls (quit, browser, toasts, advertising id, reachability, Wi-Fi
/// picker, system language). Nothing reaches a real OS: each call is recorded for the runner and
/// tests, and the device's answers are settable. Safe from any thread.
class SystemServices {
public:
    /// Asks the application to quit; recorded (the runner stops when it sees it).
    static void Quit();
    [[nodiscard]] static bool QuitRequested();

    /// Opens `url` in the system browser: recorded and logged as "OpenURL: <url>".
    static void OpenURL(std::string_view url);
    /// Every URL opened since the last Reset, oldest first.
    [[nodiscard]] static std::vector<std::string> OpenedURLs();

    /// Shows an OS toast: recorded and logged as "Toast: <text>". `isLong` picks the long duration.
    static void Toast(std::string_view text, bool isLong = false);
    /// Every toast shown since the last Reset, oldest first.
    [[nodiscard]] static std::vector<ToastRecord> Toasts();
    /// Just the texts of Toasts().
    [[nodiscard]] static std::vector<std::string> ToastTexts();

    /// The device's advertising id (a fixed fake, kDefaultAdvertisingId unless set).
    [[nodiscard]] static std::string AdvertisingId();
    static void SetAdvertisingId(std::string id);

    /// Whether the device reports a network route to the internet (default true).
    [[nodiscard]] static bool IsInternetReachable();
    static void SetInternetReachable(bool reachable);

    /// Opens the system's Wi-Fi network picker; recorded. Returns false (and records nothing) when the
    /// picker is set unavailable, so callers can take their fallback.
    static bool OpenWifiSettings();
    [[nodiscard]] static int WifiSettingsOpenCount();
    /// Whether OpenWifiSettings succeeds (default true).
    static void SetWifiSettingsAvailable(bool available);

    /// The system language's name as the engine reports it ("English" unless set).
    [[nodiscard]] static std::string SystemLanguage();
    static void SetSystemLanguage(std::string language);

    /// Clears every record and restores every default (test fixtures call this).
    static void Reset();

    static constexpr const char* kDefaultAdvertisingId = "5b0e3c1a-7d42-4f8e-9a61-2c3d4e5f6a7b";
};

}  // namespace os
