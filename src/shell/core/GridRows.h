#pragma once

// The data rows of a grid read on demand from a screen's records: the grid asks for a cell's text
// when it draws, copies or prints it, so a list of millions of rows holds no text per cell.

#include <QString>
#include <vector>

class GridRows {
public:
    virtual ~GridRows() = default;
    // Data rows (the title row is the grid's own).
    virtual int count() const = 0;
    // The text of cell col of data row row (0 .. count - 1); an empty text past the columns.
    virtual QString cell(int col, int row) const = 0;
    // The texts of column col for the given rows as numbers into `distinct` (equal numbers for
    // equal texts), so that sorting reads each distinct text once; false when the column has no
    // such numbering (the grid then reads every cell).
    virtual bool textIds(int col, const std::vector<int>& rows, std::vector<int>& ids,
                         std::vector<QString>& distinct) const
    {
        Q_UNUSED(col);
        Q_UNUSED(rows);
        Q_UNUSED(ids);
        Q_UNUSED(distinct);
        return false;
    }
};

