/*
 * Covers how remote ad settings are read from JSON and applied to the ads facade. FromJson turns a
 * text into a complete record or into nothing plus an error message, and ApplyRemoteSettings
 * copies a record's values into the facade's fields. Three kinds of text need telling apart: a
 * valid one replaces the settings, a malformed one changes nothing, and an empty one clears the
 * stored record but leaves the settings as they are.
 */
#include "tests/services/AdsTestSupport.h"

namespace {

using adstest::AdsTest;
using game::AdsRemoteSettings;

TEST(AdsRemoteSettingsRead, EmptyAndMalformedTextsYieldNoRecord) {
    const char* cases[] = {
        "",                                       // nothing fetched
        "{",                                      // truncated
        "not json",                               //
        "[]",                                     // not an object
        "5",                                      //
        "{\"ShowAllAds\": 1}",                    // number for a bool
        "{\"NextInterstitialDelay\": \"10\"}",    // text for an int
        "{\"NextInterstitialDelay\": 2.5}",       // fraction for an int
        "{\"IntervalPanelTimer\": 99999999999}",  // out of int range
    };
    for (const char* text : cases) {
        std::string error;
        // Types are strict, with no conversion between numbers, texts and booleans, and each
        // rejection must also fill in the error text.
        EXPECT_EQ(AdsRemoteSettings::FromJson(text, &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // A fetched body is bytes: a NUL does not end it.
    const std::string nul("{\"ShowAllAds\": false}\0garbage", 29);
    // The explicit length of 29 covers 21 bytes of valid JSON, the NUL and 7 bytes after it.
    // Without the length the string would end at the NUL and the text would parse.
    EXPECT_EQ(AdsRemoteSettings::FromJson(nul), std::nullopt);
}

TEST(AdsRemoteSettingsRead, AbsentMembersKeepTheRecordDefaults) {
    EXPECT_EQ(AdsRemoteSettings::FromJson("{}"), AdsRemoteSettings{});

    // Members left out keep their defaults and the unknown SomethingNew is ignored, so a server
    // can add settings without breaking this reader.
    auto partial = AdsRemoteSettings::FromJson(
        R"({"ShowAllAds": false, "NextInterstitialDelay": 25, "IsRidesFree": true, "SomethingNew": [1, 2]})");
    ASSERT_TRUE(partial);
    AdsRemoteSettings expected;
    expected.ShowAllAds = false;
    expected.NextInterstitialDelay = 25;
    expected.IsRidesFree = true;
    EXPECT_EQ(*partial, expected);
}

TEST_F(AdsTest, RemoteEmptyObjectSetsEveryRemoteFieldToTheRecordDefaults) {
    ads->ApplyRemoteSettings("{}");
    // Absent members still overwrite the facade's fields. The interstitial delay goes from the
    // component's own 3 to the record's 10, and the panel timer from 45 to 50.
    EXPECT_EQ(ads->NextInterstitialDelay, 10);
    EXPECT_EQ(ads->IntervalPanelTimer, 50);
    EXPECT_TRUE(ads->showGetInCarAd);
    EXPECT_TRUE(ads->showExtraAds);
    EXPECT_TRUE(ads->showIntervalPanel);
    EXPECT_FALSE(ads->IsRidesFree);
    EXPECT_TRUE(ads->ShowAllAds);
    ASSERT_TRUE(ads->RemoteSettings());
    EXPECT_EQ(*ads->RemoteSettings(), AdsRemoteSettings{});
}

TEST_F(AdsTest, RemoteTextThatDoesNotParseChangesNothing) {
    ads->ApplyRemoteSettings(R"({"IntervalPanelTimer": 70})");
    // The timer of 80 is valid but the text for ShowAllAds is not, so the whole record is refused.
    // Applying it in part would leave 80 here instead of 70.
    ads->ApplyRemoteSettings(R"({"IntervalPanelTimer": 80, "ShowAllAds": "no"})");
    EXPECT_EQ(ads->IntervalPanelTimer, 70);
    EXPECT_EQ(ads->RemoteSettings()->IntervalPanelTimer, 70);
    EXPECT_TRUE(log.ContainsFragment("[Firebase] AdsSettings could not be read"));
}

TEST_F(AdsTest, EmptyRemoteTextClearsTheRecordAndKeepsTheSettings) {
    ads->ApplyRemoteSettings(R"({"IntervalPanelTimer": 70, "showIntervalPanel": true})");
    // Unlike a malformed text, an empty one drops the stored record, while the values it had
    // already set stay in force.
    ads->ApplyRemoteSettings("");
    EXPECT_EQ(ads->RemoteSettings(), std::nullopt);
    EXPECT_EQ(ads->IntervalPanelTimer, 70);
    EXPECT_TRUE(ads->showIntervalPanel);
}

TEST_F(AdsTest, ComponentDefaultsHoldUntilARecordArrives) {
    EXPECT_EQ(ads->RemoteSettings(), std::nullopt);
    // These component defaults differ from the record's 10, 50 and true, so the facade behaves
    // differently before and after the first record arrives.
    EXPECT_EQ(ads->NextInterstitialDelay, 3);
    EXPECT_EQ(ads->IntervalPanelTimer, 45);
    EXPECT_FALSE(ads->showIntervalPanel);
    EXPECT_FALSE(ads->showGetInCarAd);
}

}  // namespace
