/*
 * Computes the utilisation figures of each equipment or product from the production entries, and
 * the production hours by month. RowsByKey maps each entry to its row in both ComputeUtilisation
 * and HoursByMonth, creating rows through a callback the first time a text appears.
 * ComputeUtilisation sums hours with addHours, adds the optional no-work estimate, then derives
 * each row's total, cycle and shares before adding the rows that have hours into the totals and
 * the pie chart texts built by chartItem. UtilizRowTexts and MonthHoursText turn the results into
 * list cells.
 */
#include "production/core/UtilisationIndices.h"

#include "i18n/core/Language.h"
#include "production/core/ProductCosts.h"
#include "production/core/ProductionQuantities.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <QHash>
#include <algorithm>

namespace Production {

namespace {

const QString& keyOf(const ProductionEntry& e, UtilizMode mode)
{
    return mode == UtilizMode::Equipment ? e.equipment : e.product;
}

// The row of each entry's product or equipment: by its number, its text looked up once per number
// (two numbers may stand for one name).
class RowsByKey {
public:
    explicit RowsByKey(UtilizMode mode) : m_mode(mode) {}
    template <class NewRow>
    size_t rowOf(const ProductionEntry& e, NewRow&& newRow)
    {
        // The id picks the cache slot: the equipment id in equipment mode, the product id
        // otherwise.
        const size_t id = size_t(m_mode == UtilizMode::Equipment ? e.equipmentId : e.productId);
        if (id >= m_byId.size())
            m_byId.resize(id + 1, -1);
        qint64& row = m_byId[id];
        if (row < 0) {
            const QString& key = keyOf(e, m_mode);
            auto it = m_byText.constFind(key);
            // newRow runs only for a text not seen before and must return the index of the row it
            // made; every later id with that text reuses the index.
            if (it == m_byText.constEnd())
                it = m_byText.insert(key, newRow(key));
            row = qint64(it.value());
        }
        return size_t(row);
    }

private:
    UtilizMode m_mode;
    std::vector<qint64> m_byId;
    QHash<QString, size_t> m_byText;
};

void addHours(UtilizRow& row, const ProductionEntry& e)
{
    row.production += e.productionAndSetup();
    row.breakdown += e.hours[Breakdown];
    row.stops += e.otherStops();
    for (int h = 0; h < HoursCount; ++h)
        row.hours[size_t(h)] += e.hours[size_t(h)];
    // The earliest date comes from any entry of the row, hours only included, and drives the
    // no-work estimate.
    if (!row.earliest.isValid() || e.date < row.earliest)
        row.earliest = e.date;
}

// "P label (share%)" for one part of the chart.
QString chartItem(double hours, const QString& key, const QString& builtIn, double base)
{
    // The share is a whole percent with thousands grouping; with no positive part it reads "0".
    const QString share = base > 0 ? DecimalText::FormatFloat(QStringLiteral("#,##0"), hours / base * 100)
                                   : QStringLiteral("0");
    return DecimalText::FloatToStr(hours) + QLatin1Char(' ') + LangText(key, builtIn) + QStringLiteral(" (") + share
           + QStringLiteral("%)");
}

} // namespace

Utilisation ComputeUtilisation(const std::vector<ProductionEntry>& entries, UtilizMode mode, const QString& filter,
                               const UtilizSettings& settings)
{
    Utilisation out;
    // From and to start inverted (today and the date before any entry) and are widened by each
    // entry, so with no entry the range runs from today back to 1905.
    out.from = settings.today;
    out.to = DateBeforeAnyEntry();
    const bool filtered = !filter.isEmpty();
    RowsByKey rowOf(mode);
    // With a filter the single row exists before the loop, so it is listed even when no entry
    // matches, and every matching entry uses row 0.
    if (filtered) {
        UtilizRow row;
        row.key = filter;
        row.index = 1;
        out.rows.push_back(row);
        out.keys << filter;
    }
    for (const ProductionEntry& e : entries) {
        size_t r = 0;
        if (filtered) {
            if (keyOf(e, mode) != filter)
                continue;
        } else {
            r = rowOf.rowOf(e, [&out](const QString& key) {
                UtilizRow row;
                row.key = key;
                row.index = int(out.rows.size()) + 1;
                out.rows.push_back(row);
                out.keys << key;
                return out.rows.size() - 1;
            });
        }
        UtilizRow& row = out.rows[r];
        // The list of all products counts the units that were produced; one equipment, every
        // equipment and one product count every unit entered.
        const bool countUnits = filtered || mode == UtilizMode::Equipment || !e.operationOnly;
        if (countUnits)
            row.units += e.entered;
        addHours(row, e);
        out.from = std::min(out.from, e.date);
        out.to = std::max(out.to, e.date);
        // The total counts produced units of every entry, whether or not its row counts the units.
        out.totalUnits += e.producedUnits();
    }

    if (settings.hourStoped) {
        for (UtilizRow& row : out.rows) {
            if (!row.earliest.isValid())
                continue;
            // Scheduled hours since the earliest entry minus the recorded ones: 14 days at 24
            // hours and 5 days a week give 14 × 24 / 7 × 5 = 240 hours, less production,
            // breakdowns and stops. A row first used today has 0 days and gets one day of hours
            // instead. A row without entries is skipped.
            const double days = double(row.earliest.daysTo(settings.today));
            double idle = days * settings.hoursPerDay / 7.0 * settings.daysPerWeek - row.production - row.breakdown - row.stops;
            if (row.earliest == settings.today)
                idle += settings.hoursPerDay;
            row.noWork = row.noWork.value_or(0) + idle;
        }
    }

    // In product mode the estimate is still stored and listed but takes no part in the total hours
    // or the chart.
    out.countsNoWork = mode == UtilizMode::Equipment && settings.hourStoped;
    for (UtilizRow& row : out.rows) {
        row.totalHours = row.production + row.breakdown + row.stops;
        if (out.countsNoWork)
            row.totalHours += row.noWork.value_or(0);
        // Rounded half to even: 150 units in 4 hours gives 37.5, shown as 38.
        if (row.production != 0)
            row.cycle = RoundHalfEven(row.units / row.production);
        if (row.totalHours != 0) {
            row.productionShare = row.production / row.totalHours * 100;
            row.breakdownShare = row.breakdown / row.totalHours * 100;
            row.stopsShare = row.stops / row.totalHours * 100;
        }
        // A row with no hours keeps its shares unset and adds nothing to P, A, D or N.
        if (row.undefined())
            continue;
        out.P += row.production;
        out.A += row.breakdown;
        out.D += row.stops;
        if (out.countsNoWork)
            out.N += row.noWork.value_or(0);
    }

    // A negative part (the no-work estimate of an equipment used more than its timetable) is no
    // slice: the shares are taken of the parts that are not negative, so that they make 100 %.
    const double base = std::max(out.P, 0.0) + std::max(out.A, 0.0) + std::max(out.D, 0.0)
                        + (out.countsNoWork ? std::max(out.N, 0.0) : 0.0);
    // The chart parts come in the order production, breakdowns, other stops, then no work; each
    // label is looked up by key with the built-in text as fallback.
    out.chartData << chartItem(out.P, QStringLiteral("label_chartProduction"), QString::fromUtf8("Produção"), base)
                  << chartItem(out.A, QStringLiteral("label_chartBreakdowns"), QStringLiteral("Avarias"), base)
                  << chartItem(out.D, QStringLiteral("label_chartMisc"), QStringLiteral("Diversos"), base);
    if (out.countsNoWork)
        out.chartData << chartItem(out.N, QStringLiteral("label_chartNoWork"), QStringLiteral("Sem Trabalho"), base);
    return out;
}

QStringList UtilizRowTexts(const UtilizRow& row)
{
    // Hours show at most one decimal, shares one decimal with thousands grouping.
    auto hours = [](double h) { return DecimalText::FormatFloat(QStringLiteral("0.#"), h); };
    auto share = [](const std::optional<double>& s) {
        return s ? DecimalText::FormatFloat(QStringLiteral("#,##0.0"), *s) : UndefinedText();
    };
    QStringList t;
    t.reserve(18);
    t << row.key << DecimalText::FloatToStr(row.units)
      << (row.cycle ? DecimalText::FormatFloat(QStringLiteral("0"), *row.cycle) : UndefinedText())
      << hours(row.production) << share(row.productionShare) << hours(row.breakdown) << share(row.breakdownShare)
      << hours(row.stops) << share(row.stopsShare) << QStringLiteral(" ") << QString::number(row.index);
    // One cell per kind of hours from Setup up to HoursCount.
    for (int h = Setup; h < HoursCount; ++h)
        t << DecimalText::FloatToStr(row.hours[size_t(h)]);
    // The no-work cell stays empty when no estimate was made.
    t << DateText::DateToStr(row.earliest) << (row.noWork ? DecimalText::FloatToStr(*row.noWork) : QString());
    return t;
}

MonthHoursTable HoursByMonth(const std::vector<ProductionEntry>& entries, UtilizMode mode, const QDate& from,
                             const QDate& to)
{
    MonthHoursTable table;
    const std::vector<QDate> months = MonthsOfRange(from, to);
    for (const QDate& m : months)
        table.titles.push_back(MonthTitle(m));
    // The same month index as year × 12 + month − 1; with no months the count is 0 and every entry
    // is skipped after getting its row.
    const int first = months.empty() ? 0 : months.front().year() * 12 + months.front().month() - 1;
    const int count = int(months.size());
    RowsByKey rowOf(mode);
    for (const ProductionEntry& e : entries) {
        // The row is made before the month check, which is why a key with entries only outside the
        // months still has a row.
        const size_t r = rowOf.rowOf(e, [&](const QString& key) {
            table.rows.push_back({key, std::vector<std::optional<double>>(size_t(count))});
            return table.rows.size() - 1;
        });
        const int column = e.date.year() * 12 + e.date.month() - 1 - first;
        if (column < 0 || column >= count)
            continue;
        std::optional<double>& cell = table.rows[r].months[size_t(column)];
        // A cell becomes set on the first entry of its month, so hours of 0 show "0.00" rather
        // than a blank.
        cell = cell.value_or(0) + e.productionAndSetup();
    }
    return table;
}

QString MonthHoursText(const std::optional<double>& hours)
{
    return hours ? DecimalText::FormatFixed(*hours, 2) : QStringLiteral(" ");
}

} // namespace Production
