// SPDX-License-Identifier: GPL-3.0-or-later
// The three find dialogs, driven through their real widgets.
#include "support/control.h"
#include "support/mainwindow.h"
#include "support/windowsfixture.h"
#include "controls/picture.h"
#include "controls/style.h"
#include "controls/textbox.h"
#include "controls/twips.h"
#include "main/frmmain.h"
#include "notes/notesbox.h"
#include "records/databar.h"
#include "records/recordsource.h"
#include "reference/frminfo.h"
#include "search/frmfind.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

WindowSlot<FrmFind>& instanceOf(const QString& which)
{
    // Any code other than "P" or "N", "INFO" included, falls to the information dialog.
    if (which == u"P")
        return windows().findInProverbs();
    if (which == u"N")
        return windows().findInNotes();
    return windows().findInInformation();
}

TextBox* targetOf(const QString& which)
{
    if (which == u"P")
        return mainControls().chapterText();
    if (which == u"N")
        return mainControls().notes();
    // For the information dialog, the searched box belongs to the information window rather than
    // to the main window.
    return &windows().information()->informationBox();
}

// A find dialog's controls, found by their design names.
struct FindControls {
    QLineEdit* searchText;
    QPushButton* findButton;
    QPushButton* cancelButton;
    QCheckBox* ignoreCase;
    // Image1 here is the dialog's own decoration picture, not the bookshelf of the main window.
    Picture* picture;
};

FindControls controlsOf(const FrmFind& dialog)
{
    // sliced(7) drops the seven letters of "frmFind", leaving "P", "N" or "INFO".
    const QByteArray which = dialog.objectName().sliced(7).toLatin1(); // frmFindP: P
    // The information dialog's check box is "chkFindInfo", not "chkFindINFO", as its tab-order row
    // in layout_data also shows.
    const QByteArray check = which == "INFO" ? QByteArray("chkFindInfo") : "chkFind" + which;
    return {control<QLineEdit>(dialog, ("txtFind" + which).constData()),
            control<QPushButton>(dialog, ("cmdFind" + which).constData()),
            control<QPushButton>(dialog, ("cmdCancel" + which).constData()),
            control<QCheckBox>(dialog, check.constData()), control<Picture>(dialog, "Image1")};
}

// Opens a dialog the way a user does: P by its menu item, N by its menu item or the
// binoculars, INFO by the bookshelf of the information window (opened first if need be).
// Null when the opener did not show it.
FrmFind* open(const QString& which, const QString& opener = QString())
{
    // The main window is shown first, so that its menu items and pictures can be used.
    windows().main().show();
    if (which == u"P") {
        mainControls().item("mnuSearchProverbs")->trigger();
    } else if (which == u"N") {
        // The opener "picture" clicks the main window's Image2 (the binoculars); any other opener
        // uses the menu item.
        if (opener == u"picture")
            QTest::mouseClick(control<Picture>(windows().main().get(), "Image2"), Qt::LeftButton);
        else
            mainControls().item("mnuSearchNotes")->trigger();
    } else {
        // The information window's bookshelf can only be clicked once that window is shown, so the
        // main window's Image1 opens it first.
        if (!windows().information().isVisible())
            QTest::mouseClick(control<Picture>(windows().main().get(), "Image1"), Qt::LeftButton);
        QTest::mouseClick(control<Picture>(windows().information().get(), "Image1"), Qt::LeftButton);
    }
    // The slot gives the dialog whether or not it is shown, so visibility is what tells a test the
    // opener worked.
    FrmFind* dialog = &instanceOf(which).get();
    return dialog->isVisible() ? dialog : nullptr;
}

} // namespace

class TestSearch final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void findThroughDialog_data();
    void findThroughDialog();
    void sameHitTwiceThenMoveOn();
    void emptySearchLeavesEverything_data();
    void emptySearchLeavesEverything();
    void leavingKeepsTextAndCheckBox_data();
    void leavingKeepsTextAndCheckBox();
    void reopenBringsSameDialogToFront_data();
    void reopenBringsSameDialogToFront();
    void findInfoOnHiddenInformationWindow();
    void findInfoAfterInformationWindowClosed();

private:
    // The fake platform records each message box shown, which the tests inspect through messages.
    FakePlatform& fake() { return *m_fixture->fake; }
    // The fixture is optional so that init builds a fresh one and cleanup destroys it. fake() is
    // valid only between the two.
    std::optional<WindowsFixture> m_fixture;
};

