/*
 * Draws every value from one shared four-word state, so each draw shifts what later callers get.
 * Seeding or resetting replaces that state and must come before the draws meant to repeat. Points
 * in a disc or ball come from retrying random points in the enclosing square or cube, so the
 * number of draws varies.
 */
#include "platform/engine/Random.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <cmath>

namespace engine {

namespace {
// xorshift128: small, fast, and the same sequence on every platform for a seed.
struct State {
    std::uint32_t s[4];
};
constexpr State kStartState{{123456789u, 362436069u, 521288629u, 88675123u}};
State& Rng() {
    static State state = kStartState;
    return state;
}
std::uint32_t Next() {
    auto& st = Rng().s;
    std::uint32_t t = st[3];
    std::uint32_t s = st[0];
    st[3] = st[2];
    st[2] = st[1];
    st[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    st[0] = t ^ s ^ (s >> 19);
    return st[0];
}
// [0, 1] inclusive.
float Unit() {
    return static_cast<float>(Next() & 0x7FFFFF) / static_cast<float>(0x7FFFFF);
}
}  // namespace

void Random::ResetState() {
    Rng() = kStartState;
}

void Random::InitState(std::uint32_t seed) {
    auto& st = Rng().s;
    st[0] = seed;
    // Spread the seed over the state with the Mersenne Twister's seeding multiplier.
    for (int i = 1; i < 4; ++i)
        st[i] = 1812433253u * (st[i - 1] ^ (st[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    // An all-zero state would yield zeros forever, as shifts and xors cannot leave it.
    if ((st[0] | st[1] | st[2] | st[3]) == 0)
        st[0] = 1;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // The span is taken in 64 bits because max - min can overflow int. Range(5, 8) has span 3,
    // giving 5 to 7.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Unit();
}

float Random::value() {
    return Unit();
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float sq = v.sqrMagnitude();
        // Points outside the ball would crowd directions toward the cube's corners, and one too
        // near the centre has hardly any length to divide by.
        if (sq > 1e-6f && sq <= 1.0f)
            return v / std::sqrt(sq);
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f)
            return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f)
            return v;
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
