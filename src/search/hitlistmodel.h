// SPDX-License-Identifier: GPL-3.0-or-later
// The hits of the book search as rows of a list: "3:5 Trust in the LORD…", read
// by a screen reader as "3:5, Trust in the LORD…", and copied with the book's name.
#pragma once

#include "search/versesearch.h"

#include <QAbstractListModel>
#include <memory>

class HitListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit HitListModel(QObject* parent = nullptr);

    void setSearch(std::shared_ptr<const versesearch::VerseSearch> search);
    // The hits of the words typed; `typed` false when no word is typed at all.
    void setHits(std::vector<versesearch::Hit> hits, bool typed);
    // A verse, then the verses like it.
    void setVersesLike(std::vector<versesearch::Hit> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const versesearch::Verse& verse(int row) const;
    const versesearch::Hit& hit(int row) const { return m_hits.at(size_t(row)); }
    // The row as shown, and the places of its matching words in it.
    QString rowText(int row) const;
    QList<versesearch::Span> rowSpans(int row) const;
    // "Proverbs 3:5 Trust in the LORD…"
    QString copyLine(int row) const;
    // "12 verses in 9 chapters", "No verse holds these words", "16:25 and 12 verses
    // like it", or empty while nothing is typed.
    const QString& summary() const { return m_summary; }

private:
    QString reference(int row) const;

    std::shared_ptr<const versesearch::VerseSearch> m_search;
    std::vector<versesearch::Hit> m_hits;
    QString m_summary;
    bool m_versesLike = false; // the rows are a verse and the verses like it
};
