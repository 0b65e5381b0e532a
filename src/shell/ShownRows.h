#pragma once

#include "shell/StringGrid.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

// The rows of a calculation as a grid shows them: the screen keeps the calculation's own typed
// rows and works on them, the grid only shows their texts. When the user sorts the grid, the rows
// follow, so row r of the grid is always at(r); when the grid is emptied (ClearData), so are they.
template <class Row>
class ShownRows {
public:
    ShownRows() = default;
    ~ShownRows()
    {
        QObject::disconnect(m_reordered);
        QObject::disconnect(m_cleared);
    }
    ShownRows(const ShownRows&) = delete;
    ShownRows& operator=(const ShownRows&) = delete;

    // Follows the grid's sorting from now on (a grid attached before is let go).
    void Attach(StringGrid* grid)
    {
        if (grid == m_grid)
            return;
        QObject::disconnect(m_reordered);
        QObject::disconnect(m_cleared);
        m_grid = grid;
        m_reordered = QObject::connect(grid, &StringGrid::rowsReordered, grid,
                                       [this](const std::vector<int>& from) { Reorder(from); });
        m_cleared = QObject::connect(grid, &StringGrid::dataCleared, grid, [this] { m_rows.clear(); });
    }
    // The rows the grid shows from now on; the caller puts their texts into the grid.
    void Set(std::vector<Row> rows) { m_rows = std::move(rows); }

    const std::vector<Row>& rows() const { return m_rows; }
    bool empty() const { return m_rows.empty(); }
    // The row shown in data row gridRow (1 on), or null where none is.
    const Row* at(int gridRow) const { return Has(gridRow) ? &m_rows[size_t(gridRow - 1)] : nullptr; }
    Row* at(int gridRow) { return Has(gridRow) ? &m_rows[size_t(gridRow - 1)] : nullptr; }

private:
    bool Has(int gridRow) const { return gridRow >= 1 && size_t(gridRow) <= m_rows.size(); }
    void Reorder(const std::vector<int>& from)
    {
        if (from.size() != m_rows.size())
            return; // the grid shows more or fewer rows than these: nothing of them to follow
        std::vector<Row> sorted;
        sorted.reserve(m_rows.size());
        for (int old : from)
            sorted.push_back(std::move(m_rows[size_t(old - 1)]));
        m_rows = std::move(sorted);
    }

    std::vector<Row> m_rows;
    QPointer<StringGrid> m_grid;
    QMetaObject::Connection m_reordered;
    QMetaObject::Connection m_cleared;
};
