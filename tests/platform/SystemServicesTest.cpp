#include "platform/os/SystemServices.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"

namespace {

using engine::LogCapture;
using os::SystemServices;
using os::ToastRecord;

// Resets before and after each test, so that neither earlier records nor changed answers leak into
// this test or the next.
class SystemServicesTest : public ::testing::Test {
protected:
    void SetUp() override { SystemServices::Reset(); }
    void TearDown() override { SystemServices::Reset(); }
};

TEST_F(SystemServicesTest, BrowserAndToastCallsAreRecordedInOrderAndLogged) {
    LogCapture log;
    SystemServices::OpenURL("https://example.com/privacy");
    SystemServices::Toast("Sorry, No Internet Connection!", true);
    SystemServices::Toast("PrivacyPolicy is missing!");
    SystemServices::OpenURL("");

    // An empty address is recorded like any other, and its log line below is just the prefix with
    // its trailing space.
    EXPECT_EQ(SystemServices::OpenedURLs(), (std::vector<std::string>{"https://example.com/privacy", ""}));
    // The second toast was called without its flag, which therefore reads as false.
    EXPECT_EQ(SystemServices::Toasts(), (std::vector<ToastRecord>{{"Sorry, No Internet Connection!", true},
                                                                  {"PrivacyPolicy is missing!", false}}));
    EXPECT_EQ(SystemServices::ToastTexts(),
              (std::vector<std::string>{"Sorry, No Internet Connection!", "PrivacyPolicy is missing!"}));
    // The log shows both kinds of call in one sequence, which the separate lists of URLs and
    // toasts can't show.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"OpenURL: https://example.com/privacy",
                                                     "Toast: Sorry, No Internet Connection!",
                                                     "Toast: PrivacyPolicy is missing!", "OpenURL: "}));
}

TEST_F(SystemServicesTest, QuitAndTheWifiPickerAreRecordedAndThePickerCanBeMadeToFail) {
    EXPECT_FALSE(SystemServices::QuitRequested());
    // The request is only noted: the process runs on, and the test can read the flag.
    SystemServices::Quit();
    EXPECT_TRUE(SystemServices::QuitRequested());

    EXPECT_TRUE(SystemServices::OpenWifiSettings());
    SystemServices::SetWifiSettingsAvailable(false);
    EXPECT_FALSE(SystemServices::OpenWifiSettings());
    // Of the two attempts only the successful one counts.
    EXPECT_EQ(SystemServices::WifiSettingsOpenCount(), 1);
}

TEST_F(SystemServicesTest, DeviceAnswersAreSettableAndResetRestoresEveryDefault) {
    const std::string defaultId = SystemServices::AdvertisingId();
    EXPECT_EQ(defaultId, SystemServices::kDefaultAdvertisingId);
    EXPECT_TRUE(SystemServices::IsInternetReachable());
    EXPECT_EQ(SystemServices::SystemLanguage(), "English");

    // Each answer is moved off its default first, since Reset could otherwise do nothing and still
    // pass the checks below.
    SystemServices::SetAdvertisingId("test-id");
    SystemServices::SetInternetReachable(false);
    SystemServices::SetSystemLanguage("German");
    SystemServices::SetWifiSettingsAvailable(false);
    SystemServices::Quit();
    SystemServices::Toast("t");
    SystemServices::OpenURL("u");
    EXPECT_EQ(SystemServices::AdvertisingId(), "test-id");
    EXPECT_FALSE(SystemServices::IsInternetReachable());
    EXPECT_EQ(SystemServices::SystemLanguage(), "German");

    SystemServices::Reset();
    EXPECT_EQ(SystemServices::AdvertisingId(), defaultId);
    EXPECT_TRUE(SystemServices::IsInternetReachable());
    EXPECT_EQ(SystemServices::SystemLanguage(), "English");
    // Availability is checked through the call itself, which would return false if the setting
    // made above had survived Reset.
    EXPECT_TRUE(SystemServices::OpenWifiSettings());
    EXPECT_FALSE(SystemServices::QuitRequested());
    EXPECT_TRUE(SystemServices::Toasts().empty());
    EXPECT_TRUE(SystemServices::OpenedURLs().empty());
}

}  // namespace
