// SPDX-License-Identifier: GPL-3.0-or-later
// The text box's exact-text model: line breaks count two, every character stays;
// the program's style, contrast as accessibility checkers reckon it, and the walk
// that makes a window's controls from its table.
#include "controls/contrast.h"
#include "controls/controltable.h"
#include "controls/exacttext.h"
#include "controls/programstyle.h"
#include "controls/textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class TestControls final : public QObject {
    Q_OBJECT
private slots:
    void displayRoundTrip_data();
    void displayRoundTrip();
    void displayOffset_data();
    void displayOffset();
    void longestParagraph_data();
    void longestParagraph();
    void foreignLines_data();
    void foreignLines();
    void plainTextForOtherPrograms_data();
    void plainTextForOtherPrograms();
    void boxKeepsExactText();
    void selectionCountsLineBreaksTwice();
    void selectionBeyondEndStopsAtEnd();
    void selectionBetweenCrAndLfStaysExact();
    void everyOffsetMapsToTheWidget();
    void userSelectionMapsBack();
    void selectionAsTheUserMakesIt_data();
    void selectionAsTheUserMakesIt();
    void lockedBoxRefusesTyping();
    void shiftEnterStoresCrLf();
    void longParagraphsKeepTheirLayout();
    void styleIconsDrawAsTheDesktopStyles_data();
    void styleIconsDrawAsTheDesktopStyles();
    void styleIconOutlivesTheStyle();
    void contrastRatio_data();
    void contrastRatio();
    void firstLegibleColour();
    void equalTabPlacesKeepTheirRows();
    void tableFaultsEndTheRun_data();
    void tableFaultsEndTheRun();
};

void TestControls::displayRoundTrip_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("display");
    QTest::newRow("plain") << "abc" << "abc";
    QTest::newRow("crlf") << "a\r\nb" << "a\nb";
    QTest::newRow("lone cr") << "a\rb" << QString::fromUtf16(u"a\u240Db");
    QTest::newRow("lone lf") << "a\nb" << QString::fromUtf16(u"a\u240Ab");
    QTest::newRow("lf cr") << "\n\r" << QString::fromUtf16(u"\u240A\u240D");
    QTest::newRow("cr crlf") << "\r\r\n" << QString::fromUtf16(u"\u240D\n");
    QTest::newRow("nul and esc") << QString::fromUtf16(u"\u0000x\u001B", 3) << QString::fromUtf16(u"\u2400x\u241B");
    QTest::newRow("tab stays") << "a\tb" << "a\tb";
    QTest::newRow("delete") << QString::fromUtf16(u"\u007F") << QString::fromUtf16(u"\u2421");
    QTest::newRow("no-break space") << QString::fromUtf16(u"a\u00A0b") << QString::fromUtf16(u"a\u00A0b");
    QTest::newRow("trailing break") << "abc\r\n" << "abc\n";
}

void TestControls::displayRoundTrip()
{
    QFETCH(QString, model);
    QFETCH(QString, display);
    QCOMPARE(exacttext::toDisplay(model), display);
    QCOMPARE(exacttext::fromDisplay(display), model);
    // A caller's count of the breaks is a hint: one too high or too low changes nothing.
    const qsizetype breaks = display.count(u'\n');
    for (const qsizetype told : {qsizetype(0), breaks + 3})
        QCOMPARE(exacttext::fromDisplay(display, told), model);
}

void TestControls::displayOffset_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");
    QTest::newRow("start") << "a\r\nb" << 0 << 0;
    QTest::newRow("before break") << "a\r\nb" << 1 << 1;
    QTest::newRow("between cr and lf") << "a\r\nb" << 2 << 1;
    QTest::newRow("after break") << "a\r\nb" << 3 << 2;
    QTest::newRow("end") << "a\r\nb" << 4 << 3;
    QTest::newRow("two breaks") << "\r\n\r\nx" << 4 << 2;
    QTest::newRow("lone cr counts one") << "a\rb" << 2 << 2;
    QTest::newRow("past the end") << "ab" << 9 << 2;
}

