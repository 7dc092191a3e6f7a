// SPDX-License-Identifier: GPL-3.0-or-later
// A window's controls as one table, a row for each control as its design lists it,
// and the walk that makes them. The controls are made in the order of the rows, so a
// later one lies over an earlier one where they meet; each is named, placed, given its
// colours, font and caption, and put in the tab order. The first tab stop has the
// focus when the window opens; rows of the same place in the tab order keep the order
// they are written in. What a row cannot say is set up after the walk.
// A table the walk cannot make as written (a design name on two rows, a parent named
// before it is made, a control of another type than its pointer) is a fault of the
// program, not of its input: the walk ends the run with qFatal, naming the row.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <span>

namespace controltable {

enum class Kind {
    Button,       // a push button that Enter and Space press while it has the focus;
                  // Enter elsewhere presses it only as its window's default button
    Field,        // a read-only text box that the Tab key reaches
    ReadingBox,   // a read-only text box reached by the mouse only
    Label,        // plain text wrapped in its box, from the top left
    CentredLabel, // the same, each line centred
    Heading,      // plain text on one line, from the top left
    Picture,      // a picture control; the picture itself is set after the walk
    Frame,        // a frame with a caption; buttons inside keep the ordinary button text
    Rule,         // a strip of its background colour
    CheckBox,
    LineEdit,     // a one-line edit box
    Made,         // made by the row's own `make`; a caption is shown as the kinds above show it
};

// The place in the tab order of a control that the Tab key passes over.
constexpr int noTab = -1;

// The pointer, of the control's own type, through which the window works with a
// control after the walk: a member, or a local of the constructor; empty for a control
// that the window leaves alone.
class Keep {
public:
    Keep() = default;
    // Not explicit: a row's cell names only the pointer.
    template <class T>
    Keep(T*& pointer) : m_pointer(&pointer), m_set(&set<T>) {}

    // Sets the pointer; false when the control is not of its type.
    bool operator()(QWidget* control) const { return !m_pointer || m_set(m_pointer, control); }

private:
    template <class T>
    static bool set(void* pointer, QWidget* control)
    {
        T* typed = qobject_cast<T*>(control);
        *static_cast<T**>(pointer) = typed;
        return typed != nullptr;
    }

    void* m_pointer = nullptr;
    bool (*m_set)(void*, QWidget*) = nullptr;
};

// A row of the table; the cells left out at its end are empty.
struct Control {
    Kind kind;
    QString name;                   // the design name: the control's objectName()
    Keep keep = {};
    QString parent = {};            // the design name of the frame it lies in; empty: the window
    QRect twips = {};               // left, top, width, height within its parent
    QString caption = {};           // what a button, check box, label or frame shows; a box's first text
    QColor background = {};         // none: its parent's shows through
    QColor text = {};               // none: the ordinary text colour
    std::optional<QFont> font = {}; // none: its parent's
    int tab = noTab;                // its place in the tab order, from 0
    QWidget* (*make)(QWidget* parent) = nullptr; // for Kind::Made
};

// Makes the controls of the window from its table.
void build(QWidget* window, std::span<const Control> controls);

// Fills a widget's background with a colour and leaves its text colours alone.
void fillBackground(QWidget* widget, const QColor& colour);

} // namespace controltable
