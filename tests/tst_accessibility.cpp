// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of every window has a name for assistive technology: its caption,
// or what it shows. Labels read as their text, the record bars' arrows and the
// pictures that open windows can be pressed.
#include "support/control.h"
#include "support/windows.h"
#include "controls/contrast.h"
#include "controls/focusring.h"
#include "controls/picture.h"
#include "controls/textbox.h"
#include "records/arrowbutton.h"
#include "records/databar.h"
#include "records/recordsource.h"
#include "main/frmmain.h"
#include "reference/frmbook.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "reference/frmreal.h"
#include "search/frmfind.h"
#include "search/frmfindall.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"
#include "support/mainwindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QMenuBar>
#include <QTest>

namespace {
QHash<QString, QWidget*> allWindows()
{
    return {{"frmMain", &windows().main().get()}, {"frmFindP", &windows().findInProverbs().get()}, {"frmFindN", &windows().findInNotes().get()},
            {"frmFindINFO", &windows().findInInformation().get()}, {"frmInfo", &windows().information().get()}, {"frmHelp", &windows().help().get()},
            {"frmBook", &windows().bookshelf().get()}, {"frmIntro", &windows().intro().get()}, {"frmOutline", &windows().outline().get()},
            {"frmReal", &windows().scripture().get()}, {"frmFindAll", &windows().findAll().get()}};
}

QString accessibleText(QObject* o, QAccessible::Text t)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(t) : QString();
}

// The labels of a window, pictures aside.
QList<QLabel*> labelsOf(QWidget* window)
{
    QList<QLabel*> labels;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!qobject_cast<Picture*>(l) && !l->objectName().isEmpty() && !l->objectName().startsWith(QLatin1String("qt_")))
            labels << l;
    }
    return labels;
}
} // namespace

class TestAccessibility final : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { resetWindows(); }
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void labelsReadTheirText_data();
    void labelsReadTheirText();
    void arrowsAreButtons_data();
    void arrowsAreButtons();
    void picturesThatOpenWindowsCanBePressed_data();
    void picturesThatOpenWindowsCanBePressed();
    void helpNamesThePictureKeys();
    void helpNamesTheKeyboardKeys();
    void focusRingStandsOut_data();
    void focusRingStandsOut();
};

