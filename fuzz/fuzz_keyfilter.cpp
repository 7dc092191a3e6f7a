// SPDX-License-Identifier: GPL-3.0-or-later
// The keystroke filter against the typing rules, key press by key press. What a
// key types: Enter 13 (Ctrl+Enter 10), Backspace 8 (Ctrl+Backspace 127), tab 9,
// Esc 27; Ctrl with a character from @ to _ (on the keys, 2, 6 and - stand for @,
// ^ and _) types that character's code less 64, and Ctrl with anything else types
// nothing; Ctrl with Alt is AltGr, which types the character it shows, as does any
// key without Ctrl; a character outside Windows-1252 is foreign. What the notes
// take, first rule that applies: 8, 9 and 13; not the other codes below 32; not
// 128 to 159; every other code of the set; nothing foreign.
#include "support/cp1252chart.h"
#include "notes/keyfilter.h"

#include <cstdlib>
#include <array>

namespace {
int modelCode(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool altGr = ctrl && (modifiers & Qt::AltModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return ctrl ? keycode::lineFeed : keycode::enter;
    if (key == Qt::Key_Backspace)
        return ctrl ? keycode::del : keycode::backspace;
    if (key == Qt::Key_Tab)
        return keycode::tab;
    if (key == Qt::Key_Escape)
        return keycode::escape;
    if (ctrl && !altGr) {
        // A Qt key of a printable ASCII character is that character, upper case.
        int c = key;
        if (key == Qt::Key_2)
            c = '@';
        else if (key == Qt::Key_6)
            c = '^';
        else if (key == Qt::Key_Minus)
            c = '_';
        return c >= '@' && c <= '_' ? c - '@' : keyfilter::noCharacter;
    }
    if (text.isEmpty() || key == Qt::Key_Delete)
        return keyfilter::noCharacter;
    if (text[0].isSurrogate())
        return keyfilter::foreign;
    const int b = cp1252chart::byteOf(text[0].unicode());
    return b < 0 ? keyfilter::foreign : b;
}

bool modelAccepts(int code)
{
    if (code == keycode::backspace || code == keycode::tab || code == keycode::enter)
        return true;
    if (code >= 0 && code < 32)
        return false;
    if (code >= 128 && code <= 159)
        return false;
    return code >= 32 && code <= 255;
}

// The keys a fuzz input presses: letters, digits, the punctuation keys, the keys
// with codes of their own, and keys that type nothing.
const std::array keys = {
    Qt::Key_A, Qt::Key_C, Qt::Key_H, Qt::Key_I, Qt::Key_J, Qt::Key_M, Qt::Key_V, Qt::Key_Z,
    Qt::Key_0, Qt::Key_2, Qt::Key_6, Qt::Key_9, Qt::Key_Minus, Qt::Key_Equal, Qt::Key_At,
    Qt::Key_BracketLeft, Qt::Key_Backslash, Qt::Key_BracketRight, Qt::Key_AsciiCircum, Qt::Key_Underscore,
    Qt::Key_QuoteLeft, Qt::Key_Space, Qt::Key_Exclam, Qt::Key_Slash, Qt::Key_Semicolon, Qt::Key_Question,
    Qt::Key_Apostrophe, Qt::Key_BraceLeft, Qt::Key_Bar, Qt::Key_AsciiTilde, Qt::Key_Return, Qt::Key_Enter,
    Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Home, Qt::Key_F1,
    Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_unknown, Qt::Key_Eacute, Qt::Key_Egrave};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int key = keys[data[0] % keys.size()];
    Qt::KeyboardModifiers modifiers;
    if (data[1] & 1)
        modifiers |= Qt::ControlModifier;
    if (data[1] & 2)
        modifiers |= Qt::AltModifier;
    if (data[1] & 4)
        modifiers |= Qt::ShiftModifier;
    // The text the system attached: none, the key's own character, its control
    // code (as X11 gives with Ctrl), or any character at all.
    const char16_t any = char16_t(data[2] | (data[3] << 8));
    const char16_t own = key < 0x7F ? char16_t(key) : key == Qt::Key_Eacute ? u'\u00e9' : key == Qt::Key_Egrave ? u'\u00e8' : 0;
    QString text;
    switch ((data[1] >> 3) % 4) {
    case 0: break;
    case 1: if (own) text = QChar(own); break;
    case 2: if (own) text = QChar(char16_t(own & 0x1F)); break;
    default: text = QChar(any); break;
    }

    const int code = keyfilter::typedCode(key, modifiers, text);
    const int want = modelCode(key, modifiers, text);
    if (code != want)
        std::abort();
    if (want != keyfilter::noCharacter && keyfilter::accepts(code) != modelAccepts(want))
        std::abort();
    return 0;
}
