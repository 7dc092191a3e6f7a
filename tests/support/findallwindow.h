// SPDX-License-Identifier: GPL-3.0-or-later
// The Search All Chapters window as tests use it: its controls by their design names,
// opened as a user opens it, and the chapter table it reads.
#pragma once

#include "support/control.h"
#include "support/mainwindow.h"
#include "support/versemodel.h"
#include "records/recordsource.h"
#include "search/frmfindall.h"
#include "search/hitlist.h"
#include "search/hitlistmodel.h"
#include "search/versesearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The chapter table's records as a test reads them from the database file.
inline QList<versemodel::Chapter> chapterRecords()
{
    RecordSource records(QStringLiteral("pad.mdb"), QStringLiteral("pad"), {QStringLiteral("title"), QStringLiteral("chapter")});
    if (!records.open().isEmpty())
        return {};
    const QStringList titles = records.values(QStringLiteral("title"));
    const QStringList texts = records.values(QStringLiteral("chapter"));
    QList<versemodel::Chapter> chapters;
    for (qsizetype i = 0; i < titles.size(); ++i)
        chapters.append({titles[i], texts[i]});
    return chapters;
}

inline QList<versesearch::Chapter> forSearch(const QList<versemodel::Chapter>& chapters)
{
    QList<versesearch::Chapter> out;
    for (const versemodel::Chapter& c : chapters)
        out.append({c.title, c.text});
    return out;
}

// The window's controls, found by their design names.
struct FindAllControls {
    FrmFindAll& w;
    QLineEdit* words() const { return control<QLineEdit>(w, "txtFindAll"); }
    QCheckBox* ignoreCase() const { return control<QCheckBox>(w, "chkFindAll"); }
    QRadioButton* allWords() const { return control<QRadioButton>(w, "optAllWords"); }
    QRadioButton* phrase() const { return control<QRadioButton>(w, "optPhrase"); }
    HitList* list() const { return control<HitList>(w, "lstHits"); }
    QLabel* count() const { return control<QLabel>(w, "lblHits"); }
    QPushButton* close() const { return control<QPushButton>(w, "cmdCloseAll"); }

    // Each row's reference.
    QStringList rows() const
    {
        QStringList r;
        for (int i = 0; i < list()->model()->rowCount(); ++i)
            r << list()->model()->index(i, 0).data().toString().section(u' ', 0, 0);
        return r;
    }
    // The words of a row shown bold.
    QStringList bold(int row) const
    {
        const HitListModel* model = list()->hits();
        QStringList words;
        for (const versesearch::Span& s : model->rowSpans(row))
            words << model->rowText(row).mid(s.start, s.length);
        return words;
    }
};

// Whether the window has become the active one. (A tool window counts as active
// for Qt Test while its owner is, before the activation reaches it.)
inline bool activeNow(QWidget& w)
{
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; });
}

// The window opened as a user opens it, by its menu item, shown and active.
inline FindAllControls openFindAll()
{
    windows().main().show();
    mainControls().item("mnuSearchAll")->trigger();
    FrmFindAll& w = windows().findAll().get();
    if (!activeNow(w))
        qWarning("the Search All Chapters window did not become active");
    return {w};
}
