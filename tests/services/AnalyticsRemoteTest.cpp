/*
 * Exercises revenue events, consent mode and remote config against a scripted analytics backend,
 * including how fetched settings reach the ads facade. A test usually scripts the backend first
 * and then starts the service, because the fetch happens in the frames right after the start;
 * lookups and events are checked after that. The service classes and the backend are used through
 * static calls, so the script, the registered defaults and the hasInitialized flag are shared
 * state that a test must set before the step that depends on it.
 */
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/SystemServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ScriptedAnalytics.h"
#include "services/AdmobConsentController.h"
#include "services/FirebaseAnalytics.h"
#include "services/FirebaseInitializer.h"
#include "services/FirebaseRemote.h"
#include "tests/services/AdsTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using game::FetchSource;
using game::FirebaseRemote;
using sdk::ScriptedAnalytics;
using Format = game::AnalyticsManager::AdFormatX;

// Adds the analytics start to the ads fixture, since the service is started through the facade and
// the facade is also where the fetched settings end up.
class AnalyticsRemoteTest : public adstest::AdsTest {
protected:
    /// The service starts, hands over the defaults, fetches and activates within a few frames.
    void StartService() {
        StartLayer();
        // StartLayer has already run one frame, so the service gets five in all; checking sooner
        // could catch it before the fetched values are active.
        for (int i = 0; i < 4; ++i)
            Frame();
    }
};

TEST_F(AnalyticsRemoteTest, RevenueEventsCarryTheirSixParametersForBothNetworks) {
    StartService();
    ASSERT_TRUE(game::FirebaseInitializer::hasInitialized.load());
    const sdk::AdValue paid{2500, "EUR"};
    game::FirebaseAnalytics::SendRevenueAdmob(&paid, "ca-app-pub-unit/1", Format::Rewarded);
    const sdk::ImpressionData impression{0.0123, "Pangle", "max-unit-7"};
    game::FirebaseAnalytics::SendRevenueApplovin(&impression, Format::MRec);
    // A null value must be dropped without an event, which is why the list below holds two entries
    // for four calls.
    game::FirebaseAnalytics::SendRevenueAdmob(nullptr, "ca-app-pub-unit/1", Format::Banner);
    game::FirebaseAnalytics::SendRevenueApplovin(nullptr, Format::Banner);

    using P = sdk::Parameter;
    // 2500 millionths make 0.0025, computed in single precision and so 0.0024999999441206455 once
    // widened to double, while the AppLovin value stays the double 0.0123. The AppLovin impression
    // is given no currency here, yet its event carries USD. Whole vectors are compared, so the
    // order of the parameters counts too.
    const std::vector<sdk::LoggedEvent> expected{
        {"ad_impression",
         {P{"ad_platform", "Admob"}, P{"ad_source", "Admob_Native"}, P{"ad_unit_name", "ca-app-pub-unit/1"},
          P{"ad_format", "Rewarded"}, P{"value", 0.0024999999441206455}, P{"currency", "EUR"}}},
        {"ad_impression",
         {P{"ad_platform", "AppLovin"}, P{"ad_source", "Pangle"}, P{"ad_unit_name", "max-unit-7"},
          P{"ad_format", "MRec"}, P{"value", 0.0123}, P{"currency", "USD"}}},
    };
    EXPECT_EQ(ScriptedAnalytics::Events(), expected);
}

