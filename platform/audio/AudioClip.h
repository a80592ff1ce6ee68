#pragma once

#include <string>

namespace engine {

/// A sound, as a small value: its name and its length in seconds. A default-constructed clip
/// is empty ("no clip") and reads as false. Clips come from AudioClips (registered by the
/// content) or are made directly.
class AudioClip {
public:
    AudioClip() = default;
    /// A clip named `name`, `lengthSeconds` long (negative or NaN lengths become 0).
    AudioClip(std::string name, float lengthSeconds);

    [[nodiscard]] const std::string& name() const { return name_; }
    /// Length in seconds at pitch 1.
    [[nodiscard]] float length() const { return length_; }
    [[nodiscard]] bool IsValid() const { return valid_; }
    explicit operator bool() const { return valid_; }
    bool operator==(const AudioClip& other) const = default;

private:
    std::string name_;
    float length_ = 0.0f;
    bool valid_ = false;
};

}  // namespace engine
