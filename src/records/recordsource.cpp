// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordsource.h"

#include "controls/exacttext.h"
#include "criterion.h"
#include "databasefolder.h"
#include "platform/filekind.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString quoted(const QString& identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString connectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("quillmere-records-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Reads the whole table of the named file in the folder into memory and closes the file again.
QString readTable(const QString& connection, const QString& folder, const QString& name,
                  const QString& table, const QStringList& fields, QVector<QStringList>& records)
{
    const QString file = QDir(folder).filePath(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    // Read-only: a missing file fails here instead of being created empty.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    // Looked at, never opened: SQLite would wait for ever on a named pipe.
    const filekind::Kind kind = filekind::of(file);
    if (kind == filekind::Kind::Missing)
        return QStringLiteral("The database file %1 was not found in the folder %2.")
            .arg(name, QDir::toNativeSeparators(folder));
    if (kind != filekind::Kind::File)
        return QStringLiteral("%1 in the folder %2 is %3, not a database file.")
            .arg(name, QDir::toNativeSeparators(folder), filekind::describe(kind));
    if (!db.open())
        return QStringLiteral("The database file %1 could not be opened: %2.")
            .arg(file, db.lastError().text());

    // A file that is not a database opens without complaint and fails at the first query.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return QStringLiteral("The file %1 is not a readable database: %2.")
            .arg(file, q.lastError().databaseText());
    QString actualTable;
    while (q.next()) {
        if (q.value(0).toString().compare(table, Qt::CaseInsensitive) == 0)
            actualTable = q.value(0).toString();
    }
    if (actualTable.isEmpty())
        return QStringLiteral("The database file %1 has no table \"%2\".").arg(file, table);

    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(actualTable))))
        return QStringLiteral("The table \"%1\" in %2 could not be read: %3.")
            .arg(table, file, q.lastError().databaseText());
    QStringList columns;
    while (q.next())
        columns << q.value(1).toString();
    // SQLite hands text out as UTF-16 by converting it a byte at a time, which costs
    // more than the rest of the read; a UTF-8 file's bytes come out as they are stored
    // and are decoded here.
    const bool utf8 = q.exec(QStringLiteral("PRAGMA encoding")) && q.next()
        && q.value(0).toString() == QLatin1String("UTF-8");
    QStringList select;
    for (const QString& f : fields) {
        auto it = std::find_if(columns.cbegin(), columns.cend(), [&](const QString& c) {
            return c.compare(f, Qt::CaseInsensitive) == 0;
        });
        if (it == columns.cend())
            return QStringLiteral("The table \"%1\" in %2 has no field \"%3\".").arg(table, file, f);
        select << (utf8 ? QStringLiteral("CAST(%1 AS BLOB)").arg(quoted(*it)) : quoted(*it));
    }

    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(select.join(u','), quoted(actualTable))))
        return QStringLiteral("The table \"%1\" in %2 could not be read: %3.")
            .arg(table, file, q.lastError().databaseText());
    QString blanked;
    int moreBlanked = 0;
    while (q.next()) {
        QStringList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            row << (utf8 ? QString::fromUtf8(q.value(i).toByteArray()) : q.value(i).toString());
            // A box lays a paragraph out whole: a very long one would hold the
            // window up for seconds, and every move of the caret in it after. Only
            // that field is left empty; the rest of the table reads as stored.
            const qsizetype longest = exacttext::longestParagraph(row.last());
            if (longest <= exacttext::paragraphLimit)
                continue;
            row.last().clear();
            if (!blanked.isEmpty()) {
                ++moreBlanked;
                continue;
            }
            blanked = QStringLiteral("The table \"%1\" in %2 holds a paragraph of %3 characters in field \"%4\" "
                                     "of record %5; a box shows at most %6 characters a paragraph, so that field "
                                     "is shown empty.")
                          .arg(table, file, QString::number(longest), fields[i], QString::number(records.size() + 1),
                               QString::number(exacttext::paragraphLimit));
        }
        records.append(row);
    }
    if (q.lastError().isValid()) {
        records.clear();
        return QStringLiteral("The table \"%1\" in %2 could not be read: %3.")
            .arg(table, file, q.lastError().databaseText());
    }
    if (moreBlanked == 1)
        blanked += QStringLiteral(" One more field is too long and shown empty too.");
    else if (moreBlanked > 1)
        blanked += QStringLiteral(" %1 more fields are too long and shown empty too.").arg(moreBlanked);
    return blanked;
}
} // namespace

RecordSource::RecordSource(const QString& fileName, const QString& table, const QStringList& fields,
                           QObject* parent)
    : QObject(parent)
    , m_fileName(fileName)
    , m_table(table)
    , m_fields(fields)
{
}

QString RecordSource::open()
{
    m_records.clear();
    const QString connection = connectionName();
    QString error;
    {
        QVector<QStringList> records;
        error = readTable(connection, databasefolder::path(), m_fileName, m_table, m_fields, records);
        m_records = std::move(records);
        QSqlDatabase::database(connection, false).close();
    }
    QSqlDatabase::removeDatabase(connection);
    m_position = m_records.isEmpty() ? -1 : 0;
    emit currentChanged();
    return error;
}

int RecordSource::fieldIndex(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString RecordSource::value(const QString& field) const
{
    const int i = fieldIndex(field);
    if (m_position < 0 || i < 0)
        return {};
    return m_records.at(m_position).at(i);
}

QStringList RecordSource::values(const QString& field) const
{
    const int i = fieldIndex(field);
    QStringList all;
    if (i < 0)
        return all;
    all.reserve(m_records.size());
    for (const QStringList& record : m_records)
        all << record.at(i);
    return all;
}

void RecordSource::moveTo(int position)
{
    if (m_records.isEmpty())
        return;
    m_position = qBound(0, position, int(m_records.size()) - 1);
    emit currentChanged();
}

void RecordSource::moveFirst() { moveTo(0); }
void RecordSource::movePrevious() { moveTo(m_position - 1); }
void RecordSource::moveNext() { moveTo(m_position + 1); }
void RecordSource::moveLast() { moveTo(int(m_records.size()) - 1); }

bool RecordSource::findFirstEqual(const QString& field, const QString& value)
{
    const int i = fieldIndex(field);
    if (i < 0)
        return false;
    for (int r = 0; r < m_records.size(); ++r) {
        if (m_records.at(r).at(i) == value) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

bool RecordSource::findFirst(const QString& criterion)
{
    const std::optional<Criterion> c = Criterion::parse(criterion);
    return c && findFirstEqual(c->field, c->value);
}
