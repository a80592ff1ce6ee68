#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

/// Files of the game's data directory (the one the runner was given). Only bare file names are
/// accepted, never a path, so nothing outside the directory can be named. Safe from any thread.
class DataFile {
public:
    /// Replaces `<directory>/<name>` with `content` as a whole: written to a temporary file in the
    /// same directory, flushed, then renamed over the old one, so a reader never sees half a file.
    /// False (and nothing changed) when the name is not a bare file name or the write fails.
    static bool WriteWhole(const std::string& directory, std::string_view name, std::string_view content);
    /// Appends `line` and a newline to `<directory>/<name>` in one write, creating the file.
    static bool AppendLine(const std::string& directory, std::string_view name, std::string_view line);
    /// The whole content of `<directory>/<name>`; empty when missing or unreadable.
    [[nodiscard]] static std::optional<std::string> Read(const std::string& directory, std::string_view name);
    /// A plain file name: not empty, not "." or "..", no '/' and no NUL.
    [[nodiscard]] static bool IsBareName(std::string_view name);
};

}  // namespace os
