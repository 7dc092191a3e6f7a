// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace displaycheck {

namespace {
QString tr(const char* text) { return QCoreApplication::translate("displaycheck", text); }

QString xProblem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return tr("no display: DISPLAY is not set.");
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return tr("cannot open the display \"%1\".").arg(QString::fromLocal8Bit(display));
    return {};
}

// Qt's Wayland platform comes in a package of its own, which may be missing.
bool waylandPluginInstalled()
{
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
    for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && !QDir(folder).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

// A compositor that accepts the connection but never answers (stopped, or hung)
// would hold Qt's Wayland platform for ever: it must answer a sync within this time.
constexpr int answerMilliseconds = 3000;

// Asks for a sync (wl_display.sync, new callback object 2) on the bare protocol and
// waits for any answer.
bool answers(int fd)
{
    const std::uint32_t sync[3] = {1, (12u << 16) | 0u, 2};
    if (::send(fd, sync, sizeof sync, MSG_NOSIGNAL) != ssize_t(sizeof sync))
        return false;
    pollfd wait{fd, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&wait, 1, answerMilliseconds);
    while (ready < 0 && errno == EINTR);
    char answer[8];
    return ready == 1 && ::recv(fd, answer, sizeof answer, 0) > 0;
}

enum class Compositor { Absent, Silent, Answers };

// Whether a compositor listens, and answers, where the Wayland client library looks
// for one: an absolute WAYLAND_DISPLAY is the socket's own path.
Compositor compositorAt(const QByteArray& name)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray path = name.startsWith('/') ? name : runtime + '/' + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if ((!name.startsWith('/') && runtime.isEmpty()) || size_t(path.size()) >= sizeof address.sun_path)
        return Compositor::Absent;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Compositor found = Compositor::Absent;
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        found = answers(fd) ? Compositor::Answers : Compositor::Silent;
    if (fd >= 0)
        ::close(fd);
    return found;
}

QString waylandProblem()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return tr("no display: WAYLAND_DISPLAY is not set.");
    if (!waylandPluginInstalled())
        return tr("no display: WAYLAND_DISPLAY is set, but Qt's Wayland platform is not installed (qt6-wayland).");
    switch (compositorAt(name)) {
    case Compositor::Absent:
        return tr("cannot open the Wayland display \"%1\".").arg(QString::fromLocal8Bit(name));
    case Compositor::Silent:
        return tr("the Wayland display \"%1\" does not answer.").arg(QString::fromLocal8Bit(name));
    case Compositor::Answers:
        break;
    }
    return {};
}
} // namespace

namespace {
// The problem of one platform that Qt may be asked for ("xcb", "wayland:options"…).
QString problemOf(const QString& platform)
{
    const QString name = platform.section(u':', 0, 0);
    if (name.startsWith(QLatin1String("xcb")))
        return xProblem();
    if (name.startsWith(QLatin1String("wayland")))
        return waylandProblem();
    return {}; // offscreen, VNC and the others tell for themselves
}
} // namespace

QString settlePlatform()
{
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!chosen.isEmpty()) {
        // Qt takes a list, "wayland;xcb", and tries each in turn: the first that can
        // show a window is the one it is given, and the first's problem is told if none can.
        const QStringList platforms = chosen.split(u';', Qt::SkipEmptyParts);
        QString first;
        for (const QString& platform : platforms) {
            const QString problem = problemOf(platform);
            if (problem.isEmpty()) {
                qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
                return {};
            }
            if (first.isEmpty())
                first = problem;
        }
        return first;
    }
    const QString x = xProblem();
    const bool waylandOffered = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (x.isEmpty() || !waylandOffered) {
        if (x.isEmpty())
            qputenv("QT_QPA_PLATFORM", "xcb");
        return x;
    }
    const QString wayland = waylandProblem();
    if (wayland.isEmpty())
        qputenv("QT_QPA_PLATFORM", "wayland");
    // Where DISPLAY was set, its failure says more than Wayland's.
    return wayland.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY") ? wayland : x;
}

} // namespace displaycheck
