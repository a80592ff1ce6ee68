#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

/// The device's hardware facts as the game reads them.
class DeviceInfo {
public:
    /// Total device memory in whole megabytes: the override when set, else MemTotal of
    /// /proc/meminfo divided by 1024; 4096 (with a logged warning) when that cannot be read.
    [[nodiscard]] static int SystemMemorySizeMB();
    /// Makes SystemMemorySizeMB report `megabytes` (the runner's --memory-mb). Values of 0 or
    /// less are refused with a logged error.
    static void SetSystemMemoryOverrideMB(int megabytes);
    /// Drops the override: the real device memory is reported again.
    static void ClearOverride();
    /// The MemTotal line of /proc/meminfo text, in whole megabytes (kB / 1024, capped at INT_MAX);
    /// empty when the line is missing, malformed, not in kB or zero.
    [[nodiscard]] static std::optional<int> ParseMemTotalMB(std::string_view meminfoText);
    /// Reads the meminfo text from `path` instead of /proc/meminfo (tests use this); empty restores it.
    static void SetMeminfoPath(std::string path);
    /// Clears the override and the meminfo path (test fixtures call this).
    static void Reset();

    static constexpr int kFallbackMemoryMB = 4096;
};

}  // namespace os
