/*
 * Plans production by working days. Settings gathers hours per day, days per week, today and the
 * regional settings. The working-day helpers treat the first daysPerWeek days from Monday as
 * working days. ComputePlanChart turns each short work row into a plan row, with days from the
 * product's rate or a rate problem, and sizes the chart's day columns from the longest bar.
 * ScheduleByEquipment chains each equipment's chart rows one after another from the first working
 * day. AppendPlanList writes these schedules as text rows after what the list already holds.
 */
#include "production/core/ProductionPlan.h"

#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "production/core/ProductionEntries.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <algorithm>
#include <cmath>

namespace ProductionPlan {

using OrderCalculation::RateProblem;

Settings Settings::FromProgram()
{
    Settings s;
    // Takes the program's current hours per day, days per week, date and regional settings, so a
    // caller can compute with them or pass others.
    s.hoursPerDay = ::HoursPerDay;
    s.daysPerWeek = ::DaysPerWeek;
    s.today = Clock::today();
    s.regional = RegionalSettings::current();
    return s;
}

// --- Working days ------------------------------------------------------------------------------

bool IsWorkingDay(const QDate& date, int daysPerWeek) { return date.dayOfWeek() <= daysPerWeek; }

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so with 5 days per week Saturday and Sunday
// are skipped. With 0 or fewer days per week no day works; the early return keeps the loop below
// from running forever.
QDate FirstWorkingDay(const QDate& from, int daysPerWeek)
{
    if (daysPerWeek <= 0 || !from.isValid())
        return QDate();
    QDate d = from;
    while (!IsWorkingDay(d, daysPerWeek))
        d = d.addDays(1);
    return d;
}

QDate AddWorkingDays(const QDate& start, qint64 days, int daysPerWeek)
{
    // With 0 or fewer days per week FirstWorkingDay gives an invalid date, which is returned
    // before perWeek could divide by zero.
    QDate d = FirstWorkingDay(start, std::min(daysPerWeek, 7));
    if (!d.isValid() || days <= 0)
        return d;
    const int perWeek = std::min(daysPerWeek, 7);
    // From a working day, a whole week of working days later is the same day of the next week.
    d = d.addDays(7 * (days / perWeek));
    for (qint64 left = days % perWeek; left > 0; --left)
        d = FirstWorkingDay(d.addDays(1), perWeek);
    return d;
}

std::vector<int> WorkingDayNumbers(const QDate& from, int count, int daysPerWeek)
{
    // Each calendar day gets its working-day index, or -1 when it is not a working day. From a
    // Friday with 5 days per week, 4 days give 0, -1, -1, 1.
    std::vector<int> numbers(size_t(std::max(count, 0)), -1);
    int next = 0;
    QDate d = from;
    for (int& n : numbers) {
        if (IsWorkingDay(d, daysPerWeek))
            n = next++;
        d = d.addDays(1);
    }
    return numbers;
}

// --- Chart -------------------------------------------------------------------------------------

int WeekNumber(const QDate& date) { return int(QDate(date.year(), 1, 1).daysTo(date) / 7) + 1; }

QStringList DayTitles(const QDate& from, int count)
{
    QStringList titles;
    titles.reserve(count);
    QDate d = from;
    // The week shown starts from WeekNumber of the first day and rises on each Saturday after it;
    // each title reads "dd-MM wN".
    int week = WeekNumber(from);
    for (int i = 0; i < count; ++i) {
        titles << d.toString(QStringLiteral("dd-MM")) + QStringLiteral(" w") + QString::number(week);
        d = d.addDays(1);
        if (d.dayOfWeek() == Qt::Saturday)
            ++week;
    }
    return titles;
}

QString PlanRow::DaysText() const { return days ? QString::number(*days) : QString(); }

PlanChart ComputePlanChart(const std::vector<OrderCalculation::WorkRow>& rows, const std::vector<ProdutoRecord>& products,
                           const Settings& settings)
{
    const ScopedRegionalSettings regional(settings.regional);
    const OrderCalculation::ProductIndex index(products);
    PlanChart chart;
    qint64 longest = -1; // calendar days of the longest bar
    const QDate lastDate(9999, 12, 31);
    for (const OrderCalculation::WorkRow& w : rows) {
        // Only rows whose stock falls short of the open quantity are planned.
        if (!w.IsShort())
            continue;
        PlanRow row;
        row.product = w.product;
        row.type = w.type;
        // The quantity to make is what is open less what is in stock.
        row.quantityValue = w.openValue - w.stockValue;
        row.quantity = DecimalText::FloatToStr(row.quantityValue);

        auto problem = [&](RateProblem::Reason reason) {
            RateProblem p;
            p.product = w.product;
            p.type = w.type;
            p.reason = reason;
            chart.problems.push_back(p);
        };
        const OrderCalculation::ProductRate rate =
            OrderCalculation::RateOf(index, w.productBytes, w.typeBytes, settings.hoursPerDay);
        if (auto p = OrderCalculation::RateProblemOf(rate, settings.hoursPerDay, w.product, w.type))
            chart.problems.push_back(*p);
        else if (settings.daysPerWeek <= 0)
            problem(RateProblem::NoDays);
        else {
            // Working days are the quantity divided by the units per day. For example, 1200 units
            // at 100 per day give 12 days.
            row.exactDays = row.quantityValue / double(rate.perDay);
            const double rounded = Production::RoundHalfEven(row.exactDays);
            // Beyond the last day a date can name, no day count.
            const double calendar = rounded * 7.0 / std::min(settings.daysPerWeek, 7);
            if (calendar > double(settings.today.daysTo(lastDate)) - 7) {
                problem(RateProblem::TooFar);
            } else {
                row.days = qint64(rounded);
                // The bar runs from today to its last working day, calendar days between included.
                if (*row.days > 0) {
                    // From a Monday, 6 working days at 5 per week end on the next Monday, 7 days
                    // later, so the bar covers 8 calendar days.
                    const QDate last = AddWorkingDays(settings.today, *row.days - 1, settings.daysPerWeek);
                    longest = std::max(longest, settings.today.daysTo(last) + 1);
                }
            }
        }
        chart.rows.push_back(std::move(row));
    }
    // When no row has a bar, longest stays -1 and the chart still gets 2 day columns; it never
    // gets more than MaxDayColumns.
    chart.dayColumns = int(std::clamp<qint64>(longest, 2, MaxDayColumns));
    return chart;
}

QString ProblemsText(const std::vector<RateProblem>& problems)
{
    return OrderCalculation::RateProblemsText(
        problems, LangText(QStringLiteral("msg_NoPlanDays"), QStringLiteral("No production days can be estimated for:")));
}

// --- Schedule ----------------------------------------------------------------------------------

std::vector<EquipmentPlan> ScheduleByEquipment(const QStringList& equipment, const std::vector<ChartRow>& chart,
                                               const QDate& today, int daysPerWeek)
{
    std::vector<EquipmentPlan> plan;
    plan.reserve(size_t(equipment.size()));
    const QDate first = FirstWorkingDay(today, daysPerWeek);
    for (const QString& name : equipment) {
        EquipmentPlan e;
        e.equipment = name;
        QDate next = first;
        for (const ChartRow& c : chart) {
            if (c.equipment != name)
                continue;
            ScheduledRow s;
            s.product = c.product;
            s.quantity = c.quantity;
            s.days = c.days;
            // Rows of the same equipment follow in chart order. A row whose days text does not
            // parse, or any row when no first working day exists, gets no dates and does not move
            // the next start.
            const auto days = DecimalText::parseInt(c.days);
            if (days && next.isValid()) {
                s.start = next;
                // Negative days count as 0. The end is the start of the row after: from a Monday,
                // 3 days at 5 per week end on Thursday, where the next row starts.
                s.end = AddWorkingDays(next, std::max(*days, 0), daysPerWeek);
                next = s.end;
            }
            e.rows.push_back(std::move(s));
        }
        plan.push_back(std::move(e));
    }
    return plan;
}

void AppendPlanList(std::vector<std::vector<QString>>& rows, const std::vector<EquipmentPlan>& plan,
                    const RegionalSettings& regional)
{
    const ScopedRegionalSettings scoped(regional);
    if (rows.empty())
        rows.emplace_back(size_t(PlanListColumns)); // the title row
    auto isEmpty = [](const std::vector<QString>& row) {
        return std::all_of(row.begin(), row.end(), [](const QString& t) { return t.isEmpty(); });
    };
    // Drop the empty rows at the end; what the list held keeps one empty row before the new rows.
    while (rows.size() > 1 && isEmpty(rows.back()))
        rows.pop_back();
    // Rows already in the list besides the title are separated from the new rows by one empty row.
    if (rows.size() > 1)
        rows.emplace_back(size_t(PlanListColumns));
    auto date = [](const QDate& d) { return d.isValid() ? DateText::DateToStr(d) : QString(); };
    for (size_t i = 0; i < plan.size(); ++i) {
        if (i > 0)
            rows.emplace_back(size_t(PlanListColumns)); // one empty row between equipments
        // Each equipment opens with a row holding only its name in the first cell.
        std::vector<QString> header(static_cast<size_t>(PlanListColumns));
        header[0] = plan[i].equipment;
        rows.push_back(std::move(header));
        for (const ScheduledRow& s : plan[i].rows)
            rows.push_back({QString(), s.product, s.quantity, s.days, date(s.start), date(s.end)});
    }
    // The list always holds at least the title row and one more row.
    if (rows.size() < 2)
        rows.emplace_back(size_t(PlanListColumns));
}

} // namespace ProductionPlan
