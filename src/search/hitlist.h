// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the book search's hits: several may be selected, and Ctrl+C copies
// them, a line each with its reference ("Proverbs 3:5 Trust in…").
#pragma once

#include <QListView>

class HitListModel;

class HitList final : public QListView {
    Q_OBJECT
public:
    explicit HitList(QWidget* parent = nullptr);

    HitListModel* hits() const { return m_model; }
    // The selected hits' lines, in book order, parted by line feeds.
    QString selectedLines() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    HitListModel* m_model;
};
