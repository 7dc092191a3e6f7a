// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the book search's hits: several may be selected, and Ctrl+C copies
// them, a line each with its reference ("Proverbs 3:5 Trust in…"); with none
// selected it copies the current hit.
#pragma once

#include <QListView>

class HitListModel;

class HitList final : public QListView {
    Q_OBJECT
public:
    explicit HitList(QWidget* parent = nullptr);

    HitListModel* hits() const { return m_model; }
    // The selected hits' lines, in book order, or the current hit's line when none is
    // selected; parted by CR LF line breaks, as the notes hold them (the clipboard
    // hands other programs their own line ends).
    QString selectedLines() const;
    // Makes the row current and the one selected row, scrolled into view.
    void showRow(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    HitListModel* m_model;
};
