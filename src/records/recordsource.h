// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only view of one table of a database file: opened on its first record,
// with a current record, find-first by value or by criterion and the four arrow moves.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

class RecordSource final : public QObject {
    Q_OBJECT
public:
    RecordSource(const QString& fileName, const QString& table, const QStringList& fields,
                 QObject* parent = nullptr);

    // Reads the table from the database folder without ever writing to the file.
    // Returns an empty string, or a message naming the file and what is wrong. A
    // field with a paragraph longer than a box shows is read as empty and named in
    // the message; the rest of the table is read as stored.
    QString open();

    const QString& fileName() const { return m_fileName; }
    int recordCount() const { return int(m_records.size()); }
    int position() const { return m_position; } // -1 when there is no record
    // The current record's value of a field (name matched without regard to case).
    QString value(const QString& field) const;
    // A field's values in every record, in table order.
    QStringList values(const QString& field) const;

    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    // Moves to the first record, in table order, whose field (name matched without
    // regard to case) holds exactly the value; returns false (and stays) when none does.
    bool findFirstEqual(const QString& field, const QString& value);
    // The same for a criterion Field='value' (see criterion.h); a malformed one finds nothing.
    bool findFirst(const QString& criterion);

signals:
    void currentChanged();

private:
    void moveTo(int position);
    int fieldIndex(const QString& field) const;

    QString m_fileName;
    QString m_table;
    QStringList m_fields;
    QVector<QStringList> m_records;
    int m_position = -1;
};
