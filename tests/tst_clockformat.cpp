// SPDX-License-Identifier: GPL-3.0-or-later
// The clock's time and date formats. Logic only: no application, no widget.
#include "main/clockformat.h"

#include <QTest>

class TestClockFormat final : public QObject {
    Q_OBJECT
private slots:
    void timeFormat_data();
    void timeFormat();
    void dateFormat_data();
    void dateFormat();
};

// The rows cover both twelve o'clocks: hour 0 shows as 12 AM and hour 12 as 12 PM. Hours are
// padded to two digits. Seconds are dropped, not rounded, so 9:07:59 gives 09:07.
void TestClockFormat::timeFormat_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("midnight") << QTime(0, 0) << "12:00 AM";
    QTest::newRow("half past midnight") << QTime(0, 30) << "12:30 AM";
    QTest::newRow("morning") << QTime(9, 7, 59) << "09:07 AM";
    QTest::newRow("before noon") << QTime(11, 59) << "11:59 AM";
    QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
    QTest::newRow("afternoon") << QTime(13, 5) << "01:05 PM";
    QTest::newRow("last minute") << QTime(23, 59) << "11:59 PM";
}

void TestClockFormat::timeFormat()
{
    QFETCH(QTime, time);
    QTEST(clockformat::time(time), "expected");
}

// There is no space after the weekday's comma, and the day of the month is padded to two digits.
// Names come from the given locale, so the German row turns 9 December 1998 into
// "Mittwoch,Dezember 09, 1998".
void TestClockFormat::dateFormat_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("day of month padded") << QDate(1998, 12, 9) << en << "Wednesday,December 09, 1998";
    QTest::newRow("first of month") << QDate(2026, 3, 1) << en << "Sunday,March 01, 2026";
    QTest::newRow("leap day") << QDate(2024, 2, 29) << en << "Thursday,February 29, 2024";
    QTest::newRow("german names") << QDate(1998, 12, 9) << QLocale(QLocale::German, QLocale::Germany)
                                  << "Mittwoch,Dezember 09, 1998";
}

void TestClockFormat::dateFormat()
{
    QFETCH(QDate, date);
    QFETCH(QLocale, locale);
    QTEST(clockformat::date(date, locale), "expected");
}

// QTEST_GUILESS_MAIN makes only a QCoreApplication, so these checks need neither a display nor
// widgets.
QTEST_GUILESS_MAIN(TestClockFormat)
#include "tst_clockformat.moc"
