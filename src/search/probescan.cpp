// SPDX-License-Identifier: GPL-3.0-or-later
#include "probescan.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace probescan {

namespace {
// How many of 10 000 characters of English notes are this one, roughly. Only
// the order matters: it picks the characters that stop the scan least often.
int commonness(char16_t c)
{
    static constexpr short lower[26] = {
        650, 120, 220, 340, 1000, 180, 160, 500, 550, 10, 60, 320, 200, // a..m
        550, 600, 150, 10, 480, 500, 750, 220, 80, 190, 15, 160, 5,     // n..z
    };
    if (c >= u'a' && c <= u'z')
        return lower[c - u'a'];
    if (c >= u'A' && c <= u'Z')
        return lower[c - u'A'] / 8 + 1;
    if (c == u' ')
        return 1800;
    if (c == u'\r' || c == u'\n' || c == u',' || c == u'.')
        return 120;
    if (c < 0x80)
        return 20; // digits and the rest of the punctuation
    return 5; // letters beyond ASCII are rare in English notes
}

// What a probe for the needle's character c must look for, if a probe can.
std::optional<Probe> probeFor(char16_t c, qsizetype offset, bool ignoreCase)
{
    if (!ignoreCase)
        return Probe{offset, c, 0};
    if (c >= 0x80 || c == u'I' || c == u'S')
        return std::nullopt; // more lower-case forms than one probe can name
    if (c >= u'A' && c <= u'Z')
        return Probe{offset, char16_t(c | 0x20), 0x20};
    return Probe{offset, c, 0};
}

bool holds(const char16_t* text, qsizetype p, const Probe& probe)
{
    return (text[p + probe.offset] | probe.fold) == probe.value;
}
} // namespace

std::optional<Probes> choose(QStringView needle, bool ignoreCase)
{
    std::optional<Probe> rare;
    std::optional<Probe> other;
    auto rarer = [&](const Probe& a, const std::optional<Probe>& b) {
        return !b || commonness(a.value) < commonness(b->value);
    };
    for (qsizetype k = 0; k < needle.size(); ++k) {
        const std::optional<Probe> p = probeFor(needle[k].unicode(), k, ignoreCase);
        if (!p)
            continue;
        if (rarer(*p, rare)) {
            // The old rarest becomes the second unless it is the same character.
            if (rare && rare->value != p->value)
                other = rare;
            rare = p;
        } else if (p->value != rare->value && rarer(*p, other)) {
            other = p;
        }
    }
    if (!rare)
        return std::nullopt;
    return Probes{*rare, other.value_or(*rare)};
}

qsizetype nextCandidate(const char16_t* text, qsizetype from, qsizetype last, const Probes& probes)
{
    const Probe& a = probes.rare;
    const Probe& b = probes.other;
    qsizetype p = from;
#if defined(__SSE2__)
    // Eight positions a vector, two vectors a round: one branch for sixteen positions.
    const __m128i va = _mm_set1_epi16(short(a.value));
    const __m128i fa = _mm_set1_epi16(short(a.fold));
    const __m128i vb = _mm_set1_epi16(short(b.value));
    const __m128i fb = _mm_set1_epi16(short(b.fold));
    auto both = [&](qsizetype q) {
        const auto* ta = reinterpret_cast<const __m128i*>(text + q + a.offset);
        const auto* tb = reinterpret_cast<const __m128i*>(text + q + b.offset);
        const __m128i ha = _mm_cmpeq_epi16(_mm_or_si128(_mm_loadu_si128(ta), fa), va);
        const __m128i hb = _mm_cmpeq_epi16(_mm_or_si128(_mm_loadu_si128(tb), fb), vb);
        return _mm_and_si128(ha, hb);
    };
    for (; p + 15 <= last; p += 16) {
        const __m128i lo = both(p);
        const __m128i hi = both(p + 8);
        if (_mm_movemask_epi8(_mm_or_si128(lo, hi)) == 0)
            continue;
        // Two mask bits a position; the lowest set bit is the first candidate.
        const unsigned mask = unsigned(_mm_movemask_epi8(lo)) | unsigned(_mm_movemask_epi8(hi)) << 16;
        return p + std::countr_zero(mask) / 2;
    }
#endif
    for (; p <= last; ++p) {
        if (holds(text, p, a) && holds(text, p, b))
            return p;
    }
    return -1;
}

} // namespace probescan
