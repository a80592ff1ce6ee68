#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace game {

/// A first-run hint keyed by its object's name: blinks for 5 s of game time the first time, or
/// until its object is disabled, and never again on this installation. Main thread only.
class TrackPadAnim : public engine::MonoBehaviour {
public:
    TrackPadAnim();

    engine::Ref<engine::RectTransform> anim;

    void Start() override;
    void OnDisable() override;
    void DeActivated();

private:
    void StopHint();
};

}  // namespace game