void TestControls::displayOffset()
{
    QFETCH(QString, model);
    QFETCH(int, offset);
    QFETCH(int, expected);
    QCOMPARE(exacttext::toDisplayOffset(model, offset), expected);
}

void TestControls::longestParagraph_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one paragraph") << "abc" << 3;
    QTest::newRow("longest first") << "abc\r\nd" << 3;
    QTest::newRow("longest last") << "a\r\nbcd" << 3;
    QTest::newRow("empty paragraphs") << "\r\n\r\n" << 0;
    QTest::newRow("lone cr and lf are characters") << "a\rb\nc\r\nd" << 5;
    QTest::newRow("lf cr is no break") << "a\n\rb" << 4;
}

void TestControls::longestParagraph()
{
    QFETCH(QString, model);
    QFETCH(int, expected);
    QCOMPARE(exacttext::longestParagraph(model), expected);
}

void TestControls::foreignLines_data()
{
    QTest::addColumn<QString>("foreign");
    QTest::addColumn<QString>("model");
    QTest::newRow("bare LF") << "a\nb" << "a\r\nb";
    QTest::newRow("already CR LF") << "a\r\nb" << "a\r\nb";
    QTest::newRow("leading and trailing") << "\nx\n" << "\r\nx\r\n";
    QTest::newRow("empty lines") << "\n\n" << "\r\n\r\n";
    QTest::newRow("lone CR stays") << "a\rb" << "a\rb";
    QTest::newRow("LF CR") << "\n\r" << "\r\n\r";
}

void TestControls::foreignLines()
{
    QFETCH(QString, foreign);
    QFETCH(QString, model);
    QCOMPARE(exacttext::fromForeign(foreign), model);
    // The program's own copies carry their exact text.
    std::unique_ptr<QMimeData> own(exacttext::toMime(foreign));
    QCOMPARE(exacttext::fromMime(*own), foreign);
    QMimeData other;
    other.setText(foreign);
    QCOMPARE(exacttext::fromMime(other), model);
}

void TestControls::plainTextForOtherPrograms_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("plain");
    QTest::newRow("line break") << "ab\r\nc" << "ab\nc";
    QTest::newRow("leading and trailing") << "\r\nx\r\n" << "\nx\n";
    QTest::newRow("empty lines") << "\r\n\r\n" << "\n\n";
    QTest::newRow("lone CR stays") << "a\rb" << "a\rb";
    QTest::newRow("lone LF stays") << "a\nb" << "a\nb";
    QTest::newRow("CR before a break") << "a\r\r\nb" << "a\r\nb";
    QTest::newRow("LF CR") << "\n\r" << "\n\r";
    QTest::newRow("no break") << "abc" << "abc";
}

void TestControls::plainTextForOtherPrograms()
{
    QFETCH(QString, model);
    QFETCH(QString, plain);
    std::unique_ptr<QMimeData> copied(exacttext::toMime(model));
    QCOMPARE(copied->text(), plain);
    // The program reads its own copy back exactly, whatever the plain text lost.
    QCOMPARE(exacttext::fromMime(*copied), model);
}

void TestControls::boxKeepsExactText()
{
    TextBox box;
    QString all;
    for (int c = 0; c < 256; ++c)
        all.append(QChar(c));
    all += QStringLiteral("\r\n\r\r\n\n\r");
    box.setText(all);
    QCOMPARE(box.text(), all);
    // Editing elsewhere leaves the control characters in place.
    box.setSelection(0, 0);
    box.setSelText(QStringLiteral("x\r\ny"));
    QCOMPARE(box.text(), QStringLiteral("x\r\ny") + all);
}

