/*
 * Provides small helpers that the analysis screens share. One is a day-stepping scroll bar that
 * springs back to its middle after each step. Another is a stable reorder that moves chosen rows,
 * here those holding the undefined text, to the end of a grid after every sort. The last sorts a
 * grid's data rows while its final totals row stays last.
 */
#include "production/AnalysisScreens.h"

#include "production/core/ProductionEntries.h"
#include "shell/GridRoutines.h"
#include "shell/ScreenControls.h"
#include "shell/StringGrid.h"
#include "store/DateText.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <vector>

QScrollBar* NewDayBar(QWidget* parent, const char* name)
{
    // Range -1..1 with value 0: any click moves the bar by one either way, so the handler can read
    // the direction from the sign.
    QScrollBar* bar = NewUpDownBar(parent, name, -1);
    bar->setRange(-1, 1);
    bar->setValue(0);
    return bar;
}

std::optional<QDate> SteppedDate(QScrollBar* bar, const QLineEdit* box, int position)
{
    if (position == 0)
        return std::nullopt;
    {
        // Blocked, the reset to 0 sends no second valueChanged back into the caller's handler.
        const QSignalBlocker block(bar);
        bar->setValue(0);
    }
    // The date := the date - the position: up (-1) is a day later.
    if (const auto date = DateText::parse(box->text()))
        return date->addDays(-position);
    return std::nullopt;
}

void MoveRowsLast(StringGrid* grid, const std::function<bool(int row)>& last)
{
    std::vector<int> order, after;
    // Row 0 is the title and never moves; each group keeps its own order, so the move is stable.
    for (int r = 1; r < grid->RowCount(); ++r)
        (last(r) ? after : order).push_back(r);
    if (after.empty())
        return;
    order.insert(order.end(), after.begin(), after.end());
    grid->ReorderRows(order);
}

void MoveUndefinedRowsLast(StringGrid* grid)
{
    const QString undefined = Production::UndefinedText();
    MoveRowsLast(grid, [grid, &undefined](int r) {
        for (const QString& cell : grid->rows()[size_t(r)])
            if (cell == undefined)
                return true;
        return false;
    });
}

void KeepUndefinedRowsLast(StringGrid* grid)
{
    QObject::connect(grid, &StringGrid::sorted, grid, [grid] { MoveUndefinedRowsLast(grid); });
}

void SortAboveTotals(StringGrid* grid, int column)
{
    // Example: title, one data row and totals make 3 rows, which leave nothing to sort.
    if (grid->RowCount() < 4) // a title, at most one data row and the totals
        return;
    GridUpdate update(grid);
    auto& rows = grid->rows();
    // The totals row is taken out before the sort, so it cannot land among the data, and is put
    // back as the last row afterwards.
    std::vector<QString> totals = std::move(rows.back());
    rows.pop_back();
    SortGridByColumn(grid, column);
    rows.push_back(std::move(totals));
}

void KeepTotalsRowLast(StringGrid* grid)
{
    // The grid's own title-click sort is off, so a click sorts only through SortAboveTotals.
    grid->setSortOnTitleClick(false);
    QObject::connect(grid, &StringGrid::titleClicked, grid, [grid](int col) {
        SortAboveTotals(grid, grid->SortColumnFor(col));
    });
}
