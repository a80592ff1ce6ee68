/*
 * Replaces, extends and reads files by name inside a directory the caller gives. Each operation
 * refuses an empty directory or a name that is not bare, and reports failure through its result.
 * Whole writes go through a temporary file and a rename; appends go straight to the target under
 * one lock.
 */
#include "platform/os/DataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

namespace os {

namespace {
std::mutex& AppendLock() {
    static std::mutex m;
    return m;
}

// A write may take only part of the data, so the rest is sent again; a signal's interruption is
// retried.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

bool DataFile::IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool DataFile::WriteWhole(const std::string& directory, std::string_view name, std::string_view content) {
    if (directory.empty() || !IsBareName(name))
        return false;
    static std::atomic<unsigned> counter{0};
    const std::string target = directory + "/" + std::string(name);
    const std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Synced before the rename, so a crash cannot leave the new name on unwritten data.
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool DataFile::AppendLine(const std::string& directory, std::string_view name, std::string_view line) {
    if (directory.empty() || !IsBareName(name))
        return false;
    const std::string target = directory + "/" + std::string(name);
    std::string data(line);
    data += '\n';
    // Keeps lines from this process's threads whole even when a write is split.
    std::lock_guard lock(AppendLock());
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data);
    return (::close(fd) == 0) && ok;
}

std::optional<std::string> DataFile::Read(const std::string& directory, std::string_view name) {
    if (directory.empty() || !IsBareName(name))
        return std::nullopt;
    std::ifstream in(directory + "/" + std::string(name), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    if (in.bad())
        return std::nullopt;
    return text.str();
}

}  // namespace os
