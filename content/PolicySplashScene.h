#pragma once

namespace content {

static constexpr const char* kPolicySplashScene = "PolicySplash";
static constexpr const char* kPolicyPanelTemplate = "Prefabs/PolicyPanel (Landscape)";

/// Build index 0: the privacy-policy splash that starts the monetization layer, then a 10-second
/// loading bar (app-open ad past 80 per cent) into the main menu. Also registers the panel template.
void RegisterPolicySplashScene();

}  // namespace content
