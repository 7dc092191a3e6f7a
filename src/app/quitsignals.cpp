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
volatile sig_atomic_t listening = 0;
volatile sig_atomic_t ending = 0;

constexpr int quitSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The first error, or 0.
int setEach(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int s : quitSignals) // one handler at a time: the first signal wins
        sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    int failure = 0;
    for (const int s : quitSignals) {
        if (::sigaction(s, &action, nullptr) != 0 && failure == 0)
            failure = errno;
    }
    return failure;
}

void handle(int signal)
{
    // The interrupted code may be about to read errno: a full socket must not change it.
    const int savedErrno = errno;
    if (ending == 0) {
        ending = 1;
        // Setting SIG_IGN also drops any quit signal already pending.
        setEach(SIG_IGN);
        if (listening == 0)
            ::_exit(0);
        const unsigned char number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t n = ::write(sockets[0], &number, 1);
    }
    errno = savedErrno;
}

// Said once, on standard error: the run goes on, but a quit signal would end it
// without a copy of unsaved notes.
void tellUnprotected(const char* call, int error)
{
    std::fprintf(stderr, "quillmere: unsaved notes will not be copied when the system ends the run: %s: %s\n",
                 call, std::strerror(error));
}
} // namespace

namespace quitsignals {
void install()
{
    ending = 0;
    if (const int failure = setEach(handle); failure != 0)
        tellUnprotected("sigaction", failure);
}
} // namespace quitsignals

QuitSignals::QuitSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets) != 0) {
        tellUnprotected("socketpair", errno);
        return;
    }
    m_notifier = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        if (::read(sockets[1], &number, 1) == 1) {
            m_notifier->setEnabled(false);
            emit received(number);
        }
    });
    quitsignals::install();
    listening = 1;
}

QuitSignals::~QuitSignals()
{
    // The run is ending: a quit signal now has nothing left to keep, and must not cut
    // short what the ending still does.
    listening = 0;
    setEach(SIG_IGN);
    if (sockets[0] >= 0) {
        ::close(sockets[0]);
        ::close(sockets[1]);
    }
    sockets[0] = sockets[1] = -1;
}
