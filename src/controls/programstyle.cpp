// SPDX-License-Identifier: GPL-3.0-or-later
#include "programstyle.h"

#include <QIconEngine>
#include <QPointer>

namespace {
// Every menu bar makes an arrow button for menus that do not fit, and the style
// reads its icon from image files; reading them looks through all of Qt's image
// plug-ins and loads each one, half a MiB that stays resident. The arrow shows
// only when a menu bar is too narrow for its menus, so the icon waits until then.
class LaterIconEngine final : public QIconEngine {
public:
    LaterIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : m_style(style)
        , m_which(which)
    {
    }
    QIconEngine* clone() const override { return new LaterIconEngine(*this); }
    QString key() const override { return QStringLiteral("LaterIconEngine"); }

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }

private:
    const QIcon& icon()
    {
        if (!m_loaded && m_style) {
            m_icon = m_style->standardIcon(m_which);
            m_loaded = true;
        }
        return m_icon;
    }

    QPointer<QStyle> m_style; // the style under the program's, gone with it
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_loaded = false;
};
} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new LaterIconEngine(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}
