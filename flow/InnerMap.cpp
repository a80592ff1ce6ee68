#include "flow/InnerMap.h"
#include "platform/engine/Vector2.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::RectTransform* InnerMap::InnerMapRect() {
    if (!_innerMapRect)
        _innerMapRect = engine::RectTransform::Of(gameObject());
    return _innerMapRect;
}

float InnerMap::getMapRadius() {
    engine::RectTransform* rect = InnerMapRect();
    // First local corner (bottom left) of a rect of sizeDelta around its pivot.
    const engine::Vector2 size = rect->sizeDelta();
    const engine::Vector2 pivot = rect->pivot();
    const float x = -pivot.x * size.x;
    const float y = -pivot.y * size.y;
    return std::min(std::fabs(x), std::fabs(y));
}

}  // namespace game
