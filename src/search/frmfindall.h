// SPDX-License-Identifier: GPL-3.0-or-later
// The search of the whole book: the verses of every chapter that hold the words
// typed, listed as they are typed. Choosing a hit asks for its chapter to be shown
// with the words selected; Ctrl+G and Ctrl+Shift+G step through the hits from this
// window and from the one that shows them.
#pragma once

#include "controls/form.h"
#include "search/likeverses.h"
#include "search/versesearch.h"

#include <QPointer>
#include <functional>
#include <memory>

class HitList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class FrmFindAll final : public Form {
    Q_OBJECT
public:
    // The chapter table's records, asked for once when the window is made.
    using Chapters = std::function<QList<versesearch::Chapter>()>;

    explicit FrmFindAll(const Chapters& chapters);

    // Lists the verses like the verse of that reference ("16:25"), as typing it does.
    void showVersesLike(const QString& reference);

    // The window where the hits are shown, whose keys Ctrl+G and Ctrl+Shift+G also step.
    // This one is its tool window, kept above it, and placed on its first showing
    // where it covers none of `keptClear`, the parts of that window in use.
    void setShownIn(QWidget* window, const QList<QWidget*>& keptClear);
    // The focus in the words box, their text selected to be typed over: each opening does it.
    void focusWords();

signals:
    // Show the chapter of this title with `length` characters selected from `start`.
    void hitChosen(const QString& title, int start, int length);
    // The window was closed: a chosen hit is shown no more.
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    bool listVersesLike(const QString& typed);
    void refresh();
    void choose(int row);
    // Enter in the words box: the first hit chosen; Down there: into the list.
    void chooseFirst();
    void enterList();
    void step(int by);
    void place();
    static void describe(QWidget* control, const QString& description);

    QLineEdit* m_words = nullptr;
    QCheckBox* m_ignoreCase = nullptr;
    QRadioButton* m_allWords = nullptr;
    QRadioButton* m_phrase = nullptr;
    HitList* m_list = nullptr;
    QLabel* m_count = nullptr;
    std::shared_ptr<versesearch::VerseSearch> m_search;
    std::unique_ptr<likeverses::LikeVerses> m_likes; // read from the book when first asked for
    QPointer<QWidget> m_shownIn;
    QList<QPointer<QWidget>> m_keptClear;
    bool m_placed = false;
    bool m_selectWordsWhenActive = false;
};
