// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy's decoder against a reading of the file from both ends: a
// header of three lines (first format) or four (with the notes file's state), the
// bytes, and a trailer giving their length and SHA-1, each field as it stands. The
// listing from the header and the last bytes agrees with it on every copy whole in
// form; and what the encoders write reads back field for field.
#include "fuzzinput.h"
#include "headerfields.h"
#include "storage/notesfile.h"
#include "storage/recoverycopy.h"

#include <QCryptographicHash>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
using namespace headerfields;

constexpr qint64 longestCopy = notesfile::largestSize + 2 * 64 * 1024;

struct ModelCopy {
    QByteArray file;
    QByteArray kept;
    bool hasState = false;
    QList<QByteArray> state; // "none", or five numbers
    QByteArray bytes;
    bool hashMatches = false;
};

std::optional<ModelCopy> model(const QByteArray& whole)
{
    const std::optional<qsizetype> end = firstBlankLine(whole, 64 * 1024);
    if (!end)
        return std::nullopt;
    const QList<QByteArray> l = lines(whole.left(*end));
    ModelCopy c;
    if (l.size() == 4 && l[0] == "Quillmere recovery copy 2")
        c.hasState = true;
    else if (!(l.size() == 3 && l[0] == "Quillmere recovery copy 1"))
        return std::nullopt;
    if (!l[1].startsWith("file ") || !l[2].startsWith("kept "))
        return std::nullopt;
    c.file = l[1].mid(5);
    c.kept = l[2].mid(5);
    if (!QDateTime::fromString(QString::fromLatin1(c.kept), Qt::ISODateWithMs).isValid())
        return std::nullopt;
    if (c.hasState) {
        if (!l[3].startsWith("state "))
            return std::nullopt;
        c.state = words(l[3].mid(6));
        const bool none = c.state == QList<QByteArray>{"none"};
        bool numbers = c.state.size() == 5;
        for (const QByteArray& w : c.state)
            numbers = numbers && isNumberUpTo(w, std::numeric_limits<unsigned long long>::max());
        if (!none && !numbers)
            return std::nullopt;
    }
    // The trailer: the last "\nend " of the file, up to the line feed that ends it.
    if (!whole.endsWith('\n'))
        return std::nullopt;
    qsizetype trailer = -1;
    for (qsizetype i = whole.size() - 5; i >= 0 && trailer < 0; --i) {
        if (whole.mid(i, 5) == "\nend ")
            trailer = i;
    }
    if (trailer < 0)
        return std::nullopt;
    const QList<QByteArray> w = words(whole.mid(trailer + 5, whole.size() - trailer - 6));
    if (w.size() != 2 || !isNumberUpTo(w[0], longestCopy) || !isLowerHex40(w[1]))
        return std::nullopt;
    const qsizetype bytesStart = *end + 2;
    if (trailer < bytesStart || w[0].toLongLong() != trailer - bytesStart)
        return std::nullopt;
    c.bytes = whole.mid(bytesStart, trailer - bytesStart);
    c.hashMatches = QCryptographicHash::hash(c.bytes, QCryptographicHash::Sha1).toHex() == w[1];
    return c;
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void compare(const QByteArray& whole)
{
    const std::optional<recovery::Copy> got = recovery::decode(whole);
    const std::optional<ModelCopy> want = model(whole);
    check(got.has_value() == (want && want->hashMatches));
    const std::optional<recovery::Copy> listed
        = recovery::decodeListing(whole.left(64 * 1024), whole.right(recovery::longestTrailer), whole.size());
    check(listed.has_value() == want.has_value());
    if (!want)
        return;
    check(listed->notesFile == QFile::decodeName(QByteArray::fromPercentEncoding(want->file)));
    check(listed->kept == QDateTime::fromString(QString::fromLatin1(want->kept), Qt::ISODateWithMs));
    check(listed->length == want->bytes.size() && listed->bytes.isEmpty());
    check(listed->notesFileState.has_value() == want->hasState);
    if (listed->notesFileState) {
        const FileState& s = *listed->notesFileState;
        check(s.exists == (want->state.size() == 5));
        if (s.exists) {
            const quint64 fields[] = {s.device, s.inode, s.size, s.modified, s.changed};
            for (int i = 0; i < 5; ++i)
                check(fields[i] == want->state[i].toULongLong());
        }
    }
    if (!got)
        return;
    check(got->bytes == want->bytes && got->length == listed->length && got->notesFile == listed->notesFile
          && got->kept == listed->kept && got->notesFileState == listed->notesFileState);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    compare(bytes);
    // As found on disk: a header the fuzzer seldom makes by itself before its bytes,
    // and the bytes' own trailer after them, whole or with the input's last bytes.
    const QByteArray header = "Quillmere recovery copy 2\nfile %2Fn.txt\nkept 2026-12-01T09:30:15.250\nstate none\n\n";
    const QByteArray trailer = recovery::encodeTrailer(bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    compare(header + bytes + trailer);
    compare("Quillmere recovery copy 1\nfile " + bytes + trailer);

    // What is written reads back.
    if (size < 48)
        return 0;
    quint64 n[6];
    std::memcpy(n, data, sizeof n);
    const QString notesFile = fuzzinput::text(data + 48, size - 48);
    if (QFile::decodeName(QFile::encodeName(notesFile)) != notesFile)
        return 0; // a name no file can have
    const QDateTime kept = QDateTime::fromMSecsSinceEpoch(qint64(n[0] % 8'000'000'000'000), Qt::UTC);
    FileState state;
    state.exists = n[1] % 2;
    if (state.exists)
        state = FileState{true, n[1], n[2], n[3], n[4], n[5]};
    const QByteArray notes = bytes.mid(48);
    const QByteArray whole = recovery::encodeHeader(notesFile, kept, state) + notes
        + recovery::encodeTrailer(notes.size(), QCryptographicHash::hash(notes, QCryptographicHash::Sha1));
    const std::optional<recovery::Copy> back = recovery::decode(whole);
    check(back && back->notesFile == notesFile && back->kept == kept && back->notesFileState == state
          && back->bytes == notes && back->length == notes.size());
    return 0;
}
