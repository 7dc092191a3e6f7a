// SPDX-License-Identifier: GPL-3.0-or-later
// An open file descriptor with one owner, closed when the owner goes: the one way
// the storage code holds a descriptor. A lock taken with flock lives as long as it.
#pragma once

#include <QString>
#include <utility>

class Descriptor final {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) noexcept : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes what is held, errno left as it was. What a close could report is of no
    // use here: whatever must be on disk was flushed by fsync before, and the
    // descriptor is gone either way.
    void reset();

private:
    int m_fd = -1;
};

namespace sys {
struct Calls;
}

// Opens name in the open folder (never through a symbolic link) and takes its lock,
// without waiting: nothing open when either fails, and errno says why (EWOULDBLOCK
// when a live run holds the lock).
Descriptor openLocked(const sys::Calls& calls, int folder, const QString& name, int flags, unsigned mode = 0600);
