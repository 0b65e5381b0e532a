#pragma once

// The calendar rules the calculations share: how much time has passed since a date, how far ahead
// a calculated date may lie, and the days of the week not worked.

#include <QDate>
#include <QDateTime>

namespace Calendar {

// Days from the start of a date to the moment, the time of day as a fraction.
double DaysSince(const QDate& date, const QDateTime& now);

// The most days from now a calculated date may lie: beyond it the year would need more than four
// digits, and no date is written.
inline constexpr double MaxDaysAhead = 2.9e6;

// A date on a day that is not worked moves to the Monday after: a Sunday when fewer than 7 days a
// week are worked, a Saturday when fewer than 6.
QDate SkipDaysOff(QDate date, int daysPerWeek);

} // namespace Calendar
