#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/Vector2.h"

namespace engine {

class GameObject;

/// Layout of a UI element inside its parent rectangle, in canvas pixels. It sits beside the
/// object's Transform and is bookkeeping only: nothing is laid out or drawn, and setting it
/// does not move the Transform.
class RectTransform : public Component {
public:
    /// The object's RectTransform, added when it has none yet. `go` must not be null.
    static RectTransform* Of(GameObject* go);

    /// Position of the pivot relative to the anchors, in pixels.
    [[nodiscard]] Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& position) { anchoredPosition_ = position; }
    /// Size relative to the distance between the anchors, in pixels (the size when both anchors meet).
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& size) { sizeDelta_ = size; }
    /// Anchors and pivot as fractions (0..1) of the parent rectangle and of this one.
    [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& anchor) { anchorMin_ = anchor; }
    [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& anchor) { anchorMax_ = anchor; }
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot) { pivot_ = pivot; }

private:
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