void TestSearch::init()
{
    // Each test function, and each data row, gets new windows, so typed text and check states from
    // earlier rows do not carry over.
    m_fixture.emplace();
}

void TestSearch::cleanup()
{
    m_fixture.reset();
}

void TestSearch::layout_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("check");
    QTest::addColumn<int>("pictureLeft");
    QTest::addColumn<QStringList>("tabOrder");

    // Places and sizes are in twips. The P dialog tabs from Find to its check box, while N and
    // INFO put Cancel before the check box.
    QTest::newRow("Proverbs") << "P" << "Find in Proverbs" << QPoint(6105, 3300) << QSize(1575, 375) << 1920
                              << QStringList{"txtFindP", "cmdFindP", "chkFindP", "cmdCancelP"};
    QTest::newRow("notes") << "N" << "Find in your Notes" << QPoint(615, 3285) << QSize(1695, 495) << 2160
                           << QStringList{"txtFindN", "cmdFindN", "cmdCancelN", "chkFindN"};
    QTest::newRow("information") << "INFO" << "Find Info" << QPoint(5070, 6705) << QSize(1935, 495) << 2280
                                 << QStringList{"txtFindINFO", "cmdFindINFO", "cmdCancelINFO", "chkFindInfo"};
}

void TestSearch::layout()
{
    QFETCH(QString, which);
    QFETCH(QString, caption);
    QFETCH(QPoint, place);
    QFETCH(QSize, check);
    QFETCH(int, pictureLeft);
    QFETCH(QStringList, tabOrder);

    FrmFind* d = open(which);

    QVERIFY2(d, "the opener did not show the dialog");
    const FindControls c = controlsOf(*d);
    QCOMPARE(d->objectName(), QStringLiteral("frmFind") + which);
    QCOMPARE(d->windowTitle(), caption);
    // Every dialog is 4380 by 1095 twips at its own place. Equal minimum and maximum sizes make it
    // fixed in size.
    QCOMPARE(d->geometry(), twips::rect(place.x(), place.y(), 4380, 1095));
    QCOMPARE(d->minimumSize(), d->maximumSize());
    const Qt::WindowFlags flags = d->windowFlags();
    // None of the close box, system menu or minimise/maximise hints may be set. The dialog is not
    // modal, so the searched box stays usable.
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));
    QVERIFY(!d->isModal());

    QCOMPARE(c.searchText->geometry(), twips::rect(120, 120, 2775, 375));
    QCOMPARE(c.searchText->font(), fonts::defaultFont());
    QVERIFY(c.searchText->text().isEmpty());
    c.searchText->setText(QString(40000, u'w')); // the box sets no length limit of its own
    // Reading back all 40000 characters shows that no maximum length below that is set.
    QCOMPARE(c.searchText->text().size(), 40000);
    c.searchText->clear();
    QCOMPARE(c.findButton->text(), QStringLiteral("&Find"));
    QCOMPARE(c.findButton->geometry(), twips::rect(3000, 120, 1215, 375));
    // Find is the default button, which is why Enter in the search text, or on the check box, runs
    // a search in findThroughDialog.
    QVERIFY(c.findButton->isDefault());
    QCOMPARE(c.cancelButton->text(), QStringLiteral("&Cancel"));
    QCOMPARE(c.cancelButton->geometry(), twips::rect(3000, 600, 1215, 375));
    QCOMPARE(c.ignoreCase->text(), QStringLiteral("Ignore Case"));
    QCOMPARE(c.ignoreCase->geometry(), twips::rect(120, 600, check.width(), check.height()));
    // Ignore Case starts checked, so a plain search ignores case unless a test unchecks it.
    QVERIFY(c.ignoreCase->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(c.findButton), static_cast<QWidget*>(c.cancelButton),
                       static_cast<QWidget*>(c.ignoreCase)})
        QCOMPARE(w->font(), fonts::systemBold());
    QCOMPARE(c.picture->geometry(), twips::rect(pictureLeft, 600, 480, 480));
    QVERIFY(!c.picture->pixmap().isNull());

    // The tab order, round and back to the search text.
    QStringList order;
    QWidget* w = c.searchText;
    // Walks the focus chain from the search text and skips NoFocus widgets such as the picture. It
    // collects as many names as the row lists.
    for (int i = 0; i < tabOrder.size(); ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order, tabOrder);

    // The picture is decoration: a click on it leaves the dialog as it was.
    QTest::mouseClick(c.picture, Qt::LeftButton);
    QVERIFY(d->isVisible());
    // No message box was shown by the click.
    QVERIFY(fake().messages.isEmpty());
}

