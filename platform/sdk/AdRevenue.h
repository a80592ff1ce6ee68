#pragma once

#include <cstdint>
#include <string>

namespace sdk {

/// What the first ad network reports for a paid impression: the value in micro-units of `CurrencyCode`.
struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
};

/// What the mediation network reports for a paid impression: revenue in US dollars, the network
/// that filled it and the ad unit.
struct ImpressionData {
    double Revenue = 0.0;
    std::string NetworkName;
    std::string AdUnitIdentifier;
};

}  // namespace sdk
