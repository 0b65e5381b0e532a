/*
 * Builds the table of units produced per product and calendar month for a date range, and the
 * range helpers the quantities view relies on. MonthsOfRange gives the month columns;
 * ProducedQuantities puts each entry in range into its product's row and its month's column, then
 * measures the most decimals any fractional cell shows. CapRangeStart keeps a range to
 * MaxQuantityMonths, and ProductionDateSpan with the two KeepIn functions give and enforce the
 * bounds of the range boxes. All month arithmetic goes through one index, year × 12 + month − 1.
 */
#include "production/core/ProductionQuantities.h"

#include "store/DecimalText.h"
#include "store/RegionalSettings.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace Production {

QDate DateBeforeAnyEntry() { return QDate(1905, 6, 2); }

QString MonthTitle(const QDate& date)
{
    // When the regional settings hold fewer short month names than the month's number, the month
    // falls back to its two-digit number; the year is always its last two digits.
    const QStringList& names = RegionalSettings::current().shortMonthNames;
    const QString month = date.month() - 1 < names.size() ? names[date.month() - 1]
                                                           : QString::asprintf("%02d", date.month());
    return month + QLatin1Char('-') + QString::asprintf("%02d", date.year() % 100);
}

namespace {

// Consecutive months differ by exactly 1, also across a year end: December 2023 is 24287 and
// January 2024 is 24288.
int monthIndex(const QDate& d) { return d.year() * 12 + d.month() - 1; }

} // namespace

std::vector<QDate> MonthsOfRange(const QDate& from, const QDate& to)
{
    std::vector<QDate> months;
    if (!from.isValid() || !to.isValid())
        return months;
    // Inclusive count: 15 Nov 2023 (24286) to 3 Feb 2024 (24289) gives 24289 − 24286 + 1 = 4
    // months.
    const int count = monthIndex(to) - monthIndex(from) + 1;
    if (count <= 0)
        return months;
    months.reserve(size_t(count));
    // Counting from the first of the month keeps every addMonths result on a first day, whatever
    // day `from` has.
    const QDate first(from.year(), from.month(), 1);
    for (int i = 0; i < count; ++i)
        months.push_back(first.addMonths(i));
    return months;
}

QDate CapRangeStart(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid() || monthIndex(to) - monthIndex(from) + 1 <= MaxQuantityMonths)
        return from;
    // With `to` in December 2024 and 120 months this is 1 December 2024 minus 119 months, 1
    // January 2015.
    return QDate(to.year(), to.month(), 1).addMonths(-(MaxQuantityMonths - 1));
}

DateSpan ProductionDateSpan(const std::vector<ProductionEntry>& entries, const QDate& today)
{
    // The span starts inverted so that any entry widens it; entries all after today still leave
    // today as the earliest.
    DateSpan span{today, DateBeforeAnyEntry()};
    for (const ProductionEntry& e : entries) {
        if (e.date < span.earliest)
            span.earliest = e.date;
        if (e.date > span.latest)
            span.latest = e.date;
    }
    // With no entry the latest stays on 2 June 1905 while the earliest is today, so both become
    // today.
    if (span.earliest > span.latest)
        span.latest = span.earliest;
    return span;
}

QDate KeepFromInSpan(const QDate& from, const DateSpan& span) { return from < span.earliest ? span.earliest : from; }

QDate KeepToInSpan(const QDate& to, const DateSpan& span)
{
    // The latest is checked first; on a span built by ProductionDateSpan both checks cannot apply
    // at once.
    if (to > span.latest)
        return span.latest;
    if (to < span.earliest)
        return span.earliest;
    return to;
}

QuantityTable ProducedQuantities(const std::vector<ProductionEntry>& entries, const QDate& from, const QDate& to,
                                 const std::vector<QString>* products)
{
    QuantityTable table;
    const std::vector<QDate> months = MonthsOfRange(from, to);
    table.monthCount = int(months.size());
    for (const QDate& m : months)
        table.titles.push_back(MonthTitle(m));
    while (table.titles.size() < 3)
        table.titles.emplace_back();
    if (months.empty())
        return table;
    // Every entry kept below lies between `from` and `to`, so its month index minus this one is a
    // valid column.
    const int firstMonth = monthIndex(months.front());
    // The row of each product number, its text looked up once per number.
    QHash<QString, size_t> rowOf;
    // Row per product id, −1 while the id is unseen; the vector grows to the largest id met. Two
    // ids with the same text reach the same row through rowOf.
    std::vector<qint64> rowOfId;
    for (const ProductionEntry& e : entries) {
        if (e.date < from || e.date > to)
            continue;
        if (size_t(e.productId) >= rowOfId.size())
            rowOfId.resize(size_t(e.productId) + 1, -1);
        qint64& row = rowOfId[size_t(e.productId)];
        if (row < 0) {
            const QString& product = products ? (*products)[size_t(e.productId)] : e.product;
            auto it = rowOf.constFind(product);
            if (it == rowOf.constEnd()) {
                it = rowOf.insert(product, table.rows.size());
                table.rows.push_back({product, std::vector<std::optional<double>>(size_t(table.monthCount))});
            }
            row = qint64(it.value());
        }
        std::optional<double>& cell = table.rows[size_t(row)].months[size_t(monthIndex(e.date) - firstMonth)];
        // The cell becomes set on the first entry of its month even when that entry adds 0 units,
        // so a month of hours only shows 0, not a blank.
        cell = cell.value_or(0) + e.producedUnits();
    }
    const QChar separator = RegionalSettings::current().decimalSeparator;
    for (const QuantityRow& row : table.rows)
        for (const std::optional<double>& cell : row.months) {
            if (!cell || std::trunc(*cell) == *cell)
                continue;
            const QString text = QuantityCellText(cell);
            // The decimals are counted in the cell's own text after the regional separator:
            // "12,25" with a comma gives 2.
            const qsizetype point = text.indexOf(separator);
            if (point >= 0)
                table.decimals = std::max(table.decimals, int(text.size() - point - 1));
        }
    return table;
}

QString QuantityCellText(const std::optional<double>& units)
{
    // A negative zero is turned into plain 0 before formatting.
    return units ? DecimalText::FloatToStr(*units == 0 ? 0.0 : *units) : QStringLiteral(" ");
}

} // namespace Production