void TestSearch::findThroughDialog_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("how"); // enter, enter-on-check, click, alt-f, paste (then click)
    QTest::addColumn<int>("expectStart");
    QTest::addColumn<int>("expectLength");
    QTest::addColumn<QString>("message");

    const QString verse = QStringLiteral("My son, hear\r\nthe instruction of thy father,\r\nand forsake not the law");
    // Line breaks count two characters each. "My son, hear" is 12 characters, plus 2 for the break
    // makes 14. The next line adds 30, plus 2 makes 46. "law" then starts at 66 and matches "LAW"
    // because case is ignored.
    QTest::newRow("P: Enter, line breaks count two") << "P" << verse << 0 << "LAW" << true << "enter" << 66 << 3 << "";
    // "father," starts at 14 + 23 = 37. The match covers 7 characters, plus 2 for the line break,
    // plus 3 for "and", making 12.
    QTest::newRow("P: pasted text across a line break") << "P" << verse << 0 << "FATHER,\r\nAND" << true << "paste"
                                                        << 37 << 12 << "";
    // On a failure the caret moves to the end of "Hear, ye children", which is 17, with nothing
    // selected. The message shows the search text upper-cased when case is ignored.
    QTest::newRow("P: Enter on Ignore Case, not found") << "P" << "Hear, ye children" << 0 << "folly" << true
                                                        << "enter-on-check" << 17 << 0 << "FOLLY not found";
    // With the caret at 1, the "wisdom" at 0 is passed over and the next one, at 16, is found.
    QTest::newRow("N: Find button, caret in the middle") << "N" << "wisdom is good, wisdom is better" << 1
                                                         << "wisdom" << true << "click" << 16 << 6 << "";
    // With case kept, "wisdom" does not match "Wisdom". The caret goes to the end, 6, and the
    // message keeps the typed case.
    QTest::newRow("N: case kept, not found") << "N" << "Wisdom" << 0 << "wisdom" << false << "click" << 6 << 0
                                             << "wisdom not found";
    // 3000 lines of 25 characters make 75000, so "Amen" starts at 75000. A caret at 40000 checks
    // that positions are not held to 32767.
    const QString notes = QStringLiteral("a note line of my study\r\n").repeated(3000) + QStringLiteral("Amen");
    QTest::newRow("N: long notes, caret past 32767") << "N" << notes << 40000 << "amen" << true << "click" << 75000
                                                     << 4 << "";
    // With case kept, "LORD" skips "lord" at 4 and is found at 14.
    QTest::newRow("INFO: Alt+F, case kept") << "INFO" << "The lord, the LORD giveth" << 0 << "LORD" << false
                                            << "alt-f" << 14 << 4 << "";
    QTest::newRow("INFO: not found") << "INFO" << "The LORD giveth wisdom" << 0 << "folly" << true << "enter" << 22
                                     << 0 << "FOLLY not found";
}

void TestSearch::findThroughDialog()
{
    QFETCH(QString, which);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, how);
    QFETCH(int, expectStart);
    QFETCH(int, expectLength);
    QFETCH(QString, message);

    FrmFind* d = open(which);

    QVERIFY2(d, "the opener did not show the dialog");
    const FindControls c = controlsOf(*d);
    // The dialog must be active before keys are sent, so that they reach it.
    QVERIFY(QTest::qWaitForWindowActive(d));
    TextBox* target = targetOf(which);
    target->setText(text);
    // The search begins from this caret, so it is set only after the target has its text.
    target->setSelection(caret, 0);

    if (how == u"paste")
        c.searchText->insert(typed); // a pasted text keeps its line breaks
    else
        QTest::keyClicks(c.searchText, typed);
    // Set after typing, so each row fixes the check box whatever its default.
    c.ignoreCase->setChecked(ignoreCase);
    if (how == u"enter") {
        QTest::keyClick(c.searchText, Qt::Key_Return);
    } else if (how == u"enter-on-check") {
        c.ignoreCase->setFocus();
        QTest::keyClick(c.ignoreCase, Qt::Key_Return);
    } else if (how == u"alt-f") {
        QTest::keyClick(c.searchText, Qt::Key_F, Qt::AltModifier);
    } else {
        QTest::mouseClick(c.findButton, Qt::LeftButton);
    }

    QTRY_VERIFY(!d->isVisible()); // an access key shows the button going down first
    QCOMPARE(target->text(), text); // only the selection changes
    QCOMPARE(target->selStart(), expectStart);
    QCOMPARE(target->selLength(), expectLength);
    if (message.isEmpty()) {
        QVERIFY(fake().messages.isEmpty());
        // Comparing upper-cased text covers the rows where case is ignored and the hit's case
        // differs from the typed text.
        QCOMPARE(target->selText().toUpper(), typed.toUpper());
    } else {
        // A failure shows exactly one Information message titled "Find" with only an OK button.
        QCOMPARE(fake().messages.size(), 1);
        const ShownMessage& m = fake().messages.first();
        QCOMPARE(m.text, message);
        QCOMPARE(m.title, QStringLiteral("Find"));
        QCOMPARE(m.icon, MsgIcon::Information);
        QCOMPARE(m.buttons, MsgButtons::Ok);
    }

    // Reopened, the dialog still holds what was typed.
    QCOMPARE(open(which), d);
    QCOMPARE(c.searchText->text(), typed);
    QCOMPARE(c.ignoreCase->isChecked(), ignoreCase);
}

