#pragma once

#include <string>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Shows the offline panel (template "Prefabs/InternetPanel") while the device is offline, when
/// the facade's ShowInternetPopup is on.
class InternetPanelManager : public engine::MonoBehaviour {
public:
    enum class PopupStatus {
        OnDemand = 0,       // only when asked
        OnUpdateLoop = 1,   // follow the internet poll
        OnSceneChange = 2,  // test at every scene change
    };

    InternetPanelManager();

    /// Called by AdsManager::Initialize: in OnUpdateLoop mode the facade's poll reports to Hide.
    void Initialize();
    /// Online: removes the panel. Offline: shows it (once) when the facade's ShowInternetPopup is on.
    void Hide(bool internetStatus);

    void OnEnable() override;
    void OnDisable() override;

    PopupStatus Visibility = PopupStatus::OnSceneChange;
    std::string resourcePath = "Prefabs/InternetPanel";
    /// The panel currently shown, or empty.
    engine::Ref<engine::GameObject> Panel;
};

}  // namespace game
