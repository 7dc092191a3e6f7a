// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style: the desktop's own, except that the menu bar's extension
// arrow is loaded from its image files only when it is first drawn.
#pragma once

#include <QProxyStyle>

class ProgramStyle final : public QProxyStyle {
    Q_OBJECT
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