void TestSearch::sameHitTwiceThenMoveOn()
{
    FrmFind* d = open(QStringLiteral("N"));
    QVERIFY2(d, "the opener did not show the dialog");
    const FindControls c = controlsOf(*d);
    TextBox* notes = mainControls().notes();
    // "Wisdom and wisdom" has hits at 0 and 11 and is 17 characters long.
    notes->setText(QStringLiteral("Wisdom and wisdom"));
    QTest::keyClicks(c.searchText, QStringLiteral("wisdom"));

    // Each round reopens the dialog, because a find hides it. This also shows that the same dialog
    // keeps the typed text.
    auto findAgain = [&] {
        if (!open(QStringLiteral("N")))
            return qMakePair(-1, -1); // the dialog did not open
        QTest::mouseClick(c.findButton, Qt::LeftButton);
        return qMakePair(notes->selStart(), notes->selLength());
    };
    QCOMPARE(findAgain(), qMakePair(0, 6));
    // The search starts at the caret rather than after the selection, so a hit at the caret is
    // found again.
    QCOMPARE(findAgain(), qMakePair(0, 6)); // the caret did not move: the same hit
    notes->setSelection(1, 0);
    // A caret at 1 passes the first hit, and the second, at 11, is found.
    QCOMPARE(findAgain(), qMakePair(11, 6));
    notes->setSelection(12, 0);
    QCOMPARE(findAgain(), qMakePair(17, 0)); // the caret now stands at the end
    QCOMPARE(findAgain(), qMakePair(17, 0)); // and the earlier hits stay out of reach
    // Both failures showed a message; the text is upper-cased because Ignore Case was left
    // checked.
    QCOMPARE(fake().messages.size(), 2);
    QCOMPARE(fake().messages.last().text, QStringLiteral("WISDOM not found"));
}

void TestSearch::emptySearchLeavesEverything_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("Proverbs") << "P";
    QTest::newRow("notes") << "N";
    QTest::newRow("information") << "INFO";
}

void TestSearch::emptySearchLeavesEverything()
{
    QFETCH(QString, which);
    FrmFind* d = open(which);
    QVERIFY2(d, "the opener did not show the dialog");
    const FindControls c = controlsOf(*d);
    TextBox* target = targetOf(which);
    target->setText(QStringLiteral("wisdom and folly"));
    target->setSelection(2, 3);
    // With the search text empty, neither Enter nor Find does anything. The dialog stays up, the
    // selection of 2 to 5 stays, and no message appears.
    QTest::keyClick(c.searchText, Qt::Key_Return);
    QTest::mouseClick(c.findButton, Qt::LeftButton);
    QVERIFY(d->isVisible());
    QCOMPARE(target->selStart(), 2);
    QCOMPARE(target->selLength(), 3);
    QVERIFY(fake().messages.isEmpty());

    if (which == u"INFO") { // an empty search does not even bring a closed window back
        windows().information()->close();
        QTest::mouseClick(c.findButton, Qt::LeftButton);
        // The information window stays uncreated after the empty search, and the dialog stays up.
        QVERIFY(!windows().information().isCreated());
        QVERIFY(d->isVisible());
    }
}

void TestSearch::leavingKeepsTextAndCheckBox_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("way");
    // Every dialog is crossed with seven ways of leaving, giving 21 rows.
    for (const char* which : {"P", "N", "INFO"}) {
        for (const char* way : {"Cancel button", "Alt+C", "Esc in the search text", "Esc on Find",
                                "Esc on Ignore Case", "Enter on Cancel", "close request"})
            QTest::addRow("%s: %s", which, way) << QString::fromLatin1(which) << QString::fromLatin1(way);
    }
}