void TestAccessibility::everyControlIsNamed_data()
{
    QTest::addColumn<QString>("window");
    for (const char* w : {"frmMain", "frmFindP", "frmFindN", "frmFindINFO", "frmInfo", "frmHelp", "frmBook",
                          "frmIntro", "frmOutline", "frmReal", "frmFindAll"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

void TestAccessibility::everyControlIsNamed()
{
    QFETCH(QString, window);
    FakePlatformScope fake;
    DataFolder data;
    QWidget* w = allWindows().value(window);
    w->show();
    // The window's controls: every widget whose parents up to the window are plain
    // containers. What lies inside a control (a viewport, a scroll bar, a combo
    // box's edit field) is the control's own and named by it. A control without an
    // object name is checked as well: a new one must not escape.
    const auto isContainer = [](const QWidget* c) {
        return c->metaObject() == &QWidget::staticMetaObject || c->metaObject() == &QFrame::staticMetaObject;
    };
    const auto isControl = [&](const QWidget* c) {
        for (const QWidget* p = c->parentWidget(); p != w; p = p->parentWidget()) {
            if (!p || !isContainer(p))
                return false;
        }
        return !isContainer(c); // plain containers and rules show nothing themselves
    };
    QStringList unnamed;
    for (QWidget* child : w->findChildren<QWidget*>()) {
        // The focus ring is no control: assistive technology does not list it.
        if (!child->isVisibleTo(w) || !isControl(child) || qobject_cast<QFocusFrame*>(child))
            continue;
        const QString name = child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                            : child->objectName();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child);
        if (a && qobject_cast<QMenuBar*>(child)) {
            // A menu bar is told by its role; its menus carry the names.
            for (int i = 0; i < a->childCount(); ++i) {
                if (a->child(i)->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed << name + QStringLiteral(" item %1").arg(i);
            }
            continue;
        }
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << name;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
}

void TestAccessibility::labelsReadTheirText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    FakePlatformScope fake;
    DataFolder data;
    const QHash<QString, QWidget*> windows = allWindows();
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        for (QLabel* l : labelsOf(it.value()))
            QTest::addRow("%s.%s", qPrintable(it.key()), qPrintable(l->objectName())) << it.key() << l->objectName();
    }
    resetWindows();
}

void TestAccessibility::labelsReadTheirText()
{
    // A screen reader reads a label's name: it must be what the label shows, the
    // time and not "Time". What the label is may stand in its description.
    QFETCH(QString, window);
    QFETCH(QString, label);
    FakePlatformScope fake;
    DataFolder data;
    if (window == QLatin1String("frmMain")) { // the file name label shows a path after Save As
        fake->fileAnswers << data.file(QStringLiteral("study.txt"));
        mainControls().item("mnuFileSaveAs")->trigger();
    }
    QWidget* w = allWindows().value(window);
    w->show();
    if (window == QLatin1String("frmFindAll")) // the count shows once words are typed
        control<QLineEdit>(*w, "txtFindAll")->setText(QStringLiteral("wisdom"));
    auto* l = w->findChild<QLabel*>(label);
    QVERIFY(l);
    QVERIFY(!l->text().isEmpty());
    QCOMPARE(accessibleText(l, QAccessible::Name), l->text());
}

void TestAccessibility::arrowsAreButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("chapters") << "frmMain";
    QTest::newRow("bookshelf") << "frmBook";
}

void TestAccessibility::arrowsAreButtons()
{
    QFETCH(QString, window);
    FakePlatformScope fake;
    DataFolder data;
    QWidget* w = allWindows().value(window);
    w->show();
    const QList<DataBar*> bars = w->findChildren<DataBar*>();
    QCOMPARE(bars.size(), 1);
    DataBar* bar = bars.first();
    RecordSource* records = bar->recordset();
    QVERIFY(records->recordCount() > 2);

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
    QHash<QString, QAccessibleInterface*> arrows;
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* child = a->child(i);
        QCOMPARE(child->role(), QAccessible::Button);
        QVERIFY2(!child->state().focusable, "the arrows take no Tab stop");
        QVERIFY(child->actionInterface());
        QVERIFY(child->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        arrows.insert(child->text(QAccessible::Name), child);
    }
    QCOMPARE(arrows.size(), 4);
    const QList<QPair<QString, int>> presses = {{"Last record", records->recordCount() - 1},
                                                {"Previous record", records->recordCount() - 2},
                                                {"First record", 0},
                                                {"Next record", 1}};
    for (const auto& [name, position] : presses) {
        QVERIFY2(arrows.contains(name), qPrintable(name));
        arrows.value(name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(records->position(), position);
    }
}

void TestAccessibility::picturesThatOpenWindowsCanBePressed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picture"); // parent.child, as a path of object names
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("books of the main window") << "frmMain" << "Image1" << "frmInfo" << QKeySequence(Qt::Key_F2);
    QTest::newRow("binoculars") << "frmMain" << "Image2" << "frmFindN" << QKeySequence();
    QTest::newRow("books of the information window") << "frmInfo" << "Image1" << "frmFindINFO" << QKeySequence(Qt::Key_F2);
}

void TestAccessibility::picturesThatOpenWindowsCanBePressed()
{
    QFETCH(QString, window);
    QFETCH(QString, picture);
    QFETCH(QString, opens);
    QFETCH(QKeySequence, key);
    FakePlatformScope fake;
    DataFolder data;
    QHash<QString, QWidget*> windows = allWindows();
    QWidget* w = windows.value(window);
    w->show();
    for (QWidget* other : windows)
        if (other != w)
            other->hide();
    auto* p = w->findChild<Picture*>(picture);
    QVERIFY(p);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p);
    QCOMPARE(a->role(), QAccessible::Button);
    QAccessibleActionInterface* actions = a->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The action says what it opens: that window's caption or its own name.
    const QString action = actions->localizedActionName(QAccessibleActionInterface::pressAction());
    QVERIFY2(action.startsWith(QLatin1String("Open ")), qPrintable(action));
    if (!key.isEmpty())
        QVERIFY2(p->toolTip().contains(key.toString(QKeySequence::NativeText)), qPrintable(p->toolTip()));
    QVERIFY(!windows.value(opens)->isVisible());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(windows.value(opens)->isVisible());
}

