/*
 * Answers the memory question from an override if there is one, otherwise by parsing a meminfo
 * text afresh on each call, and falls back to a fixed size with a warning. The override and the
 * path are shared under one mutex, which is held to read or change them but not during file
 * reading or logging.
 */
#include "platform/os/DeviceInfo.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/engine/Debug.h"

namespace os {

namespace {

constexpr const char* kDefaultMeminfoPath = "/proc/meminfo";

struct State {
    std::mutex mutex;
    // Empty means no override; an empty path below means the default one.
    std::optional<int> overrideMB;
    std::string meminfoPath;
};

State& Shared() {
    static State state;
    return state;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<int> DeviceInfo::ParseMemTotalMB(std::string_view text) {
    constexpr std::string_view kLabel = "MemTotal:";
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The first line with the label decides: if it is malformed the result is empty, and later
        // lines are not tried.
        if (!line.starts_with(kLabel))
            continue;

        line.remove_prefix(kLabel.size());
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        std::uint64_t kilobytes = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        // An overflowing number is still well formed, so it becomes the maximum and ends up capped
        // at INT_MAX. The parser has moved past its digits, so the unit is checked as usual.
        if (ec == std::errc::result_out_of_range)
            kilobytes = UINT64_MAX;
        else if (ec != std::errc() || ptr == line.data())
            return std::nullopt;
        std::string_view unit = line.substr(static_cast<size_t>(ptr - line.data()));
        while (!unit.empty() && IsBlank(unit.front()))
            unit.remove_prefix(1);
        while (!unit.empty() && (IsBlank(unit.back()) || unit.back() == '\r'))
            unit.remove_suffix(1);
        if (unit != "kB")
            return std::nullopt;
        // Division rounds down: 16303428 kB gives 15921 MB, and anything under 1024 kB gives 0,
        // which counts as unreadable.
        std::uint64_t megabytes = kilobytes / 1024;
        if (megabytes == 0)
            return std::nullopt;
        return megabytes > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(megabytes);
    }
    return std::nullopt;
}

int DeviceInfo::SystemMemorySizeMB() {
    std::string path;
    {
        // The path is copied inside this block so that the lock is gone before the slow file
        // access.
        auto& s = Shared();
        std::lock_guard lock(s.mutex);
        if (s.overrideMB)
            return *s.overrideMB;
        path = s.meminfoPath.empty() ? kDefaultMeminfoPath : s.meminfoPath;
    }
    std::optional<int> megabytes;
    if (std::ifstream in(path); in) {
        std::ostringstream text;
        text << in.rdbuf();
        megabytes = ParseMemTotalMB(text.str());
    }
    if (megabytes)
        return *megabytes;
    engine::Debug::LogWarning("DeviceInfo: cannot read the total memory from " + path + "; assuming " +
                              std::to_string(kFallbackMemoryMB) + " MB");
    return kFallbackMemoryMB;
}

void DeviceInfo::SetSystemMemoryOverrideMB(int megabytes) {
    // A refused value leaves an earlier override in force.
    if (megabytes <= 0) {
        engine::Debug::LogError("DeviceInfo: memory override must be positive, got " +
                                std::to_string(megabytes));
        return;
    }
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    s.overrideMB = megabytes;
}

void DeviceInfo::ClearOverride() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    s.overrideMB.reset();
}

void DeviceInfo::SetMeminfoPath(std::string path) {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    s.meminfoPath = std::move(path);
}

void DeviceInfo::Reset() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    // The fields are cleared singly because the mutex makes State unassignable.
    s.overrideMB.reset();
    s.meminfoPath.clear();
}

}  // namespace os
