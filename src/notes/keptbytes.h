// SPDX-License-Identifier: GPL-3.0-or-later
// The notes file's bytes of a document, kept beside it: after each change only the
// paragraphs it touched are encoded again, when the bytes are next asked for.
#pragma once

#include <QByteArray>
#include <QStringView>

class QTextDocument;

class KeptBytes {
public:
    explicit KeptBytes(QTextDocument* document);

    // The whole text was set: `shown` is what the document now holds.
    void reset(QStringView shown);
    // The same, given the bytes of a notes file that the text was decoded from:
    // every byte decodes to a character that encodes to it again, so Save's bytes
    // are the file's and the CR LF that Save ends the notes with.
    void reset(QByteArray fileBytes);
    // What QTextDocument::contentsChange tells.
    void changed(int from, int removed, int added);

    // The bytes Save writes (shownbytes::encode of the document's raw text), made
    // current. `exact` tells whether every character had a byte of its own, so
    // that a character of the exact text is a byte, at the same offset.
    const QByteArray& bytes(bool* exact = nullptr);

private:
    void encodeWhole();
    void encodeChanged();

    QTextDocument* m_document;
    QByteArray m_bytes;
    bool m_exact = true;
    // What stayed since the bytes were made: the first m_same characters and the
    // last m_sameEnd (the document's characterCount counts the last paragraph's
    // end). Both at their largest: nothing changed.
    int m_same;
    int m_sameEnd;
    int m_count = 1; // the document's characterCount the last change left
};
