#pragma once

#include <string>

namespace kits {

/// A video clip as the headless video player knows it: a name and a length in seconds.
struct VideoClip {
    std::string name;
    float length = 0.0f;

    /// A clip is set when it has a name.
    explicit operator bool() const { return !name.empty(); }
};

}  // namespace kits