TEST_F(AnalyticsRemoteTest, NothingIsSentOrConsentedBeforeTheServiceHasStarted) {
    // Has to be scripted before Initialize, so that this start fails.
    ScriptedAnalytics::SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
    int continued = 0;
    game::FirebaseInitializer::Initialize([&] { ++continued; });
    Frame();
    Frame();
    EXPECT_EQ(continued, 1) << "the start-up chain goes on without the service";
    EXPECT_FALSE(game::FirebaseInitializer::hasInitialized.load());
    EXPECT_FALSE(log.Contains("[Firebase] Successfully initialized"));

    const sdk::AdValue paid{2500, "USD"};
    // Both calls depend on hasInitialized, which is still false, so neither may leave a trace in
    // the backend.
    game::FirebaseAnalytics::SendRevenueAdmob(&paid, "unit", Format::Interstitial);
    game::FirebaseAnalytics::UpdateConsentStatus();
    EXPECT_TRUE(ScriptedAnalytics::Events().empty());
    EXPECT_TRUE(ScriptedAnalytics::Consent().empty());
    ads->Log_FB_Event("mission_complete");  // game events do not wait for the service
    EXPECT_EQ(ScriptedAnalytics::EventNames(), std::vector<std::string>{"mission_complete"});
}

TEST_F(AnalyticsRemoteTest, ConsentModeFollowsTheStoredPersonalisation) {
    StartService();
    // Granted comes first and Denied second, so the second pass also proves that an earlier grant
    // is overwritten.
    for (int personalized : {1, 0}) {
        // The update reads the stored value when it is called, so the preference has to be written
        // first.
        engine::PlayerPrefs::SetInt(game::AdmobConsentController::kIsPersonalizedKey, personalized);
        game::FirebaseAnalytics::UpdateConsentStatus();
        const auto status = personalized ? sdk::ConsentStatus::Granted : sdk::ConsentStatus::Denied;
        const std::map<sdk::ConsentType, sdk::ConsentStatus> expected{
            {sdk::ConsentType::AdStorage, status},
            {sdk::ConsentType::AdUserData, status},
            {sdk::ConsentType::AdPersonalization, status},
        };
        // Comparing the whole map also catches a consent type that was set but is not listed
        // above.
        EXPECT_EQ(ScriptedAnalytics::Consent(), expected);
        EXPECT_TRUE(log.Contains(std::string("[Firebase] Consent status is ") +
                                 (personalized ? "Granted" : "Denied")));
    }
}

TEST_F(AnalyticsRemoteTest, LookupsBeforeAndAfterTheServiceStartsTellTheirSource) {
    // Registered before the start because the service is handed the defaults then; floatvalue is
    // read back from that copy further down.
    FirebaseRemote::AddOrUpdateValue("intvalue", 25);
    FirebaseRemote::AddOrUpdateValue("stringvalue", "local");
    FirebaseRemote::AddOrUpdateValue("floatvalue", 0.99f);

    // Before the start: the in-app default, else the start value.
    auto before = FirebaseRemote::GetValueInteger("intvalue");
    EXPECT_EQ(before.Value, 25);
    EXPECT_EQ(before.Source, FetchSource::DefaultValue);
    // Before the start, a key without a default gives the empty value but still reports
    // RemoteValue, so the source alone does not prove that a server answered.
    auto missing = FirebaseRemote::GetValueString("never_registered");
    EXPECT_EQ(missing.Value, "");
    EXPECT_EQ(missing.Source, FetchSource::RemoteValue);
    EXPECT_TRUE(
        log.Contains("[Firebase] 3rd RemoteValue of key 'never_registered' is '' with source 'RemoteValue'"));

    // stringvalue has both a local default and a server value, so the server has to win; flag
    // exists only on the server.
    ScriptedAnalytics::SetRemoteValues({{"stringvalue", "from server"}, {"flag", "true"}});
    StartService();
    auto remote = FirebaseRemote::GetValueString("stringvalue");
    EXPECT_EQ(remote.Value, "from server");
    EXPECT_EQ(remote.Source, FetchSource::RemoteValue);
    EXPECT_TRUE(FirebaseRemote::GetValueBoolean("flag").Value);
    auto fromDefaults = FirebaseRemote::GetValueFloat("floatvalue");
    EXPECT_FLOAT_EQ(fromDefaults.Value, 0.99f);
    EXPECT_EQ(fromDefaults.Source, FetchSource::DefaultValue) << "the service's copy of the defaults";
    // The same unregistered key reported RemoteValue before the start and reports StaticValue now.
    // Code that tells sources apart has to allow for both.
    auto unknown = FirebaseRemote::GetValueInteger("never_registered");
    EXPECT_EQ(unknown.Value, 0);
    EXPECT_EQ(unknown.Source, FetchSource::StaticValue);
    // The ordinal in the line tells the lookup path: 1st when the running service was asked, 3rd
    // above when there was neither a service nor a default.
    EXPECT_TRUE(log.Contains(
        "[Firebase] 1st RemoteValue of key 'stringvalue' is 'from server' with source 'RemoteValue'"));
}

