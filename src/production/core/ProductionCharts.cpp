/*
 * Turns production figures into bar-chart series. ProducedByMonth takes a quantity table's month
 * columns and rows, optionally of one product. When there are more rows than maxSets, it keeps
 * maxSets − 1 of them with the largest totals as their own bars and sums the rest into one set,
 * placed last. HoursByMonthParts sums the entries' hours into one set per part over the months of
 * a date range, keeping only the entries of one equipment or product when a key is given.
 */
#include "production/core/ProductionCharts.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace ProductionCharts {

BarChart ProducedByMonth(const Production::QuantityTable& table, const QString& product, int maxSets,
                         const QString& othersLabel)
{
    BarChart chart;
    // A negative monthCount counts as 0. There may be fewer categories than months when titles run
    // short, though every set still holds months values.
    const size_t months = size_t(std::max(0, table.monthCount));
    for (size_t m = 0; m < months && m < table.titles.size(); ++m)
        chart.categories << table.titles[m];
    auto valuesOf = [months](const Production::QuantityRow& row) {
        std::vector<double> values(months, 0.0);
        for (size_t m = 0; m < months && m < row.months.size(); ++m)
            values[m] = row.months[m].value_or(0.0);
        return values;
    };
    std::vector<const Production::QuantityRow*> rows;
    for (const Production::QuantityRow& row : table.rows)
        if (product.isEmpty() || row.product == product)
            rows.push_back(&row);
    // A maxSets below 1 sets no limit.
    if (maxSets < 1 || int(rows.size()) <= maxSets) {
        for (const Production::QuantityRow* row : rows)
            chart.sets.push_back({row->product, valuesOf(*row)});
        return chart;
    }
    // The products that made the most keep their own bars.
    std::vector<size_t> byTotal(rows.size());
    std::iota(byTotal.begin(), byTotal.end(), size_t(0));
    std::vector<double> totals(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<double> v = valuesOf(*rows[i]);
        totals[i] = std::accumulate(v.begin(), v.end(), 0.0);
    }
    // The stable sort keeps table order among equal totals. With maxSets 3 and five rows, the two
    // largest keep their own bars, in table order, and the other three are summed.
    std::stable_sort(byTotal.begin(), byTotal.end(), [&totals](size_t a, size_t b) { return totals[a] > totals[b]; });
    std::vector<bool> own(rows.size(), false);
    for (int i = 0; i < maxSets - 1; ++i)
        own[byTotal[size_t(i)]] = true;
    BarSet others{othersLabel, std::vector<double>(months, 0.0)};
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<double> v = valuesOf(*rows[i]);
        if (own[i]) {
            chart.sets.push_back({rows[i]->product, std::move(v)});
        } else {
            for (size_t m = 0; m < months; ++m)
                others.values[m] += v[m];
        }
    }
    chart.sets.push_back(std::move(others));
    return chart;
}

BarChart HoursByMonthParts(const std::vector<Production::ProductionEntry>& entries, Production::UtilizMode mode,
                           const QString& key, const QDate& from, const QDate& to, const QStringList& partLabels)
{
    using namespace Production;
    BarChart chart;
    const std::vector<QDate> months = MonthsOfRange(from, to);
    QHash<int, size_t> column;
    for (size_t m = 0; m < months.size(); ++m) {
        chart.categories << MonthTitle(months[m]);
        // Each month gets a distinct key because month runs from 1 to 12.
        column.insert(months[m].year() * 12 + months[m].month(), m);
    }
    for (int p = 0; p < PartCount; ++p)
        chart.sets.push_back({partLabels.value(p), std::vector<double>(months.size(), 0.0)});
    for (const ProductionEntry& e : entries) {
        // An empty key takes every entry.
        if (!key.isEmpty() && (mode == UtilizMode::Equipment ? e.equipment : e.product) != key)
            continue;
        const auto m = column.constFind(e.date.year() * 12 + e.date.month());
        // Entries outside the range are left out.
        if (m == column.constEnd())
            continue;
        chart.sets[PartProduction].values[*m] += e.hours[Production::Production];
        chart.sets[PartSetup].values[*m] += e.hours[Setup];
        chart.sets[PartBreakdown].values[*m] += e.hours[Breakdown];
        chart.sets[PartStops].values[*m] += e.otherStops();
    }
    return chart;
}

} // namespace ProductionCharts
