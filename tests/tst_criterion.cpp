// SPDX-License-Identifier: GPL-3.0-or-later
// The criterion a record source finds records by: parsed, and built back. Logic
// only: no application, no widget.
#include "records/criterion.h"

#include <QTest>

class TestCriterion final : public QObject {
    Q_OBJECT
private slots:
    void criterion_data();
    void criterion();
    void buildParsesBack_data();
    void buildParsesBack();
};

// Rows that should parse give the field and value; rows that should be refused leave both empty,
// and those empty strings are never read.
void TestCriterion::criterion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("field equals quoted text") << "Title='Chapter 12'" << true << "Title" << "Chapter 12";
    QTest::newRow("lower case field") << "title='Chapter 1'" << true << "title" << "Chapter 1";
    // A name character outside 16 bits, stored as a surrogate pair, counts as a letter, but a high
    // surrogate with no partner makes the text refused.
    QTest::newRow("letter beyond 16 bits in the name") << QStringLiteral(u"\U00010428x='v'") << true
                                                       << QStringLiteral(u"\U00010428x") << "v";
    QTest::newRow("half of a letter in the name") << QStringLiteral(u"\xD801x='v'") << false << "" << "";
    QTest::newRow("spaces around") << "  Title = 'x'  " << true << "Title" << "x";
    QTest::newRow("doubled quote") << "Title='O''Brien'" << true << "Title" << "O'Brien";
    // The first quote opens the value and the next two are one doubled quote, so the value becomes
    // ' OR 1=1 -- and stays plain text.
    QTest::newRow("sql stays a value") << "Title=''' OR 1=1 --'" << true << "Title" << "' OR 1=1 --";
    QTest::newRow("empty value") << "Title=''" << true << "Title" << "";
    QTest::newRow("spaces kept in value") << "Title=' a  '" << true << "Title" << " a  ";
    // Only spaces may follow the closing quote, so any further text makes the whole criterion
    // refused.
    QTest::newRow("injection after value") << "Title='a' OR '1'='1'" << false << "" << "";
    QTest::newRow("unterminated") << "Title='abc" << false << "" << "";
    // An undoubled quote ends the value after a, leaving b' as trailing text, so the row is
    // refused.
    QTest::newRow("lone quote in value") << "Title='a'b'" << false << "" << "";
    QTest::newRow("no quotes") << "Title=Chapter" << false << "" << "";
    QTest::newRow("double quotes") << "Title=\"x\"" << false << "" << "";
    QTest::newRow("no field") << "='x'" << false << "" << "";
    QTest::newRow("no equals") << "Title 'x'" << false << "" << "";
    QTest::newRow("empty") << "" << false << "" << "";
}

void TestCriterion::criterion()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const std::optional<Criterion> c = Criterion::parse(text);
    QCOMPARE(c.has_value(), valid);
    // Field and value are read only when parsing succeeded, because an empty optional holds no
    // criterion.
    if (valid) {
        QTEST(c->field, "field");
        QTEST(c->value, "value");
    }
}

void TestCriterion::buildParsesBack_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Chapter 12";
    QTest::newRow("quote") << "Chapter 1'";
    QTest::newRow("sql") << "x' OR '1'='1";
    QTest::newRow("empty") << "";
}

// Whatever quoting build applies, parsing its output must give back the exact value, including
// values with quotes and the empty value.
void TestCriterion::buildParsesBack()
{
    QFETCH(QString, value);
    const std::optional<Criterion> c = Criterion::parse(Criterion::build(QStringLiteral("Title"), value));
    QVERIFY(c);
    QCOMPARE(c->value, value);
}

QTEST_GUILESS_MAIN(TestCriterion)
#include "tst_criterion.moc"