void TestSearch::leavingKeepsTextAndCheckBox()
{
    QFETCH(QString, which);
    QFETCH(QString, way);

    FrmFind* d = open(which);

    QVERIFY2(d, "the opener did not show the dialog");
    const FindControls c = controlsOf(*d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    TextBox* target = targetOf(which);
    target->setText(QStringLiteral("wisdom"));
    target->setSelection(1, 2);
    // The leading and trailing blanks and the capital letter check that the text is kept exactly
    // as typed.
    QTest::keyClicks(c.searchText, QStringLiteral(" my Son "));
    // Ignore Case is unchecked by a click, so the kept state differs from the default.
    QTest::mouseClick(c.ignoreCase, Qt::LeftButton);
    QVERIFY(!c.ignoreCase->isChecked());

    if (way == u"Cancel button") {
        QTest::mouseClick(c.cancelButton, Qt::LeftButton);
    } else if (way == u"Alt+C") {
        QTest::keyClick(c.searchText, Qt::Key_C, Qt::AltModifier);
    } else if (way == u"Esc in the search text") {
        QTest::keyClick(c.searchText, Qt::Key_Escape);
    } else if (way == u"Esc on Find") {
        c.findButton->setFocus();
        QTest::keyClick(c.findButton, Qt::Key_Escape);
    } else if (way == u"Esc on Ignore Case") {
        c.ignoreCase->setFocus();
        QTest::keyClick(c.ignoreCase, Qt::Key_Escape);
    } else if (way == u"Enter on Cancel") {
        c.cancelButton->setFocus();
        QTest::keyClick(c.cancelButton, Qt::Key_Return);
    } else {
        QVERIFY(!d->close()); // refused: the dialog only hides
    }

    QTRY_VERIFY(!d->isVisible()); // an access key shows the button going down first
    QCOMPARE(target->selStart(), 1); // nothing searched
    QCOMPARE(target->selLength(), 2);
    QVERIFY(fake().messages.isEmpty());
    // Pending deferred deletions are carried out first, so isCreated shows that the dialog
    // survived being left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(instanceOf(which).isCreated());

    QCOMPARE(open(which), d);
    // Reopening the dialog brings back the same text and check state.
    QCOMPARE(c.searchText->text(), QStringLiteral(" my Son "));
    QVERIFY(!c.ignoreCase->isChecked());
}

void TestSearch::reopenBringsSameDialogToFront_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("firstOpener");
    QTest::addColumn<QString>("secondOpener");
    QTest::addColumn<bool>("minimised"); // by the window manager, which may offer it anyway
    QTest::newRow("Proverbs by its menu item") << "P" << "menu" << "menu" << false;
    QTest::newRow("notes by menu item, then binoculars") << "N" << "menu" << "picture" << false;
    QTest::newRow("notes by binoculars, then menu item") << "N" << "picture" << "menu" << false;
    QTest::newRow("information by the bookshelf") << "INFO" << "picture" << "picture" << false;
    QTest::newRow("Proverbs minimised") << "P" << "menu" << "menu" << true;
    QTest::newRow("information minimised") << "INFO" << "picture" << "picture" << true;
}

void TestSearch::reopenBringsSameDialogToFront()
{
    QFETCH(QString, which);
    QFETCH(QString, firstOpener);
    QFETCH(QString, secondOpener);
    QFETCH(bool, minimised);

    FrmFind* d = open(which, firstOpener);

    QVERIFY2(d, "the opener did not show the dialog");
    const FindControls c = controlsOf(*d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTest::keyClicks(c.searchText, QStringLiteral("wisdom"));

    // Another window comes to the front while the dialog stays on screen.
    QWidget* other = which == u"INFO" ? static_cast<QWidget*>(&windows().information().get()) : &windows().main().get();
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other));
    QVERIFY(d->isVisible());
    if (minimised)
        d->setWindowState(Qt::WindowMinimized);

    // The second opener, even a different one, must restore and activate the same dialog with its
    // text kept.
    QCOMPARE(open(which, secondOpener), d);
    QVERIFY(!d->isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(d));
    QCOMPARE(c.searchText->text(), QStringLiteral("wisdom"));
    int dialogs = 0;
    // Exactly one top-level widget may have the dialog's object name, so reopening made no second
    // dialog.
    for (QWidget* w : QApplication::topLevelWidgets())
        dialogs += w->objectName() == d->objectName();
    QCOMPARE(dialogs, 1);
}