TEST_F(AnalyticsRemoteTest, UnreadableValuesAndDefaultsOfAnotherTypeFallBackWithoutThrowing) {
    FirebaseRemote::AddOrUpdateValue("count", 7);
    FirebaseRemote::AddOrUpdateValue("ratio", 3);  // an int where a float is read
    // Text that cannot be read as an integer, set against a usable default of 7.
    ScriptedAnalytics::SetRemoteValues({{"count", "lots"}});
    StartService();

    auto count = FirebaseRemote::GetValueInteger("count");
    // The failed conversion is logged and the lookup goes on to the registered default, reporting
    // that as the source.
    EXPECT_EQ(count.Value, 7);
    EXPECT_EQ(count.Source, FetchSource::DefaultValue);
    EXPECT_TRUE(log.Contains("[Firebase] 1st RemoteValue of key 'count' failed!"));
    EXPECT_TRUE(log.ContainsFragment("[Firebase] Exception > Message : "));

    // Lowering the flag sends the next lookup to the in-app defaults, where ratio is held as an
    // int. Reading it as a float gives 0 and not 3, with the same source as a key that was never
    // registered.
    game::FirebaseInitializer::hasInitialized.store(false);
    auto ratio = FirebaseRemote::GetValueFloat("ratio");
    EXPECT_EQ(ratio.Value, 0.0f);
    EXPECT_EQ(ratio.Source, FetchSource::RemoteValue);
}

TEST_F(AnalyticsRemoteTest, RegisteringAKeyTwiceKeepsTheSecondValue) {
    FirebaseRemote::AddOrUpdateValue("booleanvalue", true);
    FirebaseRemote::AddOrUpdateValue("booleanvalue", false);
    EXPECT_EQ(log.Count("[Firebase] RemoteKey Added : booleanvalue"), 1);
    EXPECT_EQ(log.Count("[Firebase] RemoteKey Updated : booleanvalue"), 1);
    // The service is not started here, so this reads the in-app default, which must be the second
    // value.
    EXPECT_FALSE(FirebaseRemote::GetValueBoolean("booleanvalue").Value);
}

TEST_F(AnalyticsRemoteTest, ASuccessfulFetchHandsAdsSettingsToTheFacade) {
    // The setting arrives as JSON text whose fields match the facade's members; 70 replaces the 45
    // that the facade otherwise holds.
    ScriptedAnalytics::SetRemoteValues(
        {{"AdsSettings", R"({"IntervalPanelTimer": 70, "ShowAllAds": false})"}});
    int raised = 0;
    // Subscribed before the start, because the event is raised during the frames that StartService
    // runs.
    FirebaseRemote::OnFetchComplete.Subscribe(nullptr, [&] { ++raised; });
    StartService();
    EXPECT_EQ(ads->IntervalPanelTimer, 70);
    EXPECT_FALSE(ads->ShowAllAds);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(
        log.ContainsFragment("[Firebase] RemoteConfig data loaded and ready for use. Last fetch time "));
}

