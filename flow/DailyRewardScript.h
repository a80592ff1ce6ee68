#pragma once

#include <optional>
#include <vector>

#include "flow/DailyRewardHandler.h"
#include "platform/engine/Color.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/os/DeviceClock.h"
#include "platform/ui/Image.h"

namespace game {

/// The main menu's seven-day reward ladder: one claim per 24 hours, days in order, the cycle
/// starting again after the last day. Kept in "DayCheck" and "DayCollectStamp".
class DailyRewardScript : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> MainDailyRewardHolder;
    std::vector<DailyRewardHandler> DRewardOBj;
    engine::Color ToCollectSprite = engine::Color::green();
    engine::Color CollectedSprite = engine::Color::white();
    int NumberOfDays = 7;
    std::vector<engine::Ref<engine::Image>> rewards;

    void Start() override;
    /// Claims day `dayIndex` (the open day's button passes its own index).
    void CollectDailyReward(int dayIndex);

    static constexpr const char* kDayCheckKey = "DayCheck";
    static constexpr const char* kStampKey = "DayCollectStamp";
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

    /// The stamp text for a local time: the signed 64-bit binary form of a local date-time
    /// (kind bits 10 and the UTC ticks) in decimal.
    [[nodiscard]] static std::string StampFor(os::DeviceClock::TimePoint local);
    /// The local time a stamp holds; empty for text that holds no valid date.
    [[nodiscard]] static std::optional<os::DeviceClock::TimePoint> ReadStamp(const std::string& text);

private:
    engine::Routine ShowDialogSoon();
    engine::Routine HideDialogSoon();
    void SetDialogShown(bool shown);
    void OpenDay(int dayIndex);
    void TintDay(int dayIndex, engine::Color colour);
    [[nodiscard]] bool HasDay(int dayIndex) const;
};

}  // namespace game
