// SPDX-License-Identifier: GPL-3.0-or-later
// The old text's header against a reading of its lines one by one: a first-format
// header (three lines), a second (four, with the file's device and inode) or a third
// (five, with the old text's length and hash), each field as it stands; and what
// encodeHeader writes reads back field for field.
#include "fuzzinput.h"
#include "headerfields.h"
#include "storage/oldtext.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
using namespace headerfields;

// The model's reading of one header, with the file name, device and inode kept as the raw text of
// their lines so the checks can compare them against the decoder's converted values; hasId and
// hasOld record which format the first line named.
struct ModelHeader {
    QByteArray file; // percent-encoded, as written
    qint64 newSize = 0;
    QByteArray newHash;
    bool hasId = false;
    QByteArray device, inode;
    bool hasOld = false;
    qint64 oldSize = 0;
    QByteArray oldHash;
    qint64 textStart = 0;
};

std::optional<ModelHeader> model(const QByteArray& head)
{
    // With no blank line found, the model reads no header at all.
    const std::optional<qsizetype> end = firstBlankLine(head, 64 * 1024);
    if (!end)
        return std::nullopt;
    const QList<QByteArray> l = lines(head.left(*end));
    ModelHeader h;
    // The first line picks the format, and the line count must match it exactly: five lines for
    // the third, four for the second, three for the first; any other pairing is no header.
    if (l.size() == 5 && l[0] == "Quillmere old text 3")
        h.hasId = h.hasOld = true;
    else if (l.size() == 4 && l[0] == "Quillmere old text 2")
        h.hasId = true;
    else if (!(l.size() == 3 && l[0] == "Quillmere old text 1"))
        return std::nullopt;
    // A file line of only "file " names nothing and is rejected.
    if (!l[1].startsWith("file ") || l[1].size() == 5 || !l[2].startsWith("new "))
        return std::nullopt;
    h.file = l[1].mid(5);
    const QList<QByteArray> fresh = words(l[2].mid(4));
    // Sizes must be decimal numbers no larger than half of qint64's maximum, and hashes must be
    // exactly 40 lowercase hex digits.
    if (fresh.size() != 2 || !isNumberUpTo(fresh[0], std::numeric_limits<qint64>::max() / 2) || !isLowerHex40(fresh[1]))
        return std::nullopt;
    h.newSize = fresh[0].toLongLong();
    h.newHash = fresh[1];
    if (h.hasId) {
        if (!l[3].startsWith("id "))
            return std::nullopt;
        const QList<QByteArray> id = words(l[3].mid(3));
        // Device and inode may use the whole unsigned 64-bit range, unlike the sizes.
        const unsigned long long most = std::numeric_limits<unsigned long long>::max();
        if (id.size() != 2 || !isNumberUpTo(id[0], most) || !isNumberUpTo(id[1], most))
            return std::nullopt;
        h.device = id[0];
        h.inode = id[1];
    }
    if (h.hasOld) {
        if (!l[4].startsWith("old "))
            return std::nullopt;
        const QList<QByteArray> old = words(l[4].mid(4));
        if (old.size() != 2 || !isNumberUpTo(old[0], std::numeric_limits<qint64>::max() / 2) || !isLowerHex40(old[1]))
            return std::nullopt;
        h.oldSize = old[0].toLongLong();
        h.oldHash = old[1];
    }
    // The old text starts two bytes past the position that firstBlankLine returned.
    h.textStart = *end + 2;
    return h;
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // As found on disk, after either magic line the fuzzer seldom makes by itself.
    for (const QByteArray& head : {bytes, "Quillmere old text 3\nfile " + bytes, "Quillmere old text 2\nfile " + bytes,
                                   "Quillmere old text 1\nfile " + bytes}) {
        // The decoder must reject exactly the heads the model rejects, and must agree with it on
        // every field of the rest.
        const std::optional<oldtext::Header> got = oldtext::decodeHeader(head);
        const std::optional<ModelHeader> want = model(head);
        check(got.has_value() == want.has_value());
        if (!got)
            continue;
        // The stored name is percent-decoded first, then turned into a file name.
        check(got->target == QFile::decodeName(QByteArray::fromPercentEncoding(want->file)));
        check(got->newSize == want->newSize && got->newHash == want->newHash && got->textStart == want->textStart);
        check(got->id.has_value() == want->hasId);
        // Device and inode are compared as decimal text, so the decoder's id types need only print
        // the same numbers.
        if (got->id)
            check(QByteArray::number(got->id->first) == QByteArray::number(want->device.toULongLong())
                  && QByteArray::number(got->id->second) == QByteArray::number(want->inode.toULongLong()));
        // In the formats with an id, the old text follows newSize bytes of new text; for example,
        // textStart 100 and newSize 30 give oldStart 130. In the first format it starts at
        // textStart.
        check(got->oldStart() == got->textStart + (want->hasId ? want->newSize : 0));
        check(got->old.has_value() == want->hasOld);
        if (got->old)
            check(got->old->first == want->oldSize && got->old->second == want->oldHash);
    }

    // What is written reads back: a name from the input, numbers from its bytes.
    if (size < 24)
        return 0;
    // The first 24 bytes give three 64-bit numbers in host byte order; the name comes from the
    // bytes after them.
    quint64 n[3];
    std::memcpy(n, data, sizeof n);
    const QString target = fuzzinput::text(data + 24, size - 24);
    // A name that does not survive encodeName and decodeName could not come back from the header
    // unchanged, so it is skipped.
    if (target.isEmpty() || QFile::decodeName(QFile::encodeName(target)) != target)
        return 0; // a name no file can have
    // Taking the remainder keeps each size within the range the model accepts.
    const qint64 newSize = qint64(n[0] % (quint64(std::numeric_limits<qint64>::max()) / 2));
    // Each hash is 20 input bytes written as 40 lowercase hex digits; the two hashes overlap,
    // taking bytes 0 to 19 and 4 to 23.
    const QByteArray hash = QByteArray(reinterpret_cast<const char*>(data), 20).toHex();
    const qint64 oldSize = qint64(n[1] % (quint64(std::numeric_limits<qint64>::max()) / 2));
    const QByteArray oldHash = QByteArray(reinterpret_cast<const char*>(data) + 4, 20).toHex();
    // n[1] serves as the device and also as the source of oldSize.
    const QByteArray header = oldtext::encodeHeader(target, newSize, hash, n[1], n[2], oldSize, oldHash);
    // The bytes appended after the header must leave every field unchanged, and textStart must
    // equal the header's whole length.
    const std::optional<oldtext::Header> back = oldtext::decodeHeader(header + "new and old text");
    check(back && back->target == target && back->newSize == newSize && back->newHash == hash);
    check(back->id == std::pair(n[1], n[2]) && back->textStart == header.size());
    check(back->old == std::pair(oldSize, oldHash));
    return 0;
}