void TestAccessibility::helpNamesThePictureKeys()
{
    // Each key a picture answers to is in the help text, named as its tooltip names it.
    FakePlatformScope fake;
    DataFolder data;
    windows().help().show();
    const QString help = control<TextBox>(windows().help().get(), "Text1")->text();
    QVERIFY(help.size() > 1000);
    int keys = 0;
    for (QWidget* w : {static_cast<QWidget*>(&windows().main().get()), static_cast<QWidget*>(&windows().information().get())}) {
        for (QShortcut* s : w->findChildren<QShortcut*>()) {
            auto* p = qobject_cast<Picture*>(s->parent());
            if (!p)
                continue; // a record key or Shift+F10: helpNamesTheKeyboardKeys
            const QString name = s->key().toString(QKeySequence::NativeText);
            QVERIFY2(p->toolTip().contains(name), qPrintable(p->toolTip()));
            QVERIFY2(help.contains(QStringLiteral("or %1 in the %2").arg(name, w == &windows().main().get() ? "main window" : "information window")),
                     qPrintable(name));
            ++keys;
        }
    }
    QCOMPARE(keys, 2);
}

void TestAccessibility::helpNamesTheKeyboardKeys()
{
    // The record keys, named in the arrows' tooltips as in the help text, and the
    // context menu key, each read from the window that answers to it.
    FakePlatformScope fake;
    DataFolder data;
    windows().help().show();
    const QString help = control<TextBox>(windows().help().get(), "Text1")->text();
    for (QWidget* w : {static_cast<QWidget*>(&windows().main().get()), static_cast<QWidget*>(&windows().bookshelf().get())}) {
        const QList<ArrowButton*> arrows = w->findChild<DataBar*>()->findChildren<ArrowButton*>();
        QCOMPARE(arrows.size(), 4);
        for (ArrowButton* a : arrows) {
            const QString name = ArrowButton::key(a->arrow()).toString(QKeySequence::NativeText);
            QVERIFY2(a->toolTip().contains(name), qPrintable(a->toolTip()));
            QCOMPARE(accessibleText(a, QAccessible::Description), a->toolTip());
            QVERIFY2(help.contains(name), qPrintable(name));
        }
        auto* menuKey = w->findChild<QShortcut*>(QStringLiteral("contextMenuKey"));
        QVERIFY(menuKey);
        QVERIFY(help.contains(menuKey->key().toString(QKeySequence::NativeText)));
    }
}

void TestAccessibility::focusRingStandsOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    FakePlatformScope fake;
    DataFolder data;
    const QHash<QString, QWidget*> windows = allWindows();
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        for (QWidget* c : it.value()->findChildren<QWidget*>()) {
            if (c->focusPolicy() != Qt::NoFocus && c->isVisibleTo(it.value()) && !c->objectName().isEmpty()
                && !c->objectName().startsWith(QLatin1String("qt_")))
                QTest::addRow("%s.%s", qPrintable(it.key()), qPrintable(c->objectName())) << it.key() << c->objectName();
        }
    }
    resetWindows();
}

void TestAccessibility::focusRingStandsOut()
{
    // A ring round the control with the focus, drawn whole just outside it, standing
    // out at least 3:1 from the background it lies on and from what it covers.
    QFETCH(QString, window);
    QFETCH(QString, control);
    FakePlatformScope fake;
    DataFolder data;
    QWidget* w = allWindows().value(window);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* c = w->findChild<QWidget*>(control);
    QVERIFY(c);
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    const QImage before = w->grab().toImage();
    c->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), c);
    const QImage after = w->grab().toImage();

    auto* ring = w->findChild<QFocusFrame*>();
    QVERIFY(ring && ring->isVisible());
    QCOMPARE(ring->widget(), c);
    const QColor colour = FocusRing::colourAround(c);
    const QWidget* under = c->parentWidget();
    QVERIFY(contrast::ratio(colour, under->palette().color(under->backgroundRole())) >= contrast::enough);
    const QRect outer(ring->mapTo(w, QPoint()), ring->size());
    const QRect inner(c->mapTo(w, QPoint()), c->size());
    QVERIFY(outer.contains(inner) && outer != inner);
    int pixels = 0, standsOut = 0;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y) || !after.rect().contains(x, y))
                continue;
            ++pixels;
            QCOMPARE(after.pixelColor(x, y), colour);
            standsOut += contrast::ratio(colour, before.pixelColor(x, y)) >= contrast::enough;
        }
    }
    // Where the ring crosses a neighbour's dark border it cannot stand out from it;
    // everywhere else it does.
    QVERIFY2(pixels > 0 && standsOut * 4 >= pixels * 3, qPrintable(QStringLiteral("%1 of %2").arg(standsOut).arg(pixels)));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
