/*
 * Takes a non-blocking exclusive flock on a file in the given folder and keeps the descriptor open
 * for as long as the lock is wanted. Acquire first drops any lock the object already has, then
 * either stores the new descriptor or closes it and leaves the object unheld.
 */
#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release()
{
    if (m_fd >= 0)
        ::close(m_fd); // drops the lock
    m_fd = -1;
}

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& folder)
{
    Release();
    m_holder.clear();
    m_reason.clear();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (folder / kFileName).string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_reason = "cannot open " + file + " (" + std::strerror(errno) + ")";
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because pread and close can overwrite errno before it is tested below.
        const int error = errno;
        char buffer[32] = {};
        const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        // Only leading digits are taken: "4312\n" gives "4312", while an empty file or a failed
        // read (n = -1) leaves the holder empty.
        for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i)
            m_holder += buffer[i];
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_reason = "cannot lock " + file + " (" + std::strerror(error) + ")";
        return Result::Unavailable;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating only after the lock is won keeps a losing process from wiping the holder's id. A
    // failed write still counts as Acquired, with the reason set.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        m_reason = "the lock is held, but the process id could not be written";
    m_fd = fd;
    return Result::Acquired;
}
