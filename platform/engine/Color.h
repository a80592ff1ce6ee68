/*
 * Holds a colour as four floats, opaque white by default, with named colours usable in constant
 * expressions.
 */
#pragma once

namespace engine {

/// An RGBA colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Compares the floats exactly, so colours that differ only by rounding are unequal.
    bool operator==(const Color& o) const = default;
};

}  // namespace engine