void TestSearch::findInfoOnHiddenInformationWindow()
{
    FrmFind* d = open(QStringLiteral("INFO"));
    QVERIFY2(d, "the opener did not show the dialog");
    const FindControls c = controlsOf(*d);
    FrmInfo* info = &windows().information().get();
    // cmdReturn hides the information window while the find dialog stays on screen.
    QTest::mouseClick(control<QPushButton>(*info, "cmdReturn"), Qt::LeftButton);
    QVERIFY(!info->isVisible());
    QVERIFY(d->isVisible());

    const TextBox& box = info->informationBox();
    const QString text = box.text();
    // The expected hit comes from the box's own text, ignoring case. Checking that it is above 0
    // shows the text holds "wisdom" somewhere past its start.
    const qsizetype expect = text.indexOf(QStringLiteral("wisdom"), 0, Qt::CaseInsensitive);
    QVERIFY(expect > 0);
    // Mixed case still finds the hit because Ignore Case is checked by default.
    QTest::keyClicks(c.searchText, QStringLiteral("WisDom"));
    QTest::mouseClick(c.findButton, Qt::LeftButton);

    // The search uses the same window object and does not show it.
    QCOMPARE(&windows().information().get(), info);
    QVERIFY(!info->isVisible()); // the hit waits there, unseen
    QCOMPARE(box.selStart(), int(expect));
    QCOMPARE(box.selLength(), 6);
    QVERIFY(fake().messages.isEmpty());

    // A failure is the one thing the user sees.
    QVERIFY(open(QStringLiteral("INFO")));
    // open() showed the information window through the main bookshelf, so it is hidden again
    // before the failing search.
    windows().information().hide();
    c.searchText->setText(QStringLiteral("zzz"));
    QTest::mouseClick(c.findButton, Qt::LeftButton);
    QVERIFY(!info->isVisible());
    // On failure the caret ends at the end of the text, and a message is shown even though the
    // window stays hidden.
    QCOMPARE(box.selStart(), int(text.size()));
    QCOMPARE(fake().messages.size(), 1);
    QCOMPARE(fake().messages.first().text, QStringLiteral("ZZZ not found"));
}

void TestSearch::findInfoAfterInformationWindowClosed()
{
    FrmFind* d = open(QStringLiteral("INFO"));
    QVERIFY2(d, "the opener did not show the dialog");
    const FindControls c = controlsOf(*d);
    // A QPointer is used so that the test can see when the window is deleted.
    QPointer<FrmInfo> old = &windows().information().get();
    // The stored text is the "pinfo" field of the record behind the window's DataF data bar.
    const QString stored = control<DataBar>(*old, "DataF")->recordset()->value(QStringLiteral("pinfo"));
    QVERIFY(!stored.isEmpty());
    // The old window's caret stood at the end, where a search would fail.
    old->informationBox().setSelection(int(stored.size()), 0);

    // Unlike the find dialog's refused close, this close is accepted and the window is destroyed
    // once deferred deletions run.
    QVERIFY(old->close()); // its close box
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    QVERIFY(!windows().information().isCreated());
    QVERIFY(d->isVisible());

    QTest::keyClicks(c.searchText, QStringLiteral("LORD"));
    c.ignoreCase->setChecked(false);
    // The search brings the window back uncreated-to-hidden, loaded with the stored text. It
    // searches from the start, not from the old end-of-text caret, and finds the first "LORD" in
    // case-kept order.
    QTest::mouseClick(c.findButton, Qt::LeftButton);

    QVERIFY(windows().information().isCreated());
    FrmInfo* fresh = &windows().information().get();
    QVERIFY(!fresh->isVisible());
    QCOMPARE(fresh->informationBox().text(), stored);
    QCOMPARE(fresh->informationBox().selStart(), int(stored.indexOf(QStringLiteral("LORD"))));
    QCOMPARE(fresh->informationBox().selLength(), 4);
    QVERIFY(fake().messages.isEmpty());
    QVERIFY(!d->isVisible());

    // The bookshelf of the main window then shows that same window.
    QTest::mouseClick(control<Picture>(windows().main().get(), "Image1"), Qt::LeftButton);
    QCOMPARE(&windows().information().get(), fresh);
    QVERIFY(fresh->isVisible());
    QCOMPARE(fresh->informationBox().text(), stored);
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
