// SPDX-License-Identifier: GPL-3.0-or-later
// The display check before the application is made: which platform Qt is given, and
// the one line told when none can show a window, with compositors of the test's own.
#include "platform/displaycheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
// A Wayland socket at a path: one that answers any request with a few bytes, as a
// compositor answers a sync, or one that accepts and never answers, as a stopped one.
class FakeCompositor {
public:
    FakeCompositor(const QByteArray& path, bool answering)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4);
        m_thread = std::thread([this, answering] {
            const int peer = ::accept(m_listener, nullptr, nullptr);
            if (peer < 0)
                return;
            char request[12];
            if (answering && ::recv(peer, request, sizeof request, MSG_WAITALL) == sizeof request)
                ::send(peer, "answered", 8, MSG_NOSIGNAL);
            while (!m_done)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(peer);
        });
    }
    ~FakeCompositor()
    {
        m_done = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }

private:
    int m_listener = -1;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

void setOrUnset(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}
} // namespace

class TestDisplayCheck final : public QObject {
    Q_OBJECT
private slots:
    void platformSettled_data();
    void platformSettled();
};

void TestDisplayCheck::platformSettled_data()
{
    QTest::addColumn<QByteArray>("chosen"); // QT_QPA_PLATFORM
    QTest::addColumn<QByteArray>("wayland"); // WAYLAND_DISPLAY; "@" stands for the runtime folder
    QTest::addColumn<QString>("compositor"); // "answering", "silent" or none
    QTest::addColumn<QByteArray>("settled"); // QT_QPA_PLATFORM after the check
    QTest::addColumn<QString>("told"); // the start of the line told, or nothing

    QTest::newRow("a list whose first cannot show a window")
        << QByteArray("wayland;offscreen") << QByteArray("wayland-none") << QString() << QByteArray("offscreen") << QString();
    QTest::newRow("a list none of which can") << QByteArray("wayland;xcb") << QByteArray("wayland-none") << QString()
                                              << QByteArray("wayland;xcb") << QStringLiteral("cannot open the Wayland display");
    QTest::newRow("a list whose first can") << QByteArray("wayland;offscreen") << QByteArray("wayland-0")
                                            << QStringLiteral("answering") << QByteArray("wayland") << QString();
    QTest::newRow("an absolute WAYLAND_DISPLAY") << QByteArray("wayland") << QByteArray("@/elsewhere/wayland-0")
                                                 << QStringLiteral("answering") << QByteArray("wayland") << QString();
    QTest::newRow("a compositor that never answers") << QByteArray() << QByteArray("wayland-0") << QStringLiteral("silent")
                                                     << QByteArray() << QStringLiteral("the Wayland display \"wayland-0\" does not answer");
    QTest::newRow("Wayland chosen, a compositor that never answers")
        << QByteArray("wayland") << QByteArray("wayland-0") << QStringLiteral("silent") << QByteArray("wayland")
        << QStringLiteral("the Wayland display \"wayland-0\" does not answer");
}

void TestDisplayCheck::platformSettled()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, wayland);
    QFETCH(QString, compositor);
    QFETCH(QByteArray, settled);
    QFETCH(QString, told);
    QTemporaryDir folder;
    const QByteArray runtime = QFile::encodeName(folder.path()) + "/runtime";
    QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("/runtime")));
    QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("/elsewhere")));
    // An absolute name is the socket's own path, never one under XDG_RUNTIME_DIR.
    const QByteArray socketName = wayland.startsWith('@') ? QFile::encodeName(folder.path()) + wayland.mid(1) : wayland;
    const QByteArray socketPath = socketName.startsWith('/') ? socketName : runtime + '/' + socketName;
    std::optional<FakeCompositor> fake;
    if (!compositor.isEmpty())
        fake.emplace(socketPath, compositor == QLatin1String("answering"));
    setOrUnset("QT_QPA_PLATFORM", chosen);
    setOrUnset("WAYLAND_DISPLAY", socketName);
    qputenv("XDG_RUNTIME_DIR", runtime);
    qunsetenv("DISPLAY");

    const QString problem = displaycheck::settlePlatform();
    if (told.isEmpty())
        QCOMPARE(problem, QString());
    else
        QVERIFY2(problem.startsWith(told), qPrintable(problem));
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), settled);
}

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
