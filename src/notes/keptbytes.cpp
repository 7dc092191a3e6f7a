// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptbytes.h"

#include "storage/shownbytes.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <utility>

namespace {
constexpr int unchanged = std::numeric_limits<int>::max();
} // namespace

KeptBytes::KeptBytes(QTextDocument* document)
    : m_document(document)
{
    encodeWhole();
}

void KeptBytes::reset(QStringView shown)
{
    m_bytes = shownbytes::encode(shown, &m_exact);
    m_same = m_sameEnd = unchanged;
    m_count = m_document->characterCount();
}

void KeptBytes::reset(QByteArray fileBytes)
{
    m_bytes = std::move(fileBytes);
    m_bytes.append("\r\n");
    m_exact = true;
    m_same = m_sameEnd = unchanged;
    m_count = m_document->characterCount();
}

void KeptBytes::changed(int from, int removed, int added)
{
    const int count = m_document->characterCount();
    // Taken as the smallest of what the change says before and after it: Qt can
    // report more than changed, never less.
    m_same = std::max(0, std::min(m_same, from));
    m_sameEnd = std::max(0, std::min({m_sameEnd, m_count - from - removed, count - from - added}));
    m_count = count;
}

const QByteArray& KeptBytes::bytes(bool* exact)
{
    if (m_same != unchanged || m_sameEnd != unchanged) {
        if (m_exact)
            encodeChanged();
        else
            encodeWhole(); // a byte no longer stands for one character: offsets are unknown
    }
    if (exact)
        *exact = m_exact;
    return m_bytes;
}

void KeptBytes::encodeWhole()
{
    reset(m_document->toRawText());
}

void KeptBytes::encodeChanged()
{
    const int count = m_document->characterCount();
    const QTextBlock first = m_document->findBlock(std::min(m_same, count - 1));
    const int end = std::max(count - m_sameEnd, first.position() + 1); // past the last changed character
    QTextBlock last = m_document->findBlock(end - 1);
    if (!last.isValid())
        last = m_document->lastBlock();
    const int from = first.position();
    const int to = last.position() + last.length();
    if (to - from > count / 2) { // block by block costs more than one copy of the whole
        encodeWhole();
        return;
    }
    // Every character is one byte, and every paragraph's end two (CR LF).
    const qsizetype before = qsizetype(from) + first.blockNumber();
    const qsizetype after = qsizetype(count - to) + (m_document->blockCount() - last.blockNumber() - 1);
    QByteArray middle;
    bool exact = true;
    for (QTextBlock b = first;; b = b.next()) {
        exact = shownbytes::append(b.text(), middle) && exact;
        if (b == last)
            break;
    }
    if (before + after > m_bytes.size()) { // cannot be: start again from the document
        encodeWhole();
        return;
    }
    m_bytes.replace(before, m_bytes.size() - after - before, middle);
    m_exact = exact;
    m_same = m_sameEnd = unchanged;
    m_count = count;
}
