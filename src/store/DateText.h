#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Dates as the data files store them: text in the local short date format (RegionalSettings).
namespace DateText {

// Reads a date in the order of the local short date pattern: day, month and year separated by the
// local date separator, one or two digits for day and month, two or four for the year (a two-digit
// year falls within 50 years of today); two numbers alone take the current year.
std::optional<QDate> parse(const QString& text);
QDate StrToDate(const QString& text); // throws ConversionError "'x' is not a valid date"

// The years a date of the program may hold: a year outside them is a typing slip (0026, 9999),
// refused where a date is entered or imported and reported by the check of the company files.
inline constexpr int FirstYear = 1900;
inline constexpr int LastYear = 2099;
inline bool InYearRange(const QDate& date) { return date.isValid() && date.year() >= FirstYear && date.year() <= LastYear; }

QString DateToStr(const QDate& date);
QString TimeToStr(const QTime& time);

// The hidden sort key beside a date: four-digit year, two-digit month, two-digit day joined by "-".
QString SortKey(const QDate& date);

} // namespace DateText
