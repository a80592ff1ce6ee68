#pragma once

#include <string>
#include <vector>

namespace app {

/// The `dealers` command's answer: one line per dealer,
///     dealer NAME label=LABEL shown=yes|no level=K of N [running=LEVEL briefing|play] distance=D position=X
///     Y Z
/// (K the stored index of its next level, N its levels; `running` while one of its levels is
/// active), then, while the briefing camera flies, `camera objectCamera progress=P position=X Y Z`
/// (P the share of the path flown). Metres from the player, two decimals.
std::vector<std::string> DealerLines();

/// `dealer: LABEL briefing|play` while a dealer's level is active, else empty.
std::string DealerStatus();

}  // namespace app
