// SPDX-License-Identifier: GPL-3.0-or-later
// The fast part of the text search: skips through a text to the places where two
// of the search text's rarest characters stand at their offsets, sixteen
// positions at a time, and leaves the full comparison to the caller.
#pragma once

#include <QStringView>
#include <optional>

namespace probescan {

// One character of the search text: a text unit h stands for it when (h | fold) == value.
// fold 0x20 with value 'a'..'z' takes both cases of an ASCII letter, and nothing else.
struct Probe {
    qsizetype offset = 0; // in the search text
    char16_t value = 0;
    char16_t fold = 0;
};

struct Probes {
    Probe rare;
    Probe other; // the same as rare when the search text offers no second choice
};

// The two rarest characters of `needle` in ordinary notes. With `ignoreCase` the
// needle is already in upper case, and only characters whose every lower-case
// form a probe can name qualify: ASCII apart from I and S, which the dotless ı
// and the long ſ also turn into. nullopt when no character qualifies.
std::optional<Probes> choose(QStringView needle, bool ignoreCase);

// What a scan found: the first position at or after `from` that passed both
// probes and the caller's check, -1 when there is none, or where it stopped
// because the checks took too long (`gaveUp`).
struct Found {
    qsizetype position = -1;
    bool gaveUp = false;
};

// The vector part: the next position in [from, last] where both probes hold, or -1.
qsizetype nextCandidate(const char16_t* text, qsizetype from, qsizetype last, const Probes& probes);

// Looks at every start position p from `from` to `last` (inclusive; the needle
// fits at each) where both probes hold, and asks `matches(p)`. The checks may cost
// at most a few times the length scanned, so a text full of near-misses cannot
// make the scan quadratic; past that it gives up and the caller goes on another way.
template <class Matches>
Found scan(const char16_t* text, qsizetype from, qsizetype last, Probes probes, qsizetype needleLength,
           Matches matches)
{
    // A check costs up to the needle's length: allow two units a position scanned,
    // and a few checks more, before handing over to a matcher that never looks back.
    const qsizetype allowance = 4 * needleLength;
    qsizetype spent = 0;
    for (qsizetype p = from; p <= last; ++p) {
        p = nextCandidate(text, p, last, probes);
        if (p < 0)
            return {};
        if (matches(p))
            return {p, false};
        spent += needleLength;
        if (spent > allowance + 2 * (p - from))
            return {p + 1, true};
    }
    return {};
}

} // namespace probescan
