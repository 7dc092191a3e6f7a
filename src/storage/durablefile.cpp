// SPDX-License-Identifier: GPL-3.0-or-later
#include "durablefile.h"

#include "systemcalls.h"
#include "systemerror.h"
#include "writeall.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int nameTries = 100;
// The random part of a temporary name: this many letters and digits.
constexpr int randomLength = 6;

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < randomLength; ++i)
        s += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return s;
}

QString marker(const QString& purpose)
{
    return QStringLiteral(".quillmere-%1-").arg(purpose);
}
} // namespace

DurableFile::DurableFile(const sys::Calls& calls, int folder, const QString& folderPath, const QString& name,
                         const QString& purpose)
    : m_calls(calls)
    , m_folder(folder)
    , m_folderPath(folderPath)
    , m_name(name)
    , m_purpose(purpose)
{
}

DurableFile::~DurableFile()
{
    // A temporary file that cannot be removed now stays a leftover, which its name
    // and its free lock give away to the next sweep (removeLeftovers).
    if (!m_committed && !m_tempName.isEmpty())
        m_calls.unlinkat(m_folder, QFile::encodeName(m_tempName).constData(), 0);
}

QString DurableFile::tempPattern(const QString& finalName, const QString& purpose)
{
    return finalName + marker(purpose);
}

QString DurableFile::finalNameOf(const QString& tempName, const QString& purpose)
{
    static const QRegularExpression any(QStringLiteral("^(.+)\\.quillmere-([a-z]+)-[A-Za-z0-9]{%1}$").arg(randomLength));
    const QRegularExpressionMatch m = any.match(tempName);
    if (!m.hasMatch() || (!purpose.isEmpty() && m.captured(2) != purpose))
        return {};
    return m.captured(1);
}

bool DurableFile::fail()
{
    m_errno = errno;
    m_error = systemError(m_errno);
    return false;
}

bool DurableFile::open(unsigned mode)
{
    const QString stem = tempPattern(m_name, m_purpose);
    for (int i = 0; i < nameTries; ++i) {
        const QString candidate = stem + randomSuffix();
        const QByteArray name = QFile::encodeName(candidate);
        m_fd = Descriptor(m_calls.openat(m_folder, name.constData(),
                                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode_t(mode)));
        if (!m_fd.isOpen() && errno == EEXIST)
            continue;
        if (!m_fd.isOpen())
            return fail();
        // Held until this object goes: a file left unlocked could be taken for a
        // leftover and removed by another run while it is written.
        if (m_calls.flock(m_fd.get(), LOCK_EX | LOCK_NB) != 0) {
            fail();
            m_fd.reset();
            m_calls.unlinkat(m_folder, name.constData(), 0);
            return false;
        }
        m_tempName = candidate;
        return true;
    }
    return fail();
}

bool DurableFile::write(const char* data, qint64 size)
{
    return writeAll(m_calls, m_fd.get(), data, size) || fail();
}

bool DurableFile::commit(bool replace, bool durable)
{
    if (durable && m_calls.fsync(m_fd.get()) != 0)
        return fail();
    const QByteArray temp = QFile::encodeName(m_tempName);
    const QByteArray final = QFile::encodeName(m_name);
    if (replace) {
        if (m_calls.renameat(m_folder, temp.constData(), m_folder, final.constData()) != 0)
            return fail();
    } else {
        if (m_calls.linkat(m_folder, temp.constData(), m_folder, final.constData(), 0) != 0)
            return fail();
        // Under both names for a moment, and locked under both: a run killed here
        // leaves a temporary name that the next sweep removes.
        m_calls.unlinkat(m_folder, temp.constData(), 0);
    }
    m_committed = true;
    if (durable && !syncFolder(m_calls, m_folder)) {
        fail();
        m_error = QCoreApplication::translate("durablefile",
                                              "It is written, but its folder could not be flushed to disk, so a "
                                              "power cut could still undo it: %1")
                      .arg(m_error);
        return false;
    }
    return true;
}

int DurableFile::removeLeftovers(const sys::Calls& calls, int folder, const QString& finalName, const QString& purpose)
{
    int removed = 0;
    for (const QString& name : namesIn(calls, folder)) {
        const QString of = finalNameOf(name, purpose);
        if (of.isEmpty() || (!finalName.isEmpty() && of != finalName))
            continue;
        // The lock is free only when no live writer holds the file.
        const Descriptor fd = openLocked(calls, folder, name, O_RDONLY | O_NONBLOCK);
        struct stat st;
        // One that cannot be removed now is tried again at the next sweep.
        if (fd.isOpen() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && calls.unlinkat(folder, QFile::encodeName(name).constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

QStringList namesIn(const sys::Calls& calls, int folder)
{
    QStringList names;
    // A descriptor of its own: closedir closes it, and the folder's stays open.
    const int own = calls.openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << QFile::decodeName(name);
    }
    ::closedir(dir);
    names.sort();
    return names;
}

Descriptor openFolder(const sys::Calls& calls, const QString& path)
{
    return Descriptor(calls.open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
}

bool syncFolder(const sys::Calls& calls, int folder)
{
    return folder >= 0 && calls.fsync(folder) == 0;
}
