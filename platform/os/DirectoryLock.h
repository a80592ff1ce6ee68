#pragma once

#include <string>

namespace os {

/// Holds a directory for this process alone (an advisory lock on the directory itself, so no file
/// is created; the system drops it when the process ends, however it ends). Move-only.
class DirectoryLock {
public:
    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    enum class Result { Held, InUse, Failed };
    /// Takes `path` (an existing directory) without waiting: Held, InUse when another holder has
    /// it (another process, or another lock in this one), or Failed with `error` set.
    Result Acquire(const std::string& path, std::string& error);
    /// Lets the directory go; nothing happens when none is held.
    void Release();
    [[nodiscard]] bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace os
