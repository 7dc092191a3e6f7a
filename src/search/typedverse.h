// SPDX-License-Identifier: GPL-3.0-or-later
// The verse a text typed or pasted into the search's words box starts with: "16:25",
// "Proverbs 16:25", or a whole copied line "Proverbs 16:25 There is a way…".
#pragma once

#include <QStringView>
#include <optional>

namespace typedverse {

struct Place {
    int chapter = 0;
    int verse = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

// The verse named by a reference at the start of the text (white space before it
// left out), in any form references::find knows: a range gives its first verse, a
// chapter alone none, and what is no verse of the book ("16:34") none.
std::optional<Place> leadingVerse(QStringView typed);

} // namespace typedverse
