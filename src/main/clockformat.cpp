// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockformat.h"

QString clockformat::time(QTime t)
{
    // Hours 0 and 12 both show as 12. Midnight reads 12:xx AM, and 13:05 reads "01:05 PM".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString clockformat::date(QDate d, const QLocale& locale)
{
    // Day and month names come from the locale. The day is padded to two digits and the year to
    // four, and no space follows the first comma.
    return QStringLiteral("%1,%2 %3, %4")
        .arg(locale.dayName(d.dayOfWeek(), QLocale::LongFormat),
             locale.monthName(d.month(), QLocale::LongFormat))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}