void TestControls::selectionCountsLineBreaksTwice()
{
    TextBox box;
    box.setText(QStringLiteral("ab\r\ncd\r\nef"));
    box.setSelection(4, 4);
    QCOMPARE(box.selText(), QStringLiteral("cd\r\n"));
    QCOMPARE(box.textCursor().selectedText(), QString::fromUtf16(u"cd\u2029"));
    box.setSelText(QString());
    QCOMPARE(box.text(), QStringLiteral("ab\r\nef"));
    QCOMPARE(box.selStart(), 4);
    QCOMPARE(box.selLength(), 0);
}

void TestControls::selectionBeyondEndStopsAtEnd()
{
    TextBox box;
    box.setText(QStringLiteral("abc"));
    box.setSelection(1, 99);
    QCOMPARE(box.selLength(), 2);
    box.setSelStart(50);
    QCOMPARE(box.selStart(), 3);
    QCOMPARE(box.selLength(), 0);
}

void TestControls::selectionBetweenCrAndLfStaysExact()
{
    TextBox box;
    box.setText(QStringLiteral("a\r\nb"));
    box.setSelection(2, 2);
    QCOMPARE(box.selStart(), 2);
    QCOMPARE(box.selText(), QStringLiteral("\nb"));
}

// The box finds a model offset's widget position by block without reading its text;
// it must agree with the mapping of the text itself at every offset, and every
// selection, however its ends fall on the breaks, must give its exact text.
void TestControls::everyOffsetMapsToTheWidget()
{
    TextBox box;
    const QString model = QStringLiteral("\r\na\r\n\r\nbc\rd\n\r\ne\r\n");
    box.setText(model);
    QCOMPARE(box.length(), model.size());
    for (int offset = 0; offset <= model.size() + 1; ++offset) {
        box.setSelection(offset, 0);
        QCOMPARE(box.textCursor().position(), int(exacttext::toDisplayOffset(model, offset)));
        QCOMPARE(box.selStart(), qMin(offset, int(model.size())));
        for (int length = 0; offset + length <= model.size(); ++length) {
            box.setSelection(offset, length);
            QCOMPARE(box.selText(), model.mid(offset, length));
        }
    }
}

void TestControls::userSelectionMapsBack()
{
    TextBox box;
    box.setText(QStringLiteral("ab\r\ncd"));
    QTextCursor c = box.textCursor();
    c.setPosition(3); // widget position of 'c'
    c.setPosition(5, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    QCOMPARE(box.selStart(), 4);
    QCOMPARE(box.selLength(), 2);
    QCOMPARE(box.selText(), QStringLiteral("cd"));
}

namespace {
const QString proverb = QStringLiteral("Hear, my son,\r\nthe instruction\r\nof thy father.");

// The widget position of a column on a line, read from the widget's own blocks.
int displayPos(const TextBox& box, int line, int column)
{
    return box.document()->findBlockByNumber(line).position() + column;
}

QPoint pointAt(TextBox& box, int line, int column)
{
    QTextCursor c(box.document());
    c.setPosition(displayPos(box, line, column));
    return box.cursorRect(c).center();
}

// Runs a gesture, one step per word: "right" (a key, "s-" for Shift, "c-" for
// Ctrl, "*n" to repeat), "drag l:c-l:c" (mouse from one line and column to
// another), "dclick l:c".
void perform(TextBox& box, const QString& gesture)
{
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("right"), Qt::Key_Right}, {QStringLiteral("left"), Qt::Key_Left},
        {QStringLiteral("down"), Qt::Key_Down},   {QStringLiteral("up"), Qt::Key_Up},
        {QStringLiteral("home"), Qt::Key_Home},   {QStringLiteral("end"), Qt::Key_End}};
    const auto lineColumn = [&](const QString& at) {
        const QStringList p = at.split(u':');
        return pointAt(box, p[0].toInt(), p[1].toInt());
    };
    for (const QString& step : gesture.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"drag" || step == u"dclick")
            continue;
        if (gesture.startsWith(u"drag")) {
            const QStringList ends = step.split(u'-');
            QWidget* view = box.viewport();
            QTest::mousePress(view, Qt::LeftButton, {}, lineColumn(ends[0]));
            QTest::mouseMove(view, lineColumn(ends[1]));
            QTest::mouseRelease(view, Qt::LeftButton, {}, lineColumn(ends[1]));
            continue;
        }
        if (gesture.startsWith(u"dclick")) {
            QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, lineColumn(step));
            continue;
        }
        QString key = step;
        Qt::KeyboardModifiers mods;
        for (;;) {
            if (key.startsWith(u"s-"))
                mods |= Qt::ShiftModifier;
            else if (key.startsWith(u"c-"))
                mods |= Qt::ControlModifier;
            else
                break;
            key = key.mid(2);
        }
        int times = 1;
        if (const qsizetype star = key.indexOf(u'*'); star > 0) {
            times = key.mid(star + 1).toInt();
            key = key.left(star);
        }
        QVERIFY2(keys.contains(key), qPrintable(step));
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&box, keys[key], mods);
    }
}
} // namespace

void TestControls::selectionAsTheUserMakesIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // Lines of the proverb start at 0, 15 and 32; its breaks are at 13 and 30.
    QTest::newRow("Shift+Right in line 2") << proverb << "down right*4 s-right*11" << 19 << 11;
    QTest::newRow("Shift+Right over a break") << proverb << "end s-right*4" << 13 << 5;
    QTest::newRow("Shift+Left back over a break") << proverb << "c-end home right*2 s-left*3" << 30 << 4;
    QTest::newRow("Shift+Down, Shift+End") << proverb << "right*9 s-down s-end" << 9 << 21;
    QTest::newRow("Shift+End of the last line") << proverb << "down*2 right*3 s-end" << 35 << 11;
    QTest::newRow("Ctrl+End") << proverb << "c-end" << 46 << 0;
    QTest::newRow("caret on line 3") << proverb << "down*2 right*6" << 38 << 0;
    QTest::newRow("Ctrl+Shift+End") << proverb << "down right*4 c-s-end" << 19 << 27;
    QTest::newRow("Ctrl+Shift+Home") << proverb << "c-end c-s-home" << 0 << 46;
    QTest::newRow("mouse drag") << proverb << "drag 1:4-2:2" << 19 << 15;
    QTest::newRow("mouse drag backwards") << proverb << "drag 2:2-0:9" << 9 << 25;
    QTest::newRow("double-click") << proverb << "dclick 2:9" << 39 << 6;
    // A lone CR and a lone LF count one each, as the box shows them.
    QTest::newRow("lone CR and LF") << QStringLiteral("ab\rcd\r\nef\ngh") << "c-end s-left*4" << 8 << 4;
    QTest::newRow("blank lines") << QStringLiteral("a\r\n\r\n\r\nbcdefgh") << "c-end s-left*3 s-up" << 5 << 9;
}

