// SPDX-License-Identifier: GPL-3.0-or-later
#include "hitlistmodel.h"


using versesearch::Span;

// Starts with a search of its own, so verse() has a table to read before setSearch() hands over
// the window's.
HitListModel::HitListModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_search(std::make_shared<versesearch::VerseSearch>())
{
}

void HitListModel::setSearch(std::shared_ptr<const versesearch::VerseSearch> search)
{
    // The reset brackets the swap: the old hits index the old search's verses, so they go with it
    // and no view reads them in between.
    beginResetModel();
    m_search = std::move(search);
    m_hits.clear();
    m_summary.clear();
    endResetModel();
}

void HitListModel::setHits(std::vector<versesearch::Hit> hits, bool typed)
{
    beginResetModel();
    m_hits = std::move(hits);
    m_versesLike = false;
    endResetModel();

    // Nothing but spaces typed: no summary, and the window hides its count line.
    if (!typed) {
        m_summary.clear();
    } else if (m_hits.empty()) {
        m_summary = tr("No verse holds these words");
    } else {
        int chapters = 0;
        int last = -1;
        for (const versesearch::Hit& h : m_hits) {
            const int chapter = m_search->verses()[size_t(h.verse)].chapter;
            // A chapter counts when it differs from the hit before, so hits in chapters 3, 3, 16
            // give 2 chapters and "3 verses in 2 chapters".
            chapters += chapter != last; // hits come in book order
            last = chapter;
        }
        const auto verses = int(m_hits.size());
        m_summary = (verses == 1 ? tr("1 verse") : tr("%1 verses").arg(verses)) + u' '
            + (chapters == 1 ? tr("in 1 chapter") : tr("in %1 chapters").arg(chapters));
    }
}

void HitListModel::setVersesLike(std::vector<versesearch::Hit> rows)
{
    beginResetModel();
    m_hits = std::move(rows);
    m_versesLike = true;
    endResetModel();

    m_summary.clear();
    if (m_hits.empty())
        return;
    // Row 0 is the verse asked for, so 13 rows read "16:25 and 12 verses like it".
    const auto like = int(m_hits.size()) - 1;
    m_summary = like == 0 ? tr("%1 and no verse like it").arg(reference(0))
        : like == 1       ? tr("%1 and 1 verse like it").arg(reference(0))
                          : tr("%1 and %2 verses like it").arg(reference(0)).arg(like);
}

int HitListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

const versesearch::Verse& HitListModel::verse(int row) const
{
    // hit() checks the row with at(), which throws for a row out of range.
    return m_search->verses()[size_t(hit(row).verse)];
}

QString HitListModel::reference(int row) const
{
    const versesearch::Verse& v = verse(row);
    return QString::number(v.chapter) + u':' + QString::number(v.number);
}

QString HitListModel::rowText(int row) const
{
    QString text = reference(row);
    text += u' ';
    text += m_search->text(verse(row));
    return text;
}

QList<Span> HitListModel::rowSpans(int row) const
{
    // Spans from the search count from the verse's start; rowText puts the reference and a space
    // before it, so "16:25" shifts them by 6.
    const qsizetype shift = reference(row).size() + 1;
    QList<Span> spans(hit(row).spans.begin(), hit(row).spans.end());
    for (Span& s : spans)
        s.start += shift;
    return spans;
}

QString HitListModel::copyLine(int row) const
{
    return tr("Proverbs %1").arg(rowText(row));
}

QVariant HitListModel::data(const QModelIndex& index, int role) const
{
    // The row is checked here since hit() throws past the end.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return rowText(index.row());
    // The reference, a pause, then the verse.
    case Qt::AccessibleTextRole: {
        QString text = reference(index.row());
        text += QStringLiteral(", ");
        text += m_search->text(verse(index.row()));
        return text;
    }
    // What the bold marks show, said: the words a verse shares with the verse asked for.
    case Qt::AccessibleDescriptionRole: {
        // Word hits and row 0 get none: row 0 is marked whole, with nothing shared to name.
        if (!m_versesLike || index.row() == 0)
            return {};
        // rowSpans() is rebased on rowText(), so each span cuts its word out of this text.
        const QString row = rowText(index.row());
        QStringList words;
        for (const Span& s : rowSpans(index.row()))
            words << row.mid(s.start, s.length);
        return tr("shares %1").arg(words.join(QStringLiteral(", ")));
    }
    default: return {};
    }
}
