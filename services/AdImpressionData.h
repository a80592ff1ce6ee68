#pragma once

#include <string>
#include <utility>

#include "services/AnalyticsManager.h"

namespace game {

/// The ad unit and format reported with each paid impression of an AdMob ad.
struct AdImpressionData {
    AdImpressionData() = default;
    AdImpressionData(std::string adUnit, AnalyticsManager::AdFormatX format)
        : AdUnit(std::move(adUnit)), Format(format) {}

    std::string AdUnit;
    AnalyticsManager::AdFormatX Format = AnalyticsManager::AdFormatX::Banner;
};

}  // namespace game
