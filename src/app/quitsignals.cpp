// SPDX-License-Identifier: GPL-3.0-or-later
#include "quitsignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int sockets[2] = {-1, -1};

void handle(int signal)
{
    // The interrupted code may be about to read errno: a full socket must not change it.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(sockets[0], &number, 1);
    errno = savedErrno;
}

constexpr int quitSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Said once, on standard error: the run goes on, but a quit signal would end it
// without a copy of unsaved notes.
void tellUnprotected(const char* call, int error)
{
    std::fprintf(stderr, "quillmere: unsaved notes will not be copied when the system ends the run: %s: %s\n",
                 call, std::strerror(error));
}
} // namespace

QuitSignals::QuitSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets) != 0) {
        tellUnprotected("socketpair", errno);
        return;
    }
    m_notifier = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        while (::read(sockets[1], &number, 1) == 1)
            emit received(number);
    });
    struct sigaction action {};
    action.sa_handler = handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    int failure = 0;
    for (const int s : quitSignals) {
        if (::sigaction(s, &action, nullptr) != 0 && failure == 0)
            failure = errno;
    }
    if (failure != 0)
        tellUnprotected("sigaction", failure);
}

QuitSignals::~QuitSignals()
{
    for (const int s : quitSignals)
        std::signal(s, SIG_DFL);
    if (sockets[0] >= 0) {
        ::close(sockets[0]);
        ::close(sockets[1]);
    }
    sockets[0] = sockets[1] = -1;
}
