#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

/// The pet shop of the main menu: one pet at a time, with its name, its model, a buy-or-select
/// button and, while it is locked, a video button with its progress. Main thread only.
class PetSelectionUI : public engine::MonoBehaviour {
public:
    PetSelectionUI();

    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Button> rvButton;
    engine::Ref<engine::Text> rvCountText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> MoneyIcon;
    engine::Ref<engine::Transform> previewContainer;
    engine::Vector3 previewPosition = engine::Vector3::zero();
    engine::Vector3 previewRotation{0.0f, 180.0f, 0.0f};
    /// Kept for the scene; the preview keeps its template's scale.
    float previewScale = 1.0f;
    /// The pet shown.
    int currentIndex = 0;
    engine::Ref<engine::GameObject> currentPreview;

    void Start() override;

    void OnPrev();
    void OnNext();
    /// Selects the pet shown when it is unlocked, else buys it for its price.
    void OnAction();
    /// A rewarded video towards the pet shown, while it is locked.
    void OnWatchAd();

    void RefreshUI();
    void UpdateActionButton();
    void UpdateRVButton();

private:
    void Step(int by);
};

}  // namespace game
