#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// A value between minValue and maxValue (0..1 by default).
class Slider : public Selectable {
public:
    [[nodiscard]] float value() const { return value_; }
    /// Sets the value, clamped to min..max (rounded with wholeNumbers); raises onValueChanged
    /// when the stored value changes. NaN is ignored.
    void SetValue(float value) { Set(value, true); }
    /// The same without raising onValueChanged.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// Position of the value within min..max, 0..1.
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float t);

    [[nodiscard]] float minValue() const { return minValue_; }
    [[nodiscard]] float maxValue() const { return maxValue_; }
    /// Changing the range re-clamps the value (raising onValueChanged when it moves).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    /// A player's drag to `value`: only when IsInteractable; returns whether it was accepted.
    bool SlideTo(float value);

    /// Raised with the new value. The reference lives as long as the slider.
    [[nodiscard]] ValueEvent<float>& onValueChanged() { return onValueChanged_; }

private:
    void Set(float value, bool notify);
    [[nodiscard]] float Clamp(float value) const;

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    ValueEvent<float> onValueChanged_;
};

}  // namespace engine
