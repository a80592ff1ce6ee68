#pragma once

#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

/// A loading screen that shows a random tip every `TipChangeDelay` seconds and cycles its
/// pictures every `SpriteChangeDelay` seconds.
class LoadingTips : public engine::MonoBehaviour {
public:
    LoadingTips();

    engine::Ref<engine::Text> tipText;
    /// Sprite names of the pictures, shown on SplashImage in order.
    std::vector<std::string> LoadingSprites;
    engine::Ref<engine::Image> SplashImage;
    float TipChangeDelay = 3.0f;
    float SpriteChangeDelay = 3.0f;
    std::vector<std::string> tips = DefaultTips();
    int couter = -1;

    void Start() override;
    /// One of `tips`, uniformly at random (empty when there are none).
    [[nodiscard]] std::string GetRandomTip() const;
    /// Shows the next picture, wrapping to the first after the last.
    void ChangeSprite();

    [[nodiscard]] static std::vector<std::string> DefaultTips();

private:
    engine::Routine CycleTips();
};

}  // namespace game
