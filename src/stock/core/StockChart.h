#pragma once

// The stock of one item over time, from its movements: the running sum of the quantities of its
// movements in the order of their movement dates (movements of one date in file order), as a step
// line, with each entry and exit marked. Movements of production hours ("HP") hold hours, not
// stock, and take no part.

#include "stock/core/MovementList.h"
#include "store/Records.h"

#include <QDate>
#include <QString>
#include <vector>

namespace StockChart {

// One movement of the item and the stock after it.
struct Step {
    QDate date;         // movement date
    double change = 0;  // the movement's quantity: above 0 an entry, below 0 an exit
    double stock = 0;   // the running sum after it
    QString type;       // movement type code
    qint64 record = 0;  // record number + 1
};

// A point of the step line.
struct LinePoint {
    QDate date;
    double stock = 0;
};

struct Series {
    std::vector<Step> steps;
    // From 0 before the first movement: at each step's date the stock before it and after it, and
    // the last stock carried on to `until` when that is later than the last movement.
    std::vector<LinePoint> line;
    double finalStock = 0;
    // Movements of the item whose date or quantity does not read: left out.
    std::vector<MovementList::Damaged> damaged;
};

// The series of the item (compared exactly with the movements' item text).
Series StockOfItem(const std::vector<MovimRecord>& records, const QString& item, const QDate& until);
// The same from the movement file at `path`, read a chunk at a time: a file of millions of
// movements is never held whole (a missing file gives no steps; a damaged tail is left out).
Series StockOfItemInFile(const QString& path, const QString& item, const QDate& until);

// Whether a movement type changes the stock (every type but "HP").
bool ChangesStock(const QString& type);

} // namespace StockChart
