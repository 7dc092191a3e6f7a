// SPDX-License-Identifier: GPL-3.0-or-later
// A picture control: an SVG picture drawn stretched to its box (or at its natural
// size), an optional mouse pointer of its own, and a click. A picture that opens a
// window says so to assistive technology, which can press it, and may have a key.
#pragma once

#include <QLabel>

class Picture final : public QLabel {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);

    // Renders the picture into the control's box (stretch) or at the given size.
    void setPicture(const QString& resource, QSize natural = QSize());
    // A pointer drawn from a picture, 32 × 32, with its hot spot.
    void setPointer(const QString& resource, QPoint hotSpot);
    static constexpr QSize pointerSize{32, 32};

    // A click opens something: assistive technology gets a press action named for
    // it ("Open the information area"). A key, when given, clicks the picture from
    // anywhere in its window and is named in the picture's tooltip.
    void setOpens(const QString& action, const QKeySequence& key = {});
    QString opens() const { return m_opens; }
    void click() { emit clicked(); }

    // The picture drawn at that size; small ones are drawn once and kept.
    static QPixmap render(const QString& resource, QSize size);
    static QIcon icon(const QString& resource);
    // The pointer drawn from the picture, made once and kept.
    static QCursor pointer(const QString& resource, QPoint hotSpot);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_opens;
};
