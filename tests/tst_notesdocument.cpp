// SPDX-License-Identifier: GPL-3.0-or-later
// The notes commands of the main window: New, Open, Save and Save As with their
// failures, the clipboard commands with the Edit menu's states, Font and Bold, and
// the real file and font dialogs of the Qt platform.
#include "storage/cp1252.h"
#include "notes/notesbox.h"
#include "notes/notesdocument.h"
#include "storage/notesfile.h"
#include "platform/commondialog.h"
#include "platform/fontchooser.h"
#include "platform/qtplatform.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"
#include "support/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace {
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    // The line ends that must not merge or vanish: lone CR, lone LF, LF CR, CR CR LF.
    bytes.append("\r\n\n\r\r\r\n\n\0\0", 10);
    return bytes;
}

// Runs f on the dialog the next blocking call opens. A dialog that f leaves open
// (a failed check returns early) is rejected, so a failing test ends instead of hanging.
template <class D, class F>
void onDialog(F f)
{
    QTimer::singleShot(0, [f] {
        QDialog* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (auto* typed = qobject_cast<D*>(d))
            f(typed);
        else
            QTest::qFail("the expected dialog is not open", __FILE__, __LINE__);
        if (d && d->isVisible())
            d->reject();
    });
}

void makeReadOnly(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}
} // namespace

class TestNotesDocument final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    // Files.
    void saveWritesNotesAndLineEnd_data();
    void saveWritesNotesAndLineEnd();
    void openSaveSequence();
    void allBytesRoundTrip();
    void newPage();
    void cancelledDialogsEndTheCommand();
    void openFailureKeepsNotes_data();
    void openFailureKeepsNotes();
    void saveFailureKeepsNotes_data();
    void saveFailureKeepsNotes();
    void firstDialogOpensWhereUserCanWrite_data();
    void firstDialogOpensWhereUserCanWrite();
    void whatSaveWritesOpenReads();

    // Clipboard, Font and Bold.
    void clipboardAndMenuStates();
    void contextMenuOffersWhatWorks();
    void pasteNarrowsAndKeepsControls();
    void pasteAndTypingStopAtTheLargestNotes();
    void pasteStopsAtTheLongestParagraph();
    void unreadableClipboardChangesNothing();
    void fontDialog();
    void boldToggles();

    // The real dialogs of the Qt platform.
    void fileDialogLeavesFolderAndRemembersNothing();
    void fontChooser();

private:
    QTemporaryDir m_config;
};

void TestNotesDocument::initTestCase()
{
    // Anything Qt wants to remember would land here, where the test can look.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

// --- Files -----------------------------------------------------------------

void TestNotesDocument::saveWritesNotesAndLineEnd_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("abc") << QStringLiteral("abc") << QByteArray("\x61\x62\x63\x0D\x0A");
    QTest::newRow("empty") << QString() << QByteArray("\x0D\x0A");
    QTest::newRow("two lines") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb\r\n");
    QTest::newRow("8-bit") << QStringLiteral("é€—") << QByteArray("\xE9\x80\x97\r\n");
}

void TestNotesDocument::saveWritesNotesAndLineEnd()
{
    QFETCH(QString, notes);
    QFETCH(QByteArray, bytes);
    MainWindow m;
    const QString path = m.data.file(QStringLiteral("notes.txt"));
    m.notes()->setText(notes);
    m.fake->fileAnswers << path;
    m.button("cmdANsave")->click(); // no file yet: Save runs Save As

    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(m.fake->fileDialogs, 1);
    QCOMPARE(m.w.notesDocument().dialog().Filter, QStringLiteral("Text files|*.TXT"));
    QCOMPARE(m.w.notesDocument().dialog().FilterIndex, 1);
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("Saving As: ") + path);
    QCOMPARE(m.fake->messages[0].title, QStringLiteral("Quillmere"));
    QCOMPARE(m.fake->messages[0].icon, MsgIcon::None);
    QCOMPARE(m.fake->messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(m.w.notesDocument().fileName(), path);
    QCOMPARE(m.fileNameLabel()->text(), path);
    QCOMPARE(m.notes()->text(), notes);
}

