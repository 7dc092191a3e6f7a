#include "displaycheck.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

namespace displaycheck {

QString unreachable()
{
    // Only the X11 platform is asked for here; Wayland, offscreen and the others
    // tell for themselves.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty() && platform.isEmpty() && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return {};
    if (display.isEmpty())
        return QCoreApplication::translate("displaycheck", "no display: DISPLAY is not set.");
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QCoreApplication::translate("displaycheck", "cannot open the display \"%1\".").arg(QString::fromLocal8Bit(display));
    return {};
}

} // namespace displaycheck