void TestControls::selectionAsTheUserMakesIt()
{
    QFETCH(QString, text);
    QFETCH(QString, gesture);
    QFETCH(int, start);
    QFETCH(int, length);
    TextBox box;
    box.resize(600, 300);
    box.setText(text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    perform(box, gesture);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(box.selStart(), start);
    QCOMPARE(box.selLength(), length);
    QCOMPARE(box.selText(), text.mid(start, length));
    if (length == 0)
        return;

    // Copy puts the same text on the clipboard; pasted back it is exact.
    QApplication::clipboard()->clear();
    box.copy();
    QString plain = QApplication::clipboard()->text();
    QCOMPARE(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             QString(text.mid(start, length)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    TextBox other;
    other.paste();
    QCOMPARE(other.text(), text.mid(start, length));
}

void TestControls::lockedBoxRefusesTyping()
{
    TextBox box;
    box.setLocked(true);
    box.setText(QStringLiteral("verse"));
    box.show();
    box.setFocus();
    box.setSelection(5, 0);
    QTest::keyClicks(&box, QStringLiteral("xyz"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.text(), QStringLiteral("verse"));
    // Selecting still works.
    QTest::keyClick(&box, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(box.selText(), QStringLiteral("verse"));
}

void TestControls::shiftEnterStoresCrLf()
{
    TextBox box;
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("a"));
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&box, QStringLiteral("b"));
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.text(), QStringLiteral("a\r\nb\r\n"));
    QCOMPARE(box.selStart(), 6);
}

// A long paragraph whose layout is thrown away after each layout is shaped again
// whole at every caret blink; each way such a paragraph comes to be keeps it.
void TestControls::longParagraphsKeepTheirLayout()
{
    TextBox box;
    box.show();
    const QString longLine(20000, u'w');
    auto keeps = [&box](int block) { return box.document()->findBlockByNumber(block).layout()->cacheEnabled(); };
    box.setText(QStringLiteral("short\r\n") + longLine);
    QVERIFY(!keeps(0));
    QVERIFY(keeps(1));
    box.setSelection(0, 0);
    box.setSelText(longLine + QStringLiteral("\r\n") + longLine + QStringLiteral("\r\n"));
    QVERIFY(keeps(0));
    QVERIFY(keeps(1));
    QVERIFY(!keeps(2));
    // A short paragraph typed into until it is long.
    box.setSelection(int(box.text().indexOf(u"short")), 0);
    box.setSelText(longLine);
    QVERIFY(keeps(2));
}

void TestControls::styleIconsDrawAsTheDesktopStyles_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    // The menu bar's extension arrows are loaded when first drawn; the others as usual.
    QTest::newRow("horizontal extension") << QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("vertical extension") << QStyle::SP_ToolBarVerticalExtensionButton;
    QTest::newRow("warning") << QStyle::SP_MessageBoxWarning;
}

void TestControls::styleIconsDrawAsTheDesktopStyles()
{
    QFETCH(QStyle::StandardPixmap, which);
    ProgramStyle style;
    const QIcon ours = style.standardIcon(which);
    const QIcon desktops = style.baseStyle()->standardIcon(which);
    QVERIFY(!ours.isNull());
    QCOMPARE(ours.availableSizes(), desktops.availableSizes());
    for (int size : {8, 16, 24, 32}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            QCOMPARE(ours.actualSize(QSize(size, size), mode), desktops.actualSize(QSize(size, size), mode));
            QCOMPARE(ours.pixmap(size, mode).toImage(), desktops.pixmap(size, mode).toImage());
        }
    }
    QImage painted(32, 32, QImage::Format_ARGB32_Premultiplied), expected = painted;
    painted.fill(Qt::transparent);
    expected.fill(Qt::transparent);
    {
        QPainter p(&painted), q(&expected);
        ours.paint(&p, QRect(0, 0, 32, 32));
        desktops.paint(&q, QRect(0, 0, 32, 32));
    }
    QCOMPARE(painted, expected);
}

void TestControls::styleIconOutlivesTheStyle()
{
    QIcon icon;
    {
        ProgramStyle style;
        icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    }
    // Drawn after its style is gone: nothing, and no crash.
    QVERIFY(icon.pixmap(16).isNull());
}

void TestControls::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // Figures as the published contrast checkers give them.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black, either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("navy on teal") << QColor(0, 0, 128) << QColor(0, 128, 128) << 3.35;
    QTest::newRow("the same colour") << QColor(0, 128, 128) << QColor(0, 128, 128) << 1.0;
}

void TestControls::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrast::ratio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrast::ratio(a, b))));
}

void TestControls::firstLegibleColour()
{
    // The first candidate that stands out enough, else the one that stands out most.
    QCOMPARE(contrast::firstLegible(Qt::white, {QColor(0xee, 0xee, 0xee), QColor(0x77, 0x77, 0x77), Qt::black}),
             QColor(0x77, 0x77, 0x77));
    QCOMPARE(contrast::firstLegible(Qt::white, {QColor(0xee, 0xee, 0xee), QColor(0xdd, 0xdd, 0xdd)}),
             QColor(0xdd, 0xdd, 0xdd));
}