void TestNotesDocument::openSaveSequence()
{
    MainWindow m;
    const QString path = m.data.file(QStringLiteral("abc.txt"));
    m.notes()->setText(QStringLiteral("abc"));
    m.fake->fileAnswers << path;
    m.item("mnuFileSaveAs")->trigger();

    // Opening replaces unsaved notes without a question; the line end saved is kept.
    m.notes()->setText(QStringLiteral("unsaved"));
    m.fake->fileAnswers << path;
    m.button("cmdANopen")->click();
    QCOMPARE(m.notes()->text(), QStringLiteral("abc\r\n"));
    QCOMPARE(m.notes()->document()->blockCount(), 2);

    // Saving again writes to the same file, silently, and adds another line end.
    m.item("mnuFileSave")->trigger();
    QCOMPARE(readBytes(path), QByteArray("abc\r\n\r\n"));
    QCOMPARE(m.fake->fileDialogs, 2);
    QCOMPARE(m.fake->messages.size(), 1); // only the "Saving As" of the first save
    QCOMPARE(m.w.notesDocument().fileName(), path);
}

void TestNotesDocument::allBytesRoundTrip()
{
    MainWindow m;
    const QByteArray bytes = allBytes();
    m.data.write(QStringLiteral("bytes.txt"), bytes);
    const QString path = m.data.file(QStringLiteral("bytes.txt"));
    m.fake->fileAnswers << path;
    m.item("mnuFileOpenNotes")->trigger();

    const QString text = m.notes()->text();
    QCOMPARE(text.size(), bytes.size());
    QCOMPARE(text, cp1252::decode(bytes));
    QCOMPARE(m.notes()->document()->blockCount(), 1 + int(bytes.count("\r\n")));

    m.item("mnuFileSave")->trigger();
    QCOMPARE(readBytes(path), bytes + "\r\n");
    QVERIFY(m.fake->messages.isEmpty());
}

void TestNotesDocument::newPage()
{
    MainWindow m;
    const QString path = m.data.file(QStringLiteral("n.txt"));
    m.notes()->setText(QStringLiteral("keep"));
    m.fake->fileAnswers << path;
    m.item("mnuFileSaveAs")->trigger();
    m.fake->messages.clear();

    m.fake->messageAnswers << MsgResult::Cancel;
    m.button("cmdANnew")->click();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("Erase all text?"));
    QCOMPARE(m.fake->messages[0].title, QStringLiteral("New"));
    QCOMPARE(m.fake->messages[0].icon, MsgIcon::Question);
    QCOMPARE(m.fake->messages[0].buttons, MsgButtons::OkCancel);
    QCOMPARE(m.notes()->text(), QStringLiteral("keep"));
    QCOMPARE(m.w.notesDocument().fileName(), path);

    m.fake->messageAnswers << MsgResult::Ok;
    m.item("mnuFileNewPage")->trigger();
    QCOMPARE(m.notes()->text(), QString());
    QCOMPARE(m.w.notesDocument().fileName(), QString());
    QCOMPARE(m.fileNameLabel()->text(), QString());

    // With the name forgotten, Save asks for one again.
    m.item("mnuFileSave")->trigger();
    QCOMPARE(m.fake->fileDialogs, 2);
}

void TestNotesDocument::cancelledDialogsEndTheCommand()
{
    MainWindow m;
    // Right after start: a cancelled Save writes nothing and says nothing.
    m.notes()->setText(QStringLiteral("first"));
    m.item("mnuFileSave")->trigger();
    QCOMPARE(m.fake->fileDialogs, 1);
    QVERIFY(m.fake->messages.isEmpty());
    QCOMPARE(m.w.notesDocument().fileName(), QString());
    QCOMPARE(QDir(m.data.path()).entryList({QStringLiteral("*.txt"), QStringLiteral("*.TXT")}, QDir::Files), QStringList());

    // After a path was chosen, a cancel does not go on with that path.
    const QString path = m.data.file(QStringLiteral("c.txt"));
    m.fake->fileAnswers << path;
    m.item("mnuFileSaveAs")->trigger();
    m.notes()->setText(QStringLiteral("edited"));
    m.fake->messages.clear();

    m.item("mnuFileOpenNotes")->trigger(); // cancelled: the file is not read over the notes
    QCOMPARE(m.notes()->text(), QStringLiteral("edited"));
    m.item("mnuFileSaveAs")->trigger(); // cancelled: the file is not rewritten
    QCOMPARE(readBytes(path), QByteArray("first\r\n"));
    QVERIFY(m.fake->messages.isEmpty());
    QCOMPARE(m.w.notesDocument().dialog().FileName, path); // still proposed next time
}

void TestNotesDocument::openFailureKeepsNotes_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("message");
    QTest::newRow("missing file") << QStringLiteral("missing.txt") << false;
    QTest::newRow("a folder") << QStringLiteral("folder") << false;
    QTest::newRow("empty name") << QString() << false;
    QTest::newRow("too large") << QStringLiteral("large.txt") << true;
    QTest::newRow("paragraph too long") << QStringLiteral("long.txt") << true;
}

void TestNotesDocument::openFailureKeepsNotes()
{
    QFETCH(QString, target);
    QFETCH(bool, message);
    MainWindow m;
    m.data.write(QStringLiteral("first.txt"), "first\r\n");
    QDir(m.data.path()).mkdir(QStringLiteral("folder"));
    QFile large(m.data.file(QStringLiteral("large.txt")));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(notesfile::largestSize + 1));
    large.close();
    m.data.write(QStringLiteral("long.txt"), "short\r\n" + QByteArray(NotesBox::longestParagraph + 1, 'a'));

    const QString first = m.data.file(QStringLiteral("first.txt"));
    m.fake->fileAnswers << first;
    m.item("mnuFileOpenNotes")->trigger();
    m.notes()->setText(QStringLiteral("unsaved"));

    const QString path = target.isEmpty() ? QString() : m.data.file(target);
    m.fake->fileAnswers << path;
    m.item("mnuFileOpenNotes")->trigger();

    QCOMPARE(m.notes()->text(), QStringLiteral("unsaved"));
    QCOMPARE(m.w.notesDocument().fileName(), first);
    QCOMPARE(m.fileNameLabel()->text(), first);
    QCOMPARE(m.fake->messages.size(), message ? 1 : 0);
    if (message) {
        QVERIFY(m.fake->messages[0].text.contains(path));
        QCOMPARE(m.fake->messages[0].title, QStringLiteral("Quillmere"));
    }
}

void TestNotesDocument::saveFailureKeepsNotes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << QStringLiteral("read-only") << QStringLiteral("read-only");
    QTest::newRow("missing folder") << QStringLiteral("missing folder") << QString();
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("folder");
}

void TestNotesDocument::saveFailureKeepsNotes()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    MainWindow m;
    QDir dir(m.data.path());
    dir.mkdir(QStringLiteral("sub"));
    const QString path = m.data.file(QStringLiteral("sub/notes.txt"));
    const QByteArray before = "old\r\n";
    m.data.write(QStringLiteral("sub/notes.txt"), before);

    // Make path the current notes file, then take away the means to write it.
    QVERIFY(m.openNotes(path));
    if (kind == QLatin1String("folder")) // it was a file when it was opened
        QVERIFY(QFile::remove(path) && dir.mkdir(QStringLiteral("sub/notes.txt")));
    if (kind == QLatin1String("read-only"))
        makeReadOnly(path);
    if (kind == QLatin1String("missing folder"))
        QVERIFY(QDir(m.data.file(QStringLiteral("sub"))).removeRecursively());
    m.notes()->setText(QStringLiteral("new words"));

    // Save Notes says so, naming the file and the reason.
    m.button("cmdANsave")->click();
    QCOMPARE(m.fake->messages.size(), 1);
    const ShownMessage shown = m.fake->messages[0];
    QCOMPARE(shown.title, QStringLiteral("Quillmere"));
    QVERIFY2(shown.text.contains(path), qPrintable(shown.text));
    const QStringList lines = shown.text.split(u'\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(!lines[1].isEmpty() && lines[1].contains(reason), qPrintable(shown.text));
    QCOMPARE(m.notes()->text(), QStringLiteral("new words"));
    QCOMPARE(m.w.notesDocument().fileName(), path);
    if (kind == QLatin1String("read-only"))
        QCOMPARE(readBytes(path), before);

    // Save As to the same place says the same, and keeps the name it had.
    m.fake->messages.clear();
    const QString other = m.data.file(QStringLiteral("other.txt"));
    m.data.write(QStringLiteral("other.txt"), "other\r\n");
    QVERIFY(m.openNotes(other));
    m.notes()->setText(QStringLiteral("new words"));
    m.fake->fileAnswers << path;
    m.item("mnuFileSaveAs")->trigger();
    QCOMPARE(m.fake->messages.size(), 1); // and no "Saving As:"
    QCOMPARE(m.fake->messages[0].text, shown.text);
    QCOMPARE(m.fake->messages[0].title, shown.title);
    QCOMPARE(m.w.notesDocument().fileName(), other);
    QCOMPARE(m.fileNameLabel()->text(), other);
    QCOMPARE(m.notes()->text(), QStringLiteral("new words"));
    if (kind == QLatin1String("read-only"))
        QCOMPARE(readBytes(path), before);
    if (kind == QLatin1String("missing folder"))
        QVERIFY(!QFile::exists(path));
    // Nothing half-written is left behind.
    if (kind == QLatin1String("read-only"))
        QCOMPARE(QDir(m.data.file(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.txt")});
}

void TestNotesDocument::firstDialogOpensWhereUserCanWrite_data()
{
    QTest::addColumn<bool>("currentWritable");
    QTest::addColumn<bool>("hasDocuments");
    QTest::addColumn<QString>("expected"); // "current", "documents" or "home"
    QTest::newRow("writable current folder") << true << true << "current";
    QTest::newRow("read-only current folder") << false << true << "documents";
    QTest::newRow("read-only, no documents folder") << false << false << "home";
}

void TestNotesDocument::firstDialogOpensWhereUserCanWrite()
{
    QFETCH(bool, currentWritable);
    QFETCH(bool, hasDocuments);
    QFETCH(QString, expected);
    MainWindow m;
    QTemporaryDir home;
    QTemporaryDir readOnly;
    const QByteArray oldHome = qgetenv("HOME");
    auto restore = qScopeGuard([&] {
        QDir::setCurrent(m.data.path());
        qputenv("HOME", oldHome);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    QVERIFY(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadOther | QFile::ExeOther));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    if (hasDocuments)
        QVERIFY(QDir().mkdir(documents));
    if (!currentWritable) {
        QVERIFY(QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                           | QFile::ExeOther));
        QVERIFY(QDir::setCurrent(readOnly.path()));
    }
    const QString folder = expected == QLatin1String("current") ? m.data.path()
                           : expected == QLatin1String("documents") ? documents
                                                                     : home.path();

    // The first dialog opens there; a cancel proposes the same place again. Root may
    // write anywhere, so root looks for the place as nobody, whom the mode stops.
    {
        const passwd* nobody = ::getpwnam("nobody");
        const bool asNobody = ::geteuid() == 0 && !currentWritable;
        if (asNobody)
            QVERIFY(nobody && ::setresgid(nobody->pw_gid, nobody->pw_gid, 0) == 0
                    && ::setresuid(nobody->pw_uid, nobody->pw_uid, 0) == 0);
        auto back = qScopeGuard([&] {
            if (asNobody && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
                qFatal("could not take back the root identity");
        });
        m.button("cmdANsave")->click();
        m.button("cmdANopen")->click();
    }
    QCOMPARE(m.fake->fileDialogStarts, QStringList({folder, folder}));
    // Saving there works, and from then on the dialogs propose the file chosen last.
    const QString path = QDir(folder).filePath(QStringLiteral("notes.txt"));
    m.notes()->setText(QStringLiteral("kept"));
    m.fake->fileAnswers << path;
    m.item("mnuFileSaveAs")->trigger();
    QCOMPARE(m.w.notesDocument().fileName(), path);
    m.item("mnuFileSaveAs")->trigger();
    QCOMPARE(m.fake->fileDialogStarts.last(), path);
    QCOMPARE(QDir::currentPath(), currentWritable ? m.data.path() : readOnly.path());
}

// Notes of n characters in lines of 80, as a long study would fill them.
static QString notesOfLength(qint64 n)
{
    QString line(78, u'w');
    line += QStringLiteral("\r\n");
    QString text = line.repeated(n / 80);
    text += QString(n % 80, u'x');
    return text;
}

void TestNotesDocument::whatSaveWritesOpenReads()
{
    MainWindow m;
    const QString path = m.data.file(QStringLiteral("full.txt"));
    m.data.write(QStringLiteral("full.txt"), "old\r\n");
    m.fake->fileAnswers << path;
    m.item("mnuFileOpenNotes")->trigger();

    // The longest notes a save takes fill the largest file Open reads, CR LF included.
    const QString longest = notesOfLength(notesfile::longestNotes);
    m.notes()->setText(longest);
    m.item("mnuFileSave")->trigger();
    QVERIFY(m.fake->messages.isEmpty());
    QCOMPARE(QFileInfo(path).size(), notesfile::largestSize);
    m.notes()->setText(QString());
    m.fake->fileAnswers << path;
    m.item("mnuFileOpenNotes")->trigger();
    QVERIFY(m.fake->messages.isEmpty());
    QCOMPARE(m.notes()->length(), int(notesfile::largestSize));

    // Saved once more it would pass what Open reads: refused, the file as it was.
    m.item("mnuFileSave")->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text,
             QStringLiteral("The notes could not be saved to %1.\nThe notes are longer than the 16 MiB a notes file holds.").arg(path));
    QCOMPARE(QFileInfo(path).size(), notesfile::largestSize);
    QCOMPARE(m.notes()->length(), int(notesfile::largestSize));

    // Save As says so too, and keeps the file name.
    const QString other = m.data.file(QStringLiteral("other.txt"));
    m.fake->fileAnswers << other;
    m.item("mnuFileSaveAs")->trigger();
    QCOMPARE(m.fake->messages.size(), 2);
    QVERIFY(m.fake->messages[1].text.contains(other));
    QVERIFY(!QFile::exists(other));
    QCOMPARE(m.w.notesDocument().fileName(), path);
}

// --- Clipboard, Font and Bold ----------------------------------------------

void TestNotesDocument::contextMenuOffersWhatWorks()
{
    MainWindow m;
    QVERIFY(m.showActive());
    NotesBox* box = m.notes();
    box->setText(QStringLiteral("Hello world"));
    box->setSelection(0, 5);
    box->setFocus();

    // The right mouse button shows the box's own menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), box->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box->viewport(), &click);
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(shown);
    QStringList texts;
    for (QAction* a : shown->actions())
        texts << (a->isSeparator() ? QStringLiteral("—") : a->text());
    QCOMPARE(texts.join(u' '), QStringLiteral("&Undo &Redo — Cu&t &Copy &Paste &Delete — Select &All"));
    shown->close();

    // Its Cut and Copy are the Edit menu's, greyed with them; a key it shows is one
    // the box does not refuse.
    for (bool greyed : {false, true}) {
        if (greyed)
            m.item("mnuEditCopy")->trigger();
        std::unique_ptr<QMenu> menu(box->createContextMenu());
        for (QAction* a : menu->actions()) {
            if (a->text() == QLatin1String("Cu&t") || a->text() == QLatin1String("&Copy"))
                QCOMPARE(a->isEnabled(), !greyed);
        }
        for (QAction* a : menu->actions()) {
            if (a->shortcut().isEmpty() || !a->isEnabled())
                continue;
            box->setSelection(0, 5);
            const int beeps = m.fake->beeps;
            const QKeyCombination k = a->shortcut()[0];
            QTest::keyClick(box, k.key(), k.keyboardModifiers());
            QVERIFY2(m.fake->beeps == beeps, qPrintable(a->shortcut().toString()));
        }
    }

    // Delete and Select All act on the box; Copy is the menu's Copy.
    box->setText(QStringLiteral("Hello world"));
    box->setSelection(0, 6);
    std::unique_ptr<QMenu> menu(box->createContextMenu());
    auto item = [&](const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    item(QStringLiteral("&Delete"))->trigger();
    QCOMPARE(box->text(), QStringLiteral("world"));
    item(QStringLiteral("Select &All"))->trigger();
    QCOMPARE(box->selText(), QStringLiteral("world"));
    m.item("mnuEditPaste")->trigger(); // makes Copy available again
    box->selectAll();
    item(QStringLiteral("&Copy"))->trigger();
    QCOMPARE(m.fake->clipboard, box->text());
    QVERIFY(!m.item("mnuEditCopy")->isEnabled());
}

void TestNotesDocument::clipboardAndMenuStates()
{
    MainWindow m;
    QVERIFY(m.showActive());
    m.notes()->setText(QStringLiteral("Hello world"));
    m.notes()->setSelection(6, 5);
    QVERIFY(!m.chapterText()->text().isEmpty());
    m.chapterText()->setSelection(0, 10);
    m.chapterText()->setFocus();

    // Edit > Copy with the focus in the chapter text copies the notes' selection (Ctrl+C
    // there copies the chapter's: tst_keyboard).
    m.item("mnuEditCopy")->trigger();
    QCOMPARE(m.fake->clipboard, QStringLiteral("world"));
    QVERIFY(!m.item("mnuEditCopy")->isEnabled());
    QVERIFY(!m.item("mnuEditCut")->isEnabled());
    QVERIFY(m.item("mnuEditPaste")->isEnabled());

    // Greyed, Ctrl+C and Ctrl+X reach the notes box as control characters and beep.
    m.fake->clipboard = QStringLiteral("other");
    m.notes()->setFocus();
    QTest::keyClick(m.notes(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(m.notes(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m.fake->beeps, 2);
    QCOMPARE(m.fake->clipboard, QStringLiteral("other"));
    QCOMPARE(m.notes()->text(), QStringLiteral("Hello world"));

    // The Copy button copies all the same and leaves the menu as it is.
    m.notes()->setSelection(0, 5);
    m.button("cmdANcopy")->click();
    QCOMPARE(m.fake->clipboard, QStringLiteral("Hello"));
    QVERIFY(!m.item("mnuEditCopy")->isEnabled());

    // Paste with an empty clipboard deletes the selection and enables both items.
    m.fake->clipboard.clear();
    QTest::keyClick(m.notes(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m.notes()->text(), QStringLiteral(" world"));
    QVERIFY(m.item("mnuEditCopy")->isEnabled());
    QVERIFY(m.item("mnuEditCut")->isEnabled());
    QCOMPARE(m.fake->beeps, 2);

    // Cut with nothing selected empties the clipboard and leaves the notes.
    m.fake->clipboard = QStringLiteral("before");
    m.notes()->setSelStart(3);
    QTest::keyClick(m.notes(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m.fake->clipboard, QString());
    QCOMPARE(m.notes()->text(), QStringLiteral(" world"));
    QVERIFY(!m.item("mnuEditCut")->isEnabled());
    QVERIFY(!m.item("mnuEditCopy")->isEnabled());

    // Paste, then Cut of a selection.
    m.fake->clipboard = QStringLiteral("new");
    m.item("mnuEditPaste")->trigger();
    QCOMPARE(m.notes()->text(), QStringLiteral(" wonewrld"));
    QCOMPARE(m.notes()->selStart(), 6);
    m.notes()->setSelection(0, 3);
    m.item("mnuEditCut")->trigger();
    QCOMPARE(m.fake->clipboard, QStringLiteral(" wo"));
    QCOMPARE(m.notes()->text(), QStringLiteral("newrld"));
    QVERIFY(!m.item("mnuEditCopy")->isEnabled());
    QCOMPARE(m.fake->beeps, 2);
    QVERIFY(m.fake->messages.isEmpty());
}

void TestNotesDocument::pasteNarrowsAndKeepsControls()
{
    MainWindow m;
    m.notes()->setText(QStringLiteral("[]"));
    m.notes()->setSelStart(1);
    m.fake->clipboard = QStringLiteral("\x01\x1b naïve € ж \U0001F600\r\nz");
    m.item("mnuEditPaste")->trigger();
    QCOMPARE(m.notes()->text(), QStringLiteral("[\x01\x1b naïve € ? ?\r\nz]"));
    QCOMPARE(m.fake->beeps, 0);
}

void TestNotesDocument::pasteAndTypingStopAtTheLargestNotes()
{
    MainWindow m;
    const QString start = notesOfLength(notesfile::longestNotes - 4);
    m.notes()->setText(start);
    m.notes()->setSelStart(10);
    m.item("mnuEditCopy")->trigger();

    // One character past what a save can hold: refused, and the notes, the caret and
    // the menu stay as they were.
    m.fake->clipboard = QStringLiteral("12345");
    m.item("mnuEditPaste")->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text,
             QStringLiteral("The clipboard text would make the notes longer than the 16 MiB a notes file holds; "
                            "the notes are unchanged."));
    QCOMPARE(m.notes()->length(), start.size());
    QCOMPARE(m.notes()->selStart(), 10);
    QVERIFY(!m.item("mnuEditCopy")->isEnabled());

    // The same five over a selection of one fit exactly.
    m.notes()->setSelection(10, 1);
    m.item("mnuEditPaste")->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.notes()->length(), int(notesfile::longestNotes));
    QCOMPARE(m.notes()->text().mid(8, 9), QStringLiteral("ww12345ww"));

    // The box's own Paste (its context menu, a drop, a middle click) is refused with a beep.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    m.notes()->setSelStart(0);
    m.notes()->paste();
    QCOMPARE(m.notes()->length(), int(notesfile::longestNotes));
    QCOMPARE(m.fake->beeps, 1);
    QCOMPARE(m.fake->messages.size(), 1);

    // Typing a character, a tab (Ctrl+I: Tab moves the focus) or a line break is
    // refused with a beep; over a selection a character takes the selected one's
    // place, and Backspace makes room.
    const std::pair<Qt::Key, Qt::KeyboardModifier> typed[] = {
        {Qt::Key_X, Qt::NoModifier}, {Qt::Key_I, Qt::ControlModifier}, {Qt::Key_Return, Qt::NoModifier}};
    for (const auto& [key, modifier] : typed) {
        QTest::keyClick(m.notes(), key, modifier);
        QCOMPARE(m.notes()->length(), int(notesfile::longestNotes));
    }
    QCOMPARE(m.fake->beeps, 4);
    m.notes()->setSelection(10, 1);
    QTest::keyClick(m.notes(), Qt::Key_Y);
    QCOMPARE(m.notes()->text().mid(8, 4), QStringLiteral("wwy2"));
    QTest::keyClick(m.notes(), Qt::Key_Backspace);
    QTest::keyClick(m.notes(), Qt::Key_Z);
    QCOMPARE(m.notes()->text().mid(8, 4), QStringLiteral("wwz2"));
    QCOMPARE(m.fake->beeps, 4);
    QCOMPARE(m.notes()->length(), int(notesfile::longestNotes));
}

void TestNotesDocument::pasteStopsAtTheLongestParagraph()
{
    MainWindow m;
    const QString almost(int(NotesBox::longestParagraph) - 1, u'a');
    m.notes()->setText(almost + QStringLiteral("\r\nb"));
    m.notes()->setSelStart(5);
    m.fake->clipboard = QStringLiteral("xy");
    m.item("mnuEditPaste")->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text,
             QStringLiteral("The clipboard text would make a paragraph longer than 65536 characters, the longest "
                            "the notes hold; the notes are unchanged."));
    QCOMPARE(m.notes()->text(), almost + QStringLiteral("\r\nb"));
    QCOMPARE(m.notes()->selStart(), 5);

    // Into the short paragraph it goes.
    m.notes()->setSelStart(m.notes()->length());
    m.item("mnuEditPaste")->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.notes()->text(), almost + QStringLiteral("\r\nbxy"));
}

void TestNotesDocument::unreadableClipboardChangesNothing()
{
    MainWindow m;
    m.notes()->setText(QStringLiteral("keep me"));
    m.notes()->setSelection(0, 4);
    m.item("mnuEditCopy")->trigger();
    m.fake->clipboardReadable = false;
    m.item("mnuEditPaste")->trigger();
    QCOMPARE(m.notes()->text(), QStringLiteral("keep me"));
    QCOMPARE(m.notes()->selText(), QStringLiteral("keep"));
    QVERIFY(!m.item("mnuEditCopy")->isEnabled()); // the Paste did not happen
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].title, QStringLiteral("Quillmere"));
}

void TestNotesDocument::fontDialog()
{
    MainWindow m;
    NotesBox* notes = m.notes();
    const FontAttributes start = notes->fontAttributes();
    QCOMPARE(start, FontAttributes()); // Times New Roman 12, bold, dark red

    // Cancelled: nothing changes.
    m.item("mnuFormatFont")->trigger();
    const int notesFlags = fontflags::screenFonts | fontflags::printerFonts | fontflags::effects;
    QCOMPARE(m.fake->fontDialogFlags, QList<int>{notesFlags});
    QCOMPARE(m.fake->fontDialogInputs.value(0), start);
    QCOMPARE(notes->fontAttributes(), start);
    QCOMPARE(notes->font().pointSizeF(), 12.0);

    FontAttributes chosen;
    chosen.FontName = QStringLiteral("Liberation Sans");
    chosen.FontSize = 16;
    chosen.FontBold = false;
    chosen.FontItalic = true;
    chosen.FontStrikethru = true;
    chosen.FontUnderline = true;
    chosen.ForeColor = QColor(0, 0, 255);
    m.fake->fontAnswers << chosen;
    m.item("mnuFormatFont")->trigger();
    QCOMPARE(m.fake->fontDialogFlags, (QList<int>{notesFlags, notesFlags}));
    QCOMPARE(notes->fontAttributes(), chosen);
    const QFont shown = notes->font();
    QCOMPARE(QFontInfo(shown).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(shown.pointSizeF(), 16.0);
    QVERIFY(!shown.bold());
    QVERIFY(shown.italic() && shown.strikeOut() && shown.underline());
    QCOMPARE(notes->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(notes->palette().color(QPalette::Active, QPalette::Base), QColor(192, 192, 192));
    QVERIFY(!m.item("mnuFormatBold")->isChecked()); // the dialog leaves the check mark alone

    // Bold after the dialog made the text non-bold: bold, and checked.
    m.item("mnuFormatBold")->trigger();
    QVERIFY(notes->fontAttributes().FontBold);
    QVERIFY(notes->font().bold());
    QVERIFY(m.item("mnuFormatBold")->isChecked());
    QCOMPARE(notes->fontAttributes().ForeColor, QColor(0, 0, 255));
}

void TestNotesDocument::boldToggles()
{
    MainWindow m;
    QVERIFY(m.showActive());
    m.notes()->setFocus();
    QVERIFY(!m.item("mnuFormatBold")->isChecked());
    // The notes start bold with the item unchecked: the first Bold makes them plain.
    QTest::keyClick(m.notes(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!m.notes()->fontAttributes().FontBold);
    QVERIFY(!m.notes()->font().bold());
    QVERIFY(!m.item("mnuFormatBold")->isChecked());
    m.item("mnuFormatBold")->trigger();
    QVERIFY(m.notes()->fontAttributes().FontBold);
    QVERIFY(m.notes()->font().bold());
    QVERIFY(m.item("mnuFormatBold")->isChecked());
    QCOMPARE(m.fake->beeps, 0);
}

// --- The real dialogs ------------------------------------------------------

void TestNotesDocument::fileDialogLeavesFolderAndRemembersNothing()
{
    DataFolder data{QStringList()};
    const QString folder = QDir::currentPath();
    QDir(folder).mkdir(QStringLiteral("elsewhere"));
    const QString chosen = data.file(QStringLiteral("elsewhere/notes.txt"));
    QtPlatform qt;
    CommonDialog dialog;
    dialog.Filter = QStringLiteral("Text files|*.TXT");
    dialog.FilterIndex = 1;
    dialog.InitDir = data.file(QStringLiteral("elsewhere"));

    // The first dialog opens in its initial folder; the choice comes back as FileName.
    QString openedIn;
    onDialog<QFileDialog>([&](QFileDialog* fd) {
        openedIn = fd->directory().absolutePath();
        QCOMPARE(fd->selectedNameFilter(), QStringLiteral("Text files (*.TXT)"));
        fd->selectFile(chosen);
        QMetaObject::invokeMethod(fd, "accept");
    });
    QVERIFY(qt.showSave(dialog));
    QCOMPARE(openedIn, dialog.InitDir);
    QCOMPARE(dialog.FileName, chosen);
    QCOMPARE(QDir::currentPath(), folder);

    // The next one proposes that name; a cancel leaves it.
    QString proposed;
    onDialog<QFileDialog>([&](QFileDialog* fd) {
        proposed = fd->selectedFiles().value(0);
        fd->reject();
    });
    QVERIFY(!qt.showOpen(dialog));
    QCOMPARE(proposed, chosen);
    QCOMPARE(dialog.FileName, chosen);
    QCOMPARE(QDir::currentPath(), folder);

    // Nothing of the dialogs is stored among the user's settings.
    QCOMPARE(QDir(m_config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestNotesDocument::fontChooser()
{
    QtPlatform qt;
    CommonDialog dialog;
    dialog.Flags = fontflags::screenFonts | fontflags::printerFonts | fontflags::effects;
    const FontAttributes start;

    // What the dialog shows first, then a choice of every attribute.
    onDialog<FontChooser>([&](FontChooser* fc) {
        QCOMPARE(fc->fontName->currentText(), QStringLiteral("Times New Roman"));
        QCOMPARE(fc->fontSize->currentText(), QStringLiteral("12"));
        QVERIFY(fc->fontBold->isChecked() && !fc->fontItalic->isChecked());
        QCOMPARE(fc->foreColor->currentText(), QStringLiteral("Maroon"));
        QVERIFY(fc->fontStrikethru->isVisibleTo(fc) && fc->fontUnderline->isVisibleTo(fc) && fc->foreColor->isVisibleTo(fc));
        fc->fontName->setCurrentText(QStringLiteral("Liberation Mono"));
        fc->fontSize->setEditText(QStringLiteral("14.5"));
        fc->fontBold->setChecked(false);
        fc->fontItalic->setChecked(true);
        fc->fontStrikethru->setChecked(true);
        fc->fontUnderline->setChecked(true);
        fc->foreColor->setCurrentIndex(fc->foreColor->findText(QStringLiteral("Blue")));
        fc->accept();
    });
    QVERIFY(qt.showFont(dialog));
    FontAttributes want;
    want.FontName = QStringLiteral("Liberation Mono");
    want.FontSize = 14.5;
    want.FontBold = false;
    want.FontItalic = true;
    want.FontStrikethru = true;
    want.FontUnderline = true;
    want.ForeColor = QColor(0, 0, 255);
    QCOMPARE(dialog.Font, want);

    // Cancel leaves the component's font; without the effects flag they are not offered.
    dialog.Flags = fontflags::screenFonts | fontflags::printerFonts;
    onDialog<FontChooser>([&](FontChooser* fc) {
        QVERIFY(!fc->foreColor->isVisibleTo(fc) && !fc->fontUnderline->isVisibleTo(fc));
        fc->fontSize->setEditText(QStringLiteral("30"));
        fc->reject();
    });
    QVERIFY(!qt.showFont(dialog));
    QCOMPARE(dialog.Font, want);
}

QTEST_MAIN(TestNotesDocument)
#include "tst_notesdocument.moc"
