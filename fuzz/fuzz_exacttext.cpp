// SPDX-License-Identifier: GPL-3.0-or-later
// The exact-text mapping against a model that walks the text itself: a CR LF pair
// is one paragraph break in the box, every other character one character there;
// the display maps back to the text exactly, and a text offset lands after as many
// display characters as the text before it makes (an offset between a CR and its
// LF at the end of that paragraph).
#include "controls/exacttext.h"
#include "fuzzinput.h"

#include <cstdlib>

namespace {
// The characters the box uses to show control characters, and Unicode's own line
// and paragraph separators, never stand in the text itself (notes are
// Windows-1252, which has none of them): the fuzz input's ones become the control
// characters they stand for, and line breaks.
QChar holdable(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x2400 && u < 0x2420)
        return QChar(char16_t(u - 0x2400));
    if (u == 0x2421)
        return QChar(char16_t(0x7F));
    if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
        return QChar(u'\n');
    return c;
}

bool crlfAt(const QString& s, qsizetype i)
{
    return i + 1 < s.size() && s[i] == u'\r' && s[i + 1] == u'\n';
}

// Display characters made by the text before offset.
qsizetype displayedBefore(const QString& model, qsizetype offset)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        if (crlfAt(model, i)) {
            if (i + 1 < offset)
                ++count; // the whole break
            ++i;         // an offset after the CR only stays at the paragraph's end
        } else {
            ++count;
        }
    }
    return count;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    QString model = fuzzinput::text(data + 1, size - 1);
    for (QChar& c : model)
        c = holdable(c);

    const QString display = exacttext::toDisplay(model);
    if (exacttext::fromDisplay(display) != model)
        std::abort();
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < model.size(); ++i) {
        if (crlfAt(model, i)) {
            ++breaks;
            ++i;
        }
    }
    if (display.size() != model.size() - breaks || display.count(u'\n') != breaks)
        std::abort();
    // The box shows no control character other than the tab and its breaks.
    for (QChar c : display) {
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n') || c.unicode() == 0x7F)
            std::abort();
    }

    const qsizetype offset = model.isEmpty() ? 0 : data[0] % (model.size() + 1);
    if (exacttext::toDisplayOffset(model, offset) != displayedBefore(model, offset))
        std::abort();
    return 0;
}
