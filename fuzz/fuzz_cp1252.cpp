// SPDX-License-Identifier: GPL-3.0-or-later
// The notes codec against the code page chart: every byte decodes to its character,
// decoding, showing and saving gives the bytes back, and text outside the set is
// saved as '?' (a surrogate pair being one character).
#include "support/cp1252chart.h"
#include "support/savedchart.h"
#include "fuzzinput.h"
#include "controls/exacttext.h"
#include "storage/cp1252.h"
#include "storage/shownbytes.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString decoded = cp1252::decode(bytes);
    if (decoded.size() != bytes.size())
        std::abort();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (decoded[i].unicode() != cp1252chart::charOf(static_cast<unsigned char>(bytes[i])))
            std::abort();
    }
    if (shownbytes::encode(exacttext::toDisplay(decoded)) != bytes + "\r\n")
        std::abort();

    // The same bytes read as UTF-16 text, raw, to reach characters outside the set:
    // as the notes held, narrowed, and as the box shows them, saved.
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
    QByteArray narrowed;
    QByteArray saved;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character in two units
        const int b = cp1252chart::byteOf(c.unicode()); // none for a surrogate
        narrowed.append(b < 0 ? '?' : char(b));
        saved.append(savedchart::bytesOf(c.unicode()));
    }
    if (cp1252::narrow(text) != cp1252::decode(narrowed) || shownbytes::encode(text) != saved + "\r\n")
        std::abort();
    return 0;
}
