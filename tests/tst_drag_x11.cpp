// SPDX-License-Identifier: GPL-3.0-or-later
// Text dragged with the mouse inside the notes, on a real X display (run under
// xvfb-run): the platform's own drag carries the selection, and the box's drop takes
// it out and puts it in at the drop point in one edit, as it does for a user.
#include "notes/notesbox.h"
#include "support/fakeplatform.h"

#include <QApplication>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

namespace {
// A notes box on its own, at a fixed place on the screen.
class Notes {
public:
    Notes()
    {
        box.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box.setGeometry(40, 40, 900, 700);
        box.show();
        box.activateWindow();
    }
    FakePlatformScope fake;
    NotesBox box;
};

// The widget's place of a model offset in text whose breaks are all CR LF: a break
// is one character there.
int shownAt(const QString& text, int modelOffset)
{
    return modelOffset - int(text.left(modelOffset).count(QStringLiteral("\r\n")));
}

// Drags the model selection [from, from + length) to the model offset `to` with the
// mouse: press inside it, move past the drag distance, then, in the platform's drag,
// move to the drop point and let go.
void drag(NotesBox& box, int from, int length, int to, bool selectedByProgram)
{
    QWidget* view = box.viewport();
    const QString text = box.text();
    // The selection's start is centred, so that its first line and the line above
    // it stay in view.
    QTextCursor c = box.textCursor();
    c.setPosition(shownAt(text, from + length));
    c.setPosition(shownAt(text, from), QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    box.centerCursor();
    if (selectedByProgram) // the same text, from its start to its end
        box.setSelection(from, length);
    QTextCursor inside = c;
    inside.setPosition(c.position() + 1);
    const QPoint press = box.cursorRect(inside).center();
    QTextCursor target = c;
    target.setPosition(shownAt(text, to));
    const QPoint drop = box.cursorRect(target).center();
    QVERIFY2(view->rect().contains(press) && view->rect().contains(drop), "both ends of the drag in view");

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    // The drag loop runs inside the next move; these run in it.
    QTimer::singleShot(100, view, [view, drop] { QTest::mouseMove(view, drop + QPoint(0, 1)); });
    QTimer::singleShot(200, view, [view, drop] { QTest::mouseMove(view, drop); });
    QTimer::singleShot(300, view, [view, drop] { QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, drop); });
    QTest::mouseMove(view, press + QPoint(distance + 4, 0));
    QTest::qWait(50);
}
} // namespace

class TestDragX11 final : public QObject {
    Q_OBJECT
private slots:
    void dragsMoveOrAreRefused_data();
    void dragsMoveOrAreRefused();
};

// text, the selection dragged, where it is dropped (model offsets into the text as it
// stands before the drag), and the text after it; an empty expectation: refused. Each
// drag starts from a selection made with the mouse, and from one the program made
// (as Find leaves it), which the box keeps exact until the user moves the caret.
void TestDragX11::dragsMoveOrAreRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("selectedByProgram");
    const auto row = [](const QString& name, const QString& text, int from, int length, int to, const QString& expected) {
        for (const bool byProgram : {false, true}) {
            QTest::addRow("%s, selected by %s", qPrintable(name), byProgram ? "the program" : "the mouse")
                << text << from << length << to << expected << byProgram;
        }
    };
    const QString crlf = QStringLiteral("\r\n");
    const auto words = [](int n, char16_t letter) {
        QString s;
        while (s.size() < n)
            s += QString(7, letter) + u' ';
        return s.left(n);
    };
    // A paragraph of `before` characters, then `moved` characters over several
    // lines dragged up into its end; refused when that makes it too long.
    const auto upward = [&](const QString& name, int before, int moved) {
        const QString above = words(before, u'a');
        const QString dragged = words(moved, u'b');
        const QString text = above + crlf + dragged + QStringLiteral("tail");
        const bool fits = before + moved <= NotesBox::longestParagraph;
        row(name, text, int(above.size() + crlf.size()), int(dragged.size()), int(above.size()),
            fits ? above + dragged + crlf + QStringLiteral("tail") : QString());
    };
    upward(QStringLiteral("up into the paragraph above, 1 000 + 400"), 1000, 400);
    upward(QStringLiteral("up into the paragraph above, 3 000 + 1 200"), 3000, 1200);
    upward(QStringLiteral("up into the paragraph above, 64 000 + 1 500"), 64000, 1500);
    upward(QStringLiteral("up into the paragraph above, 64 000 + 5 000"), 64000, 5000);

    // Lines from two paragraphs dragged up into the paragraph above them.
    const QString above = words(1000, u'a');
    const QString middle = words(300, u'b');
    const QString below = words(300, u'c');
    const QString threeParagraphs = above + crlf + middle + crlf + below;
    const QString across = middle.mid(100) + crlf + below.left(198);
    const QString left = crlf + middle.left(100) + below.mid(198);
    row(QStringLiteral("two paragraphs up into the end of the one above"), threeParagraphs, 1102, 400, 1000,
        above + across + left);
    row(QStringLiteral("two paragraphs up into the middle of the one above"), threeParagraphs, 1102, 400, 500,
        above.left(500) + across + above.mid(500) + left);

    const QString lines = QStringLiteral("one two three\r\nfour five six\r\nseven eight");
    row(QStringLiteral("up within a paragraph"), lines, 8, 5, 0, QStringLiteral("threeone two \r\nfour five six\r\nseven eight"));
    row(QStringLiteral("down within a paragraph"), lines, 0, 4, 13, QStringLiteral("two threeone \r\nfour five six\r\nseven eight"));
    row(QStringLiteral("down across a break"), lines, 8, 12, 41, QStringLiteral("one two five six\r\nseven eightthree\r\nfour "));
    row(QStringLiteral("up across a break"), lines, 25, 10, 4, QStringLiteral("one six\r\nseventwo three\r\nfour five  eight"));

    // Moved whole into the paragraph above, the text would make it too long: refused.
    const int most = int(NotesBox::longestParagraph);
    const QString nearlyFull = words(most - 50, u'a');
    const QString text = nearlyFull + crlf + words(300, u'b') + crlf + QStringLiteral("end");
    row(QStringLiteral("up past the paragraph limit"), text, int(nearlyFull.size() + 2), 300, int(nearlyFull.size()), QString());
    row(QStringLiteral("up to the paragraph limit"), text, int(nearlyFull.size() + 2), 50, int(nearlyFull.size()),
        nearlyFull + words(50, u'b') + crlf + words(300, u'b').mid(50) + crlf + QStringLiteral("end"));
}

void TestDragX11::dragsMoveOrAreRefused()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(int, to);
    QFETCH(QString, expected);
    QFETCH(bool, selectedByProgram);
    Notes n;
    QVERIFY(QTest::qWaitForWindowExposed(&n.box));
    n.box.setText(text);
    drag(n.box, from, length, to, selectedByProgram);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(n.box.text() != text || n.fake->beeps > 0);
    QCOMPARE(n.box.text(), expected.isEmpty() ? text : expected);
    QCOMPARE(n.fake->beeps, expected.isEmpty() ? 1 : 0);
}

QTEST_MAIN(TestDragX11)
#include "tst_drag_x11.moc"
