#pragma once

namespace engine {

/// Grip of a tyre in one direction. The force grows with slip up to the extremum, then falls to
/// the asymptote; everything is scaled by `stiffness`. Values are multiples of the wheel's load.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    /// The curve's value at `slip` (m/s of sliding for the sideways curve, slip ratio forwards).
    [[nodiscard]] float Evaluate(float slip) const {
        float s = slip < 0 ? -slip : slip;
        float v;
        if (s <= extremumSlip) {
            v = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
        } else if (s < asymptoteSlip) {
            float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
            v = extremumValue + (asymptoteValue - extremumValue) * t;
        } else {
            v = asymptoteValue;
        }
        return v * stiffness;
    }
};

}  // namespace engine
