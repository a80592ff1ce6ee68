/*
 * Runs the reward ladder from two stored values: the number of days claimed in this cycle and the
 * time of the last claim. Start greys the claimed days, then either returns because 24 hours
 * haven't passed or opens the next day and shows the dialog shortly after. CollectDailyReward
 * recolours the day, stores the claim and its coins together, and hides the dialog.
 */
#include "flow/DailyRewardScript.h"

#include <charconv>
#include <chrono>
#include <string>

#include "flow/Wallet.h"
#include "flow/coinsmanger.h"
#include "platform/engine/Color.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTransaction.h"

namespace game {

using engine::PlayerPrefs;

std::string DailyRewardScript::StampFor(os::DeviceClock::TimePoint local) {
    return std::to_string(os::DeviceClock::ToBinaryLocal(local));
}

std::optional<os::DeviceClock::TimePoint> DailyRewardScript::ReadStamp(const std::string& text) {
    std::int64_t binary = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, binary);
    // The whole text must be a number: "12x" parses as 12 but stops at the x, so it is refused.
    // FromBinary then decides whether the number is a valid date.
    if (text.empty() || ec != std::errc{} || ptr != end)
        return std::nullopt;
    return os::DeviceClock::FromBinary(binary);
}

bool DailyRewardScript::HasDay(int dayIndex) const {
    return dayIndex >= 0 && dayIndex < static_cast<int>(DRewardOBj.size());
}

// Tints come from rewards, a separate list from DRewardOBj, so this needs its own range check
// rather than HasDay.
void DailyRewardScript::TintDay(int dayIndex, engine::Color colour) {
    if (dayIndex < 0 || dayIndex >= static_cast<int>(rewards.size()))
        return;
    if (auto& image = rewards[static_cast<std::size_t>(dayIndex)])
        image->SetColor(colour);
}

void DailyRewardScript::OpenDay(int dayIndex) {
    if (!HasDay(dayIndex))
        return;
    auto& day = DRewardOBj[static_cast<std::size_t>(dayIndex)];
    if (day.BgHolder)
        day.BgHolder->SetColor(ToCollectSprite);
    if (day.Holder)
        day.Holder->gameObject()->SetActive(true);
}

void DailyRewardScript::Start() {
    // The count of claimed days doubles as the index of the next one: after 3 claims, days 0 to 2
    // turn grey and index 3 is the day to open.
    int dayCheck = PlayerPrefs::GetInt(kDayCheckKey);
    for (int i = 0; i < dayCheck; ++i)
        TintDay(i, kGrey);

    if (dayCheck != 0) {
        // A stamp that is missing or unreadable can't prove a claim within the last day, so the
        // next day opens rather than locking the ladder for good.
        auto stamp = ReadStamp(PlayerPrefs::GetString(kStampKey));
        if (!stamp)
            engine::Debug::LogWarning("DailyReward: no readable DayCollectStamp; opening the next day");
        // Exactly 24 hours still counts as waiting. Returning here also skips the dialog, so it
        // isn't opened by this routine when there is nothing to claim.
        if (stamp && os::DeviceClock::LocalNow() <= *stamp + std::chrono::hours(24))
            return;
        // With 7 days, the count reaches 7 after the last claim and goes back to 0 here. This
        // follows the 24-hour test, so the new cycle can't start early.
        if (dayCheck >= NumberOfDays) {
            dayCheck = 0;
            PlayerPrefs::SetInt(kDayCheckKey, 0);
        }
        OpenDay(dayCheck);
        // After a reset, day 0 was greyed by the loop above, so it is set back to white.
        TintDay(dayCheck, engine::Color::white());
    } else {
        OpenDay(0);
    }
    StartCoroutine(ShowDialogSoon());
}

void DailyRewardScript::CollectDailyReward(int dayIndex) {
    if (!HasDay(dayIndex)) {
        engine::Debug::LogError("DailyReward: no day " + std::to_string(dayIndex));
        return;
    }
    auto& day = DRewardOBj[static_cast<std::size_t>(dayIndex)];
    if (day.BgHolder)
        day.BgHolder->SetColor(CollectedSprite);
    if (day.Holder)
        day.Holder->gameObject()->SetActive(false);
    TintDay(dayIndex, kGrey);

    {
        // The claim and its payment are one commit: a day marked collected is a day paid.
        engine::PrefsTransaction claim;
        PlayerPrefs::SetInt(kDayCheckKey, PlayerPrefs::GetInt(kDayCheckKey) + 1);
        PlayerPrefs::SetString(kStampKey, StampFor(os::DeviceClock::LocalNow()));
        Wallet::Add(day.CoinValue);
    }
    // The transaction closes with the block above, so the coin display is updated after the
    // payment is committed.
    if (coinsmanger::Instance)
        coinsmanger::Instance->UpdateCoins();
    StartCoroutine(HideDialogSoon());
}

void DailyRewardScript::SetDialogShown(bool shown) {
    if (MainDailyRewardHolder)
        MainDailyRewardHolder->gameObject()->SetActive(shown);
}

engine::Routine DailyRewardScript::ShowDialogSoon() {
    // Real time passes even at time scale 0, so a paused game doesn't hold the dialog back.
    co_await engine::WaitForSecondsRealtime(0.5f);
    SetDialogShown(true);
}

engine::Routine DailyRewardScript::HideDialogSoon() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    SetDialogShown(false);
}

}  // namespace game