TEST_F(AnalyticsRemoteTest, AFailedOrUnfinishedFetchKeepsTheSettings) {
    struct Case {
        bool online;
        bool completes;
        const char* line;
    };
    // Offline, the fetch finishes but reports Failure; online with completion switched off, it
    // does not finish. Each case is told apart by its own log line.
    const Case cases[] = {
        {false, true,
         "[Firebase] RemoteConfig FetchComplete was unsuccessful info.LastFetchStatus : Failure"},
        {true, false, "[Firebase] RemoteConfig Retrieval hasn't finished."},
    };
    for (const auto& c : cases) {
        // Every case needs a start of its own: the old script is reset, the flag lowered, and the
        // new script completed before Initialize, since the frames after it do the fetching.
        ScriptedAnalytics::Reset();
        game::FirebaseInitializer::hasInitialized.store(false);
        os::SystemServices::SetInternetReachable(c.online);
        ScriptedAnalytics::SetFetchCompletes(c.completes);
        ScriptedAnalytics::SetRemoteValues({{"AdsSettings", R"({"IntervalPanelTimer": 70})"}});
        game::FirebaseInitializer::Initialize({});
        for (int i = 0; i < 4; ++i)
            Frame();
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        // The script offered 70, but nothing was activated, so the facade keeps its 45.
        EXPECT_EQ(ads->IntervalPanelTimer, 45) << c.line;
    }
}

TEST_F(AnalyticsRemoteTest, TheDataDirectoryHoldsTheEventRecordAndTheRemoteFile) {
    TempDir dir;
    ScriptedAnalytics::SetDataDirectory(dir.path());
    // Here AdsSettings is a nested object and intvalue a bare number, while the scripted values
    // are all strings; both forms have to work. The file must exist before the start, which reads
    // it.
    dir.Write("remote_config.json", R"({"AdsSettings": {"IntervalPanelTimer": 90}, "intvalue": 12})");
    StartService();
    EXPECT_EQ(ads->IntervalPanelTimer, 90);
    EXPECT_EQ(FirebaseRemote::GetValueInteger("intvalue").Value, 12);

    ads->Log_FB_Event("drone_mode");
    const sdk::AdValue paid{1000000, "USD"};
    // The quote inside the unit name must come out escaped, or the record would not be valid JSON.
    // 1000000 millionths are written as 1.0.
    game::FirebaseAnalytics::SendRevenueAdmob(&paid, "unit\"quoted", Format::AppOpen);
    std::istringstream lines(dir.Read("analytics.jsonl"));
    std::vector<std::string> records;
    // The file holds one JSON record per line, in the order the events were sent.
    for (std::string line; std::getline(lines, line);)
        records.push_back(line);
    ASSERT_EQ(records.size(), 2u);
    // Only a fragment is matched, which leaves room for other fields in the record. An event
    // without parameters still writes an empty params object.
    EXPECT_NE(records[0].find(R"("event":"drone_mode","params":{})"), std::string::npos) << records[0];
    EXPECT_NE(records[1].find(
                  R"("event":"ad_impression","params":{"ad_platform":"Admob","ad_source":"Admob_Native",)"
                  R"("ad_unit_name":"unit\"quoted","ad_format":"AppOpen","value":1.0,"currency":"USD"})"),
              std::string::npos)
        << records[1];
}

TEST_F(AnalyticsRemoteTest, AMalformedRemoteFileIsReportedAndIgnored) {
    TempDir dir;
    ScriptedAnalytics::SetDataDirectory(dir.path());
    // The text breaks off after the key, so it cannot be parsed.
    dir.Write("remote_config.json", R"({"AdsSettings": )");
    FirebaseRemote::AddOrUpdateValue("intvalue", 25);
    StartService();
    EXPECT_TRUE(log.ContainsFragment("remote_config.json ignored: "));
    // With the file ignored there is no remote value, so the lookup falls back to the registered
    // default and the start still completes.
    EXPECT_EQ(FirebaseRemote::GetValueInteger("intvalue").Source, FetchSource::DefaultValue);
    EXPECT_EQ(ads->IntervalPanelTimer, 45);
}

}  // namespace
