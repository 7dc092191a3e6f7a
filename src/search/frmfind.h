// SPDX-License-Identifier: GPL-3.0-or-later
// The find dialog: one class, three configurations (Proverbs, notes, information).
#pragma once

#include "controls/form.h"

#include <functional>

class TextBox;
class QCheckBox;
class QLineEdit;

class FrmFind final : public Form {
    Q_OBJECT
public:
    // Everything in which the three dialogs differ.
    struct Config {
        QString name; // frmFindP, frmFindN, frmFindINFO
        QString caption;
        QPoint placeTwips;
        // The design names of the search text, Find, Cancel and Ignore Case.
        QString textName, findName, cancelName, checkName;
        QSize checkTwips;
        bool checkBeforeCancel; // tab order: … Find, Ignore Case, Cancel
        QString picture;
        QString pictureName; // what the picture shows, for assistive technology
        int pictureLeft;
    };
    static Config proverbs();
    static Config notes();
    static Config info();

    // The box the dialog searches, asked for at each search.
    using Target = std::function<TextBox&()>;

    FrmFind(const Config& config, Target target);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Selects the next occurrence of the search text in the target box, from its
    // selection on, and hides the dialog; says so when there is none.
    void search();

    QLineEdit* m_searchText = nullptr;
    QCheckBox* m_ignoreCase = nullptr;
    Target m_target;
};
