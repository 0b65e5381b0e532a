#pragma once

// The series of the production charts, from the rows the screens show: the units produced per
// month (the quantities view's table) and the hours per month split into production, setup,
// breakdowns and other stops (the months of the utilisation screen's "by month").

#include "production/core/ProductionEntries.h"
#include "production/core/ProductionQuantities.h"
#include "production/core/UtilisationIndices.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace ProductionCharts {

// One series of bars: a value per category.
struct BarSet {
    QString label;
    std::vector<double> values;
};
struct BarChart {
    QStringList categories; // "mmm-yy" of each month
    std::vector<BarSet> sets;
};

// The units produced per month of the quantities table: one set per product of the table, in its
// order, or only the product named (none when the table does not hold it); a month with nothing
// produced counts 0. With more products than maxSets, the maxSets - 1 that made the most units keep
// their sets (in the table's order) and the others are summed in one set named othersLabel.
BarChart ProducedByMonth(const Production::QuantityTable& table, const QString& product, int maxSets,
                         const QString& othersLabel);

// The hours of the entries per calendar month from the month of `from` to that of `to`, split into
// production, setup, breakdowns and other stops (material, personnel and other), one set each in
// that order, labelled with partLabels. Every entry counts in the month of its date when the range
// has that month; with a key, only the entries of that equipment (equipment mode) or product
// ("name type", product mode).
enum HoursPart { PartProduction, PartSetup, PartBreakdown, PartStops, PartCount };
BarChart HoursByMonthParts(const std::vector<Production::ProductionEntry>& entries, Production::UtilizMode mode,
                           const QString& key, const QDate& from, const QDate& to, const QStringList& partLabels);

} // namespace ProductionCharts
