// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <algorithm>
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

// Whether a compositor listens where the Wayland client library looks for one.
bool waylandReachable(const QByteArray& name)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray path = name.startsWith('/') ? name : runtime + '/' + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if ((!name.startsWith('/') && runtime.isEmpty()) || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return connected;
}

QString waylandProblem()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return tr("no display: WAYLAND_DISPLAY is not set.");
    if (!waylandPluginInstalled())
        return tr("no display: WAYLAND_DISPLAY is set, but Qt's Wayland platform is not installed (qt6-wayland).");
    if (!waylandReachable(name))
        return tr("cannot open the Wayland display \"%1\".").arg(QString::fromLocal8Bit(name));
    return {};
}
} // namespace

QString settlePlatform()
{
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (chosen.startsWith(QLatin1String("xcb")))
        return xProblem();
    if (chosen.startsWith(QLatin1String("wayland")))
        return waylandProblem();
    if (!chosen.isEmpty())
        return {}; // offscreen, VNC and the others tell for themselves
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
