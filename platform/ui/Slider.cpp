/*
 * Every change of value, range or rounding ends in Set, which clamps, compares and stores before
 * it notifies. Listeners therefore see the new value already in place.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/MainThread.h"
#include "platform/engine/Mathf.h"

namespace engine {

float Slider::Clamp(float value) const {
    // A range set the wrong way round still clamps between its two ends.
    float lo = std::fmin(minValue_, maxValue_);
    float hi = std::fmax(minValue_, maxValue_);
    float v = Mathf::Clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    AssertMainThread("Slider.value");
    if (std::isnan(value))
        return;
    float v = Clamp(value);
    // Compared after clamping, so dragging further past an end raises nothing: at 1 of 0..1,
    // setting 1.5 gives 1 again.
    if (v == value_)
        return;
    value_ = v;
    if (notify)
        onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal ends leave no span to measure a position in.
    if (minValue_ == maxValue_)
        return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, t));
}

void Slider::SetMinValue(float value) {
    if (std::isnan(value) || value == minValue_)
        return;
    minValue_ = value;
    // Setting the current value again re-clamps it: 0.2 moves to 0.5 when the minimum becomes 0.5.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value) || value == maxValue_)
        return;
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    if (value == wholeNumbers_)
        return;
    wholeNumbers_ = value;
    // Turning rounding on moves 2.4 to 2; turning it off does not restore the fraction.
    Set(value_, true);
}

bool Slider::SlideTo(float value) {
    if (!IsInteractable())
        return false;
    SetValue(value);
    return true;
}

}  // namespace engine