namespace {
using controltable::Kind;

// The controls of a window, in the order the Tab key passes them from the first.
QStringList tabChain(QWidget* first)
{
    QStringList names;
    QWidget* w = first;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

// A table of buttons and frames written as "name" (in the window) or "frame/name".
std::vector<controltable::Control> tableOf(const QStringList& rows)
{
    std::vector<controltable::Control> table;
    for (const QString& row : rows) {
        const QString parent = row.section(u'/', 0, -2);
        const QString name = row.section(u'/', -1);
        table.push_back({name.startsWith(u"Frame") ? Kind::Frame : Kind::Button, name, {}, parent, {0, 0, 300, 300}});
    }
    return table;
}

// Runs work in a child process; what it wrote on stderr, and whether it ended by
// itself with status 0.
template <class Work>
std::pair<QByteArray, bool> inChild(Work work)
{
    int out[2];
    if (::pipe(out) != 0)
        qFatal("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        // An abort here is the expected end: no core file, and no stack trace from
        // Qt Test's crash handler, which takes seconds.
        const rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(SIGABRT, SIG_DFL);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        qInstallMessageHandler(nullptr); // Qt's own: to stderr, and abort on qFatal
        work();
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray written;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {written, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}
} // namespace

void TestControls::equalTabPlacesKeepTheirRows()
{
    // Sixty buttons at three places in the tab order, the places mixed: enough rows
    // that a sort which does not keep equal places in row order moves some of them.
    const auto name = [](int row) { return QStringLiteral("cmd%1").arg(row); };
    const auto place = [](int row) { return 2 - row % 3; };
    std::vector<controltable::Control> table;
    for (int row = 0; row < 60; ++row)
        table.push_back({Kind::Button, name(row), {}, {}, {0, 0, 300, 300}, {}, {}, {}, {}, place(row)});
    QWidget window;
    controltable::build(&window, table);

    QStringList expected; // by place, and within a place by row
    for (int p = 0; p < 3; ++p) {
        for (int row = 0; row < 60; ++row) {
            if (place(row) == p)
                expected << name(row);
        }
    }
    QCOMPARE(tabChain(window.findChild<QPushButton*>(expected.first())), expected);
}

void TestControls::tableFaultsEndTheRun_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("fault"); // empty: the table is made
    QTest::newRow("every name once") << QStringList{"Frame1", "Frame1/cmdA", "cmdB"} << QString();
    QTest::newRow("a name twice") << QStringList{"cmdA", "cmdB", "cmdA"}
                                  << "cmdA is named twice in the table of frmTest";
    QTest::newRow("twice, once in a frame") << QStringList{"Frame1", "cmdA", "Frame1/cmdA"}
                                            << "cmdA is named twice in the table of frmTest";
    QTest::newRow("a frame's name on a control in it") << QStringList{"Frame1", "Frame1/Frame1"}
                                                       << "Frame1 is named twice in the table of frmTest";
    QTest::newRow("a frame made after what lies in it") << QStringList{"Frame1/cmdA", "Frame1"}
                                                        << "cmdA lies in Frame1, which is not made before it";
}

void TestControls::tableFaultsEndTheRun()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, fault);
    const auto [written, made] = inChild([&rows] {
        QWidget window;
        window.setObjectName(QStringLiteral("frmTest"));
        controltable::build(&window, tableOf(rows));
        // Each name names one control.
        for (const QString& row : rows) {
            if (window.findChildren<QWidget*>(row.section(u'/', -1)).size() != 1)
                ::_exit(3);
        }
    });
    QVERIFY2(made == fault.isEmpty(), written.constData());
    if (!fault.isEmpty())
        QVERIFY2(written.contains(fault.toUtf8()), written.constData());
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
