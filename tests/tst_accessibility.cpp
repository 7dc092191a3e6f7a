// Every control of every window has a name for assistive technology: its caption,
// or what it shows.
#include "app/windows.h"
#include "main/frmmain.h"
#include "reference/frmbook.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "reference/frmreal.h"
#include "search/frmfind.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

class TestAccessibility final : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { resetWindows(); }
    void everyControlIsNamed_data();
    void everyControlIsNamed();
};

void TestAccessibility::everyControlIsNamed_data()
{
    QTest::addColumn<QString>("window");
    for (const char* w : {"frmMain", "frmFindP", "frmFindN", "frmFindINFO", "frmInfo", "frmHelp", "frmBook",
                          "frmIntro", "frmOutline", "frmReal"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

void TestAccessibility::everyControlIsNamed()
{
    QFETCH(QString, window);
    FakePlatformScope fake;
    DataFolder data;
    const QHash<QString, QWidget*> windows = {
        {"frmMain", &frmMain.get()}, {"frmFindP", &frmFindP.get()}, {"frmFindN", &frmFindN.get()},
        {"frmFindINFO", &frmFindINFO.get()}, {"frmInfo", &frmInfo.get()}, {"frmHelp", &frmHelp.get()},
        {"frmBook", &frmBook.get()}, {"frmIntro", &frmIntro.get()}, {"frmOutline", &frmOutline.get()},
        {"frmReal", &frmReal.get()}};
    QWidget* w = windows.value(window);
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
        if (!child->isVisibleTo(w) || !isControl(child))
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
