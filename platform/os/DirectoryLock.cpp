/*
 * Ties an exclusive flock to one owned descriptor: while it is open the directory is held, and
 * closing it lets go. Moving hands the descriptor over and leaves -1 behind, so it is closed once.
 */
#include "platform/os/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace os {

DirectoryLock::~DirectoryLock() {
    Release();
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DirectoryLock::Result DirectoryLock::Acquire(const std::string& path, std::string& error) {
    // Letting go first matters even for the same path, since this object's own lock would
    // otherwise refuse the new one.
    Release();
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return Result::Failed;
    }
    // flock belongs to the open file, so a second lock in this process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return Result::InUse;
        error = std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void DirectoryLock::Release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace os
