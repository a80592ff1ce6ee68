#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Fwd.h"

namespace engine {

class GameObject;

/// The root of a piece of screen UI. Disabling the canvas hides everything below it (nothing
/// listed, nothing tappable); the sorting order decides which canvas is on top.
class Canvas : public Behaviour {
public:
    /// Higher draws on top (and wins a tap on overlapping buttons).
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// A nested canvas uses its own sorting order only when this is set; otherwise its root's.
    [[nodiscard]] bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    /// True when no Canvas on `go` or its ancestors is disabled.
    [[nodiscard]] static bool IsShown(const GameObject* go);
    /// The sorting order `go` is drawn with: that of the nearest enclosing canvas that is a root
    /// or overrides sorting; 0 outside any canvas.
    [[nodiscard]] static int SortingOrderOf(const GameObject* go);

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine
