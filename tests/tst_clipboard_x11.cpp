// SPDX-License-Identifier: GPL-3.0-or-later
// The notes' clipboard commands against another program on a real X display
// (run under xvfb-run): xclip owns the clipboard, offers only a picture, stops
// answering, or reads what the notes copied (with LF line ends).
#include "support/windows.h"
#include "main/frmmain.h"
#include "notes/notesbox.h"
#include "platform/qtplatform.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"
#include "support/mainwindow.h"

#include <QAction>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <csignal>

namespace {
// The fake platform for dialogs, with the real clipboard.
class RealClipboard final : public FakePlatform {
public:
    void setClipboardText(const QString& text) override { m_qt.setClipboardText(text); }
    QString clipboardText(bool* ok) override { return m_qt.clipboardText(ok); }

private:
    QtPlatform m_qt;
};

// xclip holding the clipboard until it ends.
class Owner {
public:
    Owner(const QByteArray& data, const QString& type)
    {
        m_xclip.start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                                QStringLiteral("clipboard"), QStringLiteral("-t"), type});
        m_xclip.waitForStarted();
        m_xclip.write(data);
        m_xclip.closeWriteChannel();
        QTest::qWait(300); // until it owns the selection
    }
    ~Owner()
    {
        ::kill(pid_t(m_xclip.processId()), SIGCONT);
        m_xclip.kill();
        m_xclip.waitForFinished();
    }
    void stop() { ::kill(pid_t(m_xclip.processId()), SIGSTOP); }

private:
    QProcess m_xclip;
};

void selectAllNotes()
{
    mainControls().notes()->setSelection(0, mainControls().notes()->length());
}
} // namespace

class TestClipboardX11 final : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_previous = installPlatform(std::make_unique<RealClipboard>());
        m_data.emplace();
        windows().main().show();
        mainControls().notes()->setText(QStringLiteral("my notes"));
    }
    void cleanup()
    {
        resetWindows();
        m_data.reset();
        installPlatform(std::move(m_previous));
    }
    void pasteFromAnotherProgram();
    void linesFromAnotherProgramStayLines();
    void pictureOnlyDeletesTheSelection();
    void silentOwnerLeavesTheNotes();
    void anotherProgramReadsWhatWasCopied();

private:
    FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }
    std::unique_ptr<Platform> m_previous;
    std::optional<DataFolder> m_data;
};

void TestClipboardX11::pasteFromAnotherProgram()
{
    Owner owner("from another program", QStringLiteral("UTF8_STRING"));
    mainControls().notes()->setSelection(3, 5); // "notes"
    mainControls().item("mnuEditPaste")->trigger();
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("my from another program"));
    QVERIFY(fake().messages.isEmpty());
}

void TestClipboardX11::linesFromAnotherProgramStayLines()
{
    Owner owner("two\nlines\r\nand\n", QStringLiteral("UTF8_STRING"));
    mainControls().notes()->setText(QString());
    mainControls().item("mnuEditPaste")->trigger();
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("two\r\nlines\r\nand\r\n"));

    // What the notes copy comes back exactly, lone line feeds and all.
    mainControls().notes()->setText(QStringLiteral("a\nb"));
    selectAllNotes();
    mainControls().button("cmdANcopy")->click();
    mainControls().notes()->setSelStart(3);
    mainControls().item("mnuEditPaste")->trigger();
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("a\nba\nb"));
}

void TestClipboardX11::pictureOnlyDeletesTheSelection()
{
    mainControls().item("mnuEditCopy")->trigger(); // greys Copy and Cut until the next Paste
    mainControls().notes()->setSelection(0, 3);
    Owner picture(QByteArray("\x89PNG\r\n\x1a\n", 8), QStringLiteral("image/png"));
    mainControls().item("mnuEditPaste")->trigger();
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("notes"));
    QVERIFY(mainControls().item("mnuEditCopy")->isEnabled());
    QVERIFY(fake().messages.isEmpty());
}

void TestClipboardX11::silentOwnerLeavesTheNotes()
{
    Owner owner("never delivered", QStringLiteral("UTF8_STRING"));
    owner.stop();
    selectAllNotes();
    mainControls().item("mnuEditPaste")->trigger(); // Qt gives up on the owner after its timeout
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("my notes"));
    QCOMPARE(mainControls().notes()->selText(), QStringLiteral("my notes"));
    QCOMPARE(fake().messages.size(), 1);
    QVERIFY(windows().main().isVisible());
}

void TestClipboardX11::anotherProgramReadsWhatWasCopied()
{
    // Other programs get Linux line ends: no stray carriage return before each LF.
    mainControls().notes()->setText(QStringLiteral("my ab\r\nc"));
    mainControls().notes()->setSelection(3, 5);
    mainControls().button("cmdANcopy")->click();
    QProcess reader;
    reader.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // The program answers the request from its event loop.
    QTRY_VERIFY_WITH_TIMEOUT(reader.state() == QProcess::NotRunning, 5000);
    QCOMPARE(reader.readAllStandardOutput(), QByteArray("ab\nc"));
    // The program itself still reads the exact text.
    mainControls().notes()->setSelStart(0);
    mainControls().item("mnuEditPaste")->trigger();
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("ab\r\ncmy ab\r\nc"));
}

QTEST_MAIN(TestClipboardX11)
#include "tst_clipboard_x11.moc"
