#pragma once

#include <functional>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace kits {

/// The circular scroll-list package: a ring of items supplied by the game, one of them at the
/// centre. A drag moves the ring by whole or part items; on release it glides (in unscaled
/// time, so it also moves while the game is paused) to the nearest item and raises
/// onComeToRest with that item's index. Past the last item the ring continues with the first.
/// Nothing is drawn. Main thread only.
class CircularScrollList : public engine::MonoBehaviour {
public:
    /// How many items the ring holds; read when the list first updates and by RefreshLength.
    std::function<int()> itemCount;
    /// The name an item shows (for the runner's listing); empty names are allowed.
    std::function<std::string(int index)> itemName;
    /// How fast the ring glides to rest, in items per second.
    float snapSpeed = 8.0f;

    /// Re-reads itemCount; the centre item is kept when it still exists, else the first.
    void RefreshLength();
    /// Number of items (0 before the first update or RefreshLength).
    [[nodiscard]] int length() const { return length_; }

    /// A player's drag by `items` item widths (positive brings later items to the centre); the
    /// ring stays where it is dragged until Release. Ignored while disabled or with no items.
    void Drag(float items);
    /// The player lets go: the ring glides to the nearest item and then comes to rest.
    void Release();
    /// Drag by `steps` items and let go.
    void Swipe(int steps);

    /// The item nearest the centre, 0..length-1 (0 with no items).
    [[nodiscard]] int centeredIndex() const;
    /// Dragged or gliding: not yet at rest.
    [[nodiscard]] bool isMoving() const { return dragging_ || gliding_; }
    /// The centre item's name, empty without an item source.
    [[nodiscard]] std::string centeredName() const;

    /// Raised with the centre item's index each time the ring comes to rest.
    [[nodiscard]] engine::ValueEvent<int>& onComeToRest() { return onComeToRest_; }

    void Start() override;
    void Update() override;

private:
    [[nodiscard]] int Wrap(long index) const;

    int length_ = 0;
    bool sourced_ = false;
    float position_ = 0.0f;
    float target_ = 0.0f;
    bool dragging_ = false;
    bool gliding_ = false;
    engine::ValueEvent<int> onComeToRest_;
};

}  // namespace kits
