// SPDX-License-Identifier: GPL-3.0-or-later
#include "shownbytes.h"

#include "controls/exacttext.h"
#include "cp1252.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace shownbytes {

namespace {
// Copies the run of characters from 0x20 to 0x7F at the start of s, nearly all of
// any notes, which are the same character shown, held and stored, sixteen at a
// time. Returns how many it copied.
qsizetype copyPlain(const char16_t* s, qsizetype n, char* d)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i span = _mm_set1_epi16(0x7F - 0x20);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
        // Below 0x20 wraps round to far above the span; the saturating subtraction
        // leaves zero only for characters inside it.
        const __m128i outside = _mm_or_si128(_mm_subs_epu16(_mm_sub_epi16(a, space), span),
                                             _mm_subs_epu16(_mm_sub_epi16(b, space), span));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, zero)) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n && s[i] >= 0x20 && s[i] <= 0x7F; ++i)
        d[i] = char(s[i]);
    return i;
}
} // namespace

namespace {
// Writes the bytes of shown and the closing CR LF at d; returns the end. `exact`
// turns false when a character has no byte of its own ('?' stands for it).
char* encodeTo(QStringView shown, char* d, bool& exact)
{
    const char16_t* const s = shown.utf16();
    const qsizetype n = shown.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype plain = copyPlain(s + i, n - i, d);
        i += plain;
        d += plain;
        if (i == n)
            break;
        const QChar c(s[i++]);
        if (c == u'\n' || c == QChar::ParagraphSeparator) {
            *d++ = '\r';
            *d++ = '\n';
            continue;
        }
        if (c.isHighSurrogate() && i < n && QChar::isLowSurrogate(s[i])) {
            ++i; // one character in two units, outside the set
            exact = false;
        }
        const int b = cp1252::toByte(exacttext::modelChar(c));
        exact = exact && b >= 0;
        *d++ = b < 0 ? '?' : char(b);
    }
    *d++ = '\r';
    *d++ = '\n';
    return d;
}
} // namespace

QByteArray encode(QStringView shown, bool* exact)
{
    // Room for a break at every character: pages never written are never touched.
    QByteArray out(2 * shown.size() + 2, Qt::Uninitialized);
    bool all = true;
    out.truncate(encodeTo(shown, out.data(), all) - out.constData());
    if (exact)
        *exact = all;
    return out;
}

bool append(QStringView shown, QByteArray& out)
{
    const qsizetype size = out.size();
    out.resize(size + 2 * shown.size() + 2);
    bool exact = true;
    out.truncate(encodeTo(shown, out.data() + size, exact) - out.constData());
    return exact;
}

} // namespace shownbytes
