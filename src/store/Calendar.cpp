/*
 * Measures fractional days since a date and moves dates off unworked weekend days.
 */
#include "store/Calendar.h"

namespace Calendar {

double DaysSince(const QDate& date, const QDateTime& now)
{
    // Example: yesterday's date, at noon, gives 1 + 0.5 = 1.5.
    return double(date.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

QDate SkipDaysOff(QDate date, int daysPerWeek)
{
    if (daysPerWeek < 7 && date.dayOfWeek() == Qt::Sunday)
        date = date.addDays(1);
    if (daysPerWeek < 6 && date.dayOfWeek() == Qt::Saturday)
        date = date.addDays(2);
    return date;
}

} // namespace Calendar
