/*
 * Keeps the ring's position as an unbounded float, which Drag shifts freely and Release rounds to
 * a whole target. Update then glides there at constant speed, folds the result back into the ring
 * and raises the event last. Indices go out through Wrap, so position_ may be negative or past the
 * end meanwhile.
 */
#include "platform/kits/CircularScrollList.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace kits {

void CircularScrollList::RefreshLength() {
    // Taken before length_ changes, because wrapping the old position needs the old length.
    const int keep = centeredIndex();
    length_ = itemCount ? std::max(0, itemCount()) : 0;
    sourced_ = true;
    dragging_ = gliding_ = false;
    position_ = target_ = static_cast<float>(keep < length_ ? keep : 0);
}

void CircularScrollList::Start() {
    if (!sourced_)
        RefreshLength();
}

void CircularScrollList::Drag(float items) {
    if (!isActiveAndEnabled() || length_ == 0 || !std::isfinite(items))
        return;
    dragging_ = true;
    gliding_ = false;
    position_ += items;
}

void CircularScrollList::Release() {
    if (!dragging_)
        return;
    dragging_ = false;
    gliding_ = true;
    target_ = std::round(position_);
}

void CircularScrollList::Swipe(int steps) {
    Drag(static_cast<float>(steps));
    Release();
}

void CircularScrollList::Update() {
    if (!gliding_)
        return;
    const float step = snapSpeed * engine::Time::unscaledDeltaTime();
    const float gap = target_ - position_;
    if (std::fabs(gap) > step) {
        position_ += gap > 0.0f ? step : -step;
        return;
    }
    // At rest: keep the position small so long play never loses float precision.
    position_ = target_ = static_cast<float>(Wrap(std::lround(target_)));
    gliding_ = false;
    onComeToRest_.Invoke(centeredIndex());
}

int CircularScrollList::Wrap(long index) const {
    if (length_ == 0)
        return 0;
    const long n = length_;
    // The C++ remainder keeps the sign of the dividend, hence the added n: with 5 items, index -1
    // gives -1, then 4, then 4.
    return static_cast<int>(((index % n) + n) % n);
}

int CircularScrollList::centeredIndex() const {
    return Wrap(std::lround(position_));
}

std::string CircularScrollList::centeredName() const {
    return itemName && length_ > 0 ? itemName(centeredIndex()) : std::string{};
}

}  // namespace kits
