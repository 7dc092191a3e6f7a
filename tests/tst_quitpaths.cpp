// SPDX-License-Identifier: GPL-3.0-or-later
// The quit signals: what their handler leaves behind, and each of the desktop's own
// questions and dialogs ended by one, in the event loop the program runs.
#include "app/quitsignals.h"
#include "platform/commondialog.h"
#include "platform/qtplatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// A dialog of the platform, opened as a command of the program opens it; true when
// it gave an answer that a command would act on.
using Dialog = std::function<bool()>;

Dialog message(MsgButtons buttons)
{
    return [buttons] {
        return platform().messageBox(QStringLiteral("Question"), QStringLiteral("Quillmere"), MsgIcon::Question, buttons)
            != MsgResult::None;
    };
}

Dialog common(bool (Platform::*show)(CommonDialog&))
{
    return [show] {
        CommonDialog dialog;
        dialog.Filter = QStringLiteral("Text files|*.TXT");
        return (platform().*show)(dialog);
    };
}

// A dialog that never ends would keep the test from ever failing: the run then ends
// here, with the reason.
class Watchdog {
public:
    explicit Watchdog(int seconds)
        : m_thread([this, seconds] {
            for (int i = 0; i < seconds * 10 && !m_done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!m_done) {
                std::fprintf(stderr, "FAIL!  : the dialog was still running %d s after the signal\n", seconds);
                std::_Exit(1);
            }
        })
    {
    }
    ~Watchdog()
    {
        m_done = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};
} // namespace

Q_DECLARE_METATYPE(Dialog)

class TestQuitPaths final : public QObject {
    Q_OBJECT
private slots:
    void burstIsReceivedOnce();
    void signalsOutsideTheRun_data();
    void signalsOutsideTheRun();
    void failedSetUpIsSaidOnce();
    void dialogEndsUnanswered_data();
    void dialogEndsUnanswered();
};

// A burst of quit signals of every kind, as a logout or an impatient user sends them:
// the first starts the ending, once; the others change nothing, and the code they
// interrupt still finds its own errno.
void TestQuitPaths::burstIsReceivedOnce()
{
    QuitSignals quitSignals;
    QSignalSpy received(&quitSignals, &QuitSignals::received);
    const int kinds[] = {SIGTERM, SIGHUP, SIGINT};
    for (int i = 0; i < 5000; ++i) {
        errno = EDOM;
        std::raise(kinds[i % 3]);
        QCOMPARE(errno, EDOM);
        if (i % 100 == 0)
            QCoreApplication::processEvents();
    }
    QTRY_VERIFY(!received.isEmpty());
    QTest::qWait(50);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.constFirst().constFirst().toInt(), SIGTERM);
}

// In a child, since a signal that is not handled ends the process: what a quit
// signal does before anything listens, and once the listener is gone.
void TestQuitPaths::signalsOutsideTheRun_data()
{
    QTest::addColumn<bool>("listened"); // a listener was made and is gone again
    QTest::newRow("before anything listens: the run ends, status 0") << false;
    QTest::newRow("while the run ends: nothing happens") << true;
}

void TestQuitPaths::signalsOutsideTheRun()
{
    QFETCH(bool, listened);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        quitsignals::install();
        if (listened) {
            { const QuitSignals quitSignals; }
            for (const int s : {SIGTERM, SIGHUP, SIGINT})
                std::raise(s);
            std::_Exit(0);
        }
        std::raise(SIGTERM);
        std::_Exit(3); // not reached: the signal ended the run
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
    QCOMPARE(WEXITSTATUS(status), 0);
}

// No descriptor left for the socket pair: the run goes on, told once why a quit
// signal would not copy the notes.
void TestQuitPaths::failedSetUpIsSaidOnce()
{
    int told[2];
    QVERIFY(::pipe(told) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::dup2(told[1], STDERR_FILENO);
        ::close(told[0]);
        ::close(told[1]);
        const int lowestFree = ::dup(STDIN_FILENO);
        ::close(lowestFree);
        const rlimit none{rlim_t(lowestFree), rlim_t(lowestFree)};
        ::setrlimit(RLIMIT_NOFILE, &none);
        {
            const QuitSignals quitSignals;
        }
        std::_Exit(0);
    }
    ::close(told[1]);
    QByteArray text;
    char buffer[512];
    for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(told[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(text.count('\n'), 1);
    QVERIFY2(text.startsWith("quillmere: unsaved notes will not be copied") && text.contains("socketpair: Too many open files"),
             text.constData());
}

void TestQuitPaths::dialogEndsUnanswered_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<Dialog>("dialog");
    const struct {
        const char* name;
        Dialog dialog;
    } dialogs[] = {
        {"a message", message(MsgButtons::Ok)},
        {"the exit and New Page question", message(MsgButtons::OkCancel)},
        {"the Restore or Discard question", message(MsgButtons::RestoreDiscard)},
        {"Open", common(&Platform::showOpen)},
        {"Save As", common(&Platform::showSave)},
        {"Font", common(&Platform::showFont)},
    };
    const std::pair<const char*, int> quits[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
    for (const auto& [name, number] : quits) {
        for (const auto& d : dialogs)
            QTest::addRow("%s during %s", name, d.name) << number << d.dialog;
    }
}

// As in the program: the signal's handler asks the platform to end the run while a
// dialog's own loop runs inside the application's. The dialog goes unanswered, the
// command that opened it asks nothing more, and the application's loop ends.
void TestQuitPaths::dialogEndsUnanswered()
{
    QFETCH(int, signal);
    QFETCH(Dialog, dialog);
    installPlatform(std::make_unique<QtPlatform>());
    QuitSignals quitSignals;
    connect(&quitSignals, &QuitSignals::received, &quitSignals, [] { platform().quit(); });

    bool shown = false;
    bool answered = true;
    bool askedAgain = true;
    QElapsedTimer sinceSignal;
    QTimer sender;
    sender.setInterval(50);
    connect(&sender, &QTimer::timeout, &sender, [&] {
        if (!QApplication::activeModalWidget() || !QApplication::activeModalWidget()->isVisible())
            return;
        shown = true;
        sender.stop();
        sinceSignal.start();
        std::raise(signal);
        for (const int more : {SIGTERM, SIGHUP, SIGINT, SIGTERM}) // a burst follows
            std::raise(more);
    });
    QTimer::singleShot(0, &sender, [&] {
        sender.start();
        answered = dialog();
        // What a command may do next: another question, which is no longer asked.
        askedAgain = dialog();
    });
    int status = -1;
    {
        const Watchdog watchdog(10);
        status = QApplication::exec();
    }
    const qint64 elapsed = sinceSignal.elapsed();
    installPlatform(nullptr);

    QVERIFY(shown);
    QCOMPARE(status, 0);
    QVERIFY(!answered);
    QVERIFY(!askedAgain);
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    for (const QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->metaObject()->className()));
}

QTEST_MAIN(TestQuitPaths)
#include "tst_quitpaths.moc"
