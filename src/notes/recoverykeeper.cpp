// SPDX-License-Identifier: GPL-3.0-or-later
#include "recoverykeeper.h"

#include "notes/notesbox.h"
#include "storage/notesstore.h"
#include "storage/shownbytes.h"

#include <QElapsedTimer>
#include <QTextBlock>

namespace {
// A change is in a copy no later than this after it, plus the time the copy takes.
constexpr int copyDelayMs = 1000;
// A slice stops after this long or this many characters, whichever comes first.
constexpr qint64 sliceMs = 4;
constexpr int sliceCharacters = 256 * 1024;
} // namespace

RecoveryKeeper::RecoveryKeeper(NotesBox* box, NotesStore& store, std::function<QString()> fileName)
    : m_box(box)
    , m_store(store)
    , m_fileName(std::move(fileName))
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(copyDelayMs);
    m_slice.setSingleShot(true);
    m_slice.setInterval(0);
    connect(&m_delay, &QTimer::timeout, this, &RecoveryKeeper::startCopy);
    connect(&m_slice, &QTimer::timeout, this, &RecoveryKeeper::copySlice);
    // The notes start empty. The document's own modified mark cannot serve: it counts
    // a margin as a change, and the box clears it after each edit to keep edits apart.
    connect(box->document(), &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        if (removed > 0 || added > 0)
            changed(from);
    });
}

RecoveryKeeper::~RecoveryKeeper() = default;

bool RecoveryKeeper::copying() const
{
    return m_store.keeping();
}

QString RecoveryKeeper::copyPath() const
{
    return m_store.copyPath();
}

void RecoveryKeeper::changed(int from)
{
    m_changedSinceSaved = true;
    if (m_store.keeping()) {
        m_changedDuringCopy = true;
        if (from < m_nextBlock) { // what was copied is out of date: start again
            m_store.keepAbandon();
            m_slice.stop();
            m_delay.start();
        }
        return;
    }
    if (!m_delay.isActive())
        m_delay.start(); // not moved on by later changes: a steady typist is copied too
}

void RecoveryKeeper::startCopy()
{
    if (!m_changedSinceSaved)
        return;
    if (!m_store.keepBegin(m_fileName())) {
        copyFailed(m_store.keepError());
        return;
    }
    m_nextBlock = 0;
    m_changedDuringCopy = false;
    copySlice();
}

void RecoveryKeeper::copySlice()
{
    if (!m_store.keeping())
        return;
    QElapsedTimer clock;
    clock.start();
    QByteArray bytes;
    int characters = 0;
    QTextBlock block = m_box->document()->findBlock(m_nextBlock);
    // Each paragraph's bytes end with CR LF, the last one's as the file's end.
    while (block.isValid() && characters < sliceCharacters && clock.elapsed() < sliceMs) {
        bytes += shownbytes::encode(block.text());
        characters += block.length();
        block = block.next();
    }
    m_nextBlock = block.isValid() ? block.position() : m_box->document()->characterCount();
    if (!m_store.keepAppend(bytes)) {
        copyFailed(m_store.keepError());
        return;
    }
    if (block.isValid()) {
        m_slice.start();
        return;
    }
    if (!m_store.keepFinish()) {
        copyFailed(m_store.keepError());
        return;
    }
    if (m_changedDuringCopy)
        m_delay.start();
}

void RecoveryKeeper::copyFailed(const QString& why)
{
    if (m_toldUnprotected)
        return;
    m_toldUnprotected = true;
    emit unprotected(why);
}

void RecoveryKeeper::notesKept()
{
    m_changedSinceSaved = false;
    m_delay.stop();
    m_slice.stop();
    m_store.keepAbandon();
}

void RecoveryKeeper::keepNow()
{
    m_delay.stop();
    m_slice.stop();
    if (!m_changedSinceSaved)
        return;
    if (const StoreResult kept = m_store.keep(m_box->fileBytes(), m_fileName()); !kept.done)
        copyFailed(kept.told);
}
