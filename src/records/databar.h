// SPDX-License-Identifier: GPL-3.0-or-later
// A record source as a control of its window: the arrow bar with its caption
// (first, previous | caption | next, last), and the text boxes bound to its fields.
// The four arrows are buttons of their own, named for assistive technology.
#pragma once

#include <QWidget>
#include <array>

class ArrowButton;
class RecordSource;
class TextBox;
class QLabel;

class DataBar final : public QWidget {
    Q_OBJECT
public:
    DataBar(const QString& fileName, const QString& table, const QStringList& fields,
            QWidget* parent = nullptr);

    // Shows the field of the current record in the box from now on.
    void bind(TextBox* box, const QString& field);
    void setCaption(const QString& caption);
    QString caption() const;

    // Opens the table on its first record; a failure is reported in one message box
    // naming the file, and the bound boxes stay empty. A field too long to show is
    // named in the message too, and only its box stays empty.
    void open();

    RecordSource* recordset() const { return m_source; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QRect arrowRect(int arrow) const;
    void refresh();

    RecordSource* m_source;
    std::array<ArrowButton*, 4> m_arrows;
    QString m_caption;
    QVector<QPair<TextBox*, QString>> m_bound;
};
