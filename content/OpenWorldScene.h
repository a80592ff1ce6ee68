#pragma once

namespace content {

static constexpr const char* kOpenWorldScene = "OpenWorld";

/// Build index 2: the open world with its scene controller, pools, HUD and staging objects.
void RegisterOpenWorldScene();

}  // namespace content
