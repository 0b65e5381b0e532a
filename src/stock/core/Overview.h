#pragma once

// The overview of the factory on one page, from the data files as they are stored (nothing is
// computed anew and nothing is written):
//   - late client orders: active orders of clients (production orders are not theirs) whose date
//     has passed and that still have an open quantity (quantity - delivered), the longest late first;
//   - raw materials that run out within the next working days: the daily quantity of a material is
//     counted as the stock calculation counts it (the plain composition lines, with a daily quantity
//     above 0, of the products whose stored available quantity is below 0, each product once per
//     material), the stock after consumption likewise (with StockAuto the working days since the
//     stock record's date consumed), and the run-out date is the stock calculation's;
//   - products in shortfall (stored available below 0), the shortest first;
//   - this week and last week (Monday to Sunday) per equipment: hours booked (all six kinds), units
//     made (entries of hours only make none) and the share of production hours in the hours booked;
//     every equipment of Equipamentos.DAT is listed, so that a machine with nothing booked shows;
//   - the newest movement of raw materials and of products and the newest production entry, so that
//     a forgotten booking shows.
// A record whose number or date does not read is left out and named among the problems.

#include "orders/core/OrderCalculation.h"
#include "stock/core/GlobalView.h"
#include "store/RecordBytes.h"
#include "store/Records.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstring>
#include <vector>

namespace Overview {

// The records of a large file as the file holds them (see store/RecordBytes).
template <class R>
using RecordBytes = ::RecordBytes<R>;

struct Settings {
    OrderCalculation::Settings company; // daysPerWeek, stockAuto, now, regional
    QString productionClient;           // the client text of production orders
    double runOutWorkingDays = 10;      // how far ahead a material counts as running out
};

// The records the overview reads.
struct Files {
    RecordBytes<EncomProdutoRecord> orders;
    std::vector<StockProdutoRecord> stockProducts;
    std::vector<StockMateriaRecord> stockMaterials;
    std::vector<ProdutoRecord> composition;
    RecordBytes<HorasProducaoRecord> entries;
    std::vector<EquipamentoRecord> equipment;
    RecordBytes<MovimRecord> materialMovements;
    RecordBytes<MovimRecord> productMovements;
};

// Late client orders: client, product ("name type"), order date, open quantity, days late; hidden:
// the order's record number + 1 and the date's sort key.
enum LateColumn { LateClient, LateProduct, LateDate, LateOpen, LateDays, LateRecord, LateSortKey, LateColumns };
// Raw materials running out: material, stock (after consumption), reserved, on order (as stored),
// daily quantity, run-out date, working days of stock left; hidden: the run-out date's sort key.
enum RunOutColumn { RunMaterial, RunStock, RunReserved, RunOnOrder, RunPerDay, RunDate, RunDaysLeft, RunSortKey, RunColumns };
// Products in shortfall: the columns of the global view's product list (product, type, stock,
// ordered, available, running number).
// Equipment: name, then hours, units and production share of this week and of last week.
enum WeekColumn { WeekEquipment, WeekHours, WeekUnits, WeekShare, LastHours, LastUnits, LastShare, WeekColumns };
// The newest bookings: what (filled by the screen from the kind), date, days since, item; hidden:
// the record number + 1 and the kind.
enum NewestColumn { NewWhat, NewDate, NewDays, NewItem, NewRecord, NewKind, NewestColumns };
enum NewestKind { MaterialMovements, ProductMovements, ProductionEntries, NewestKinds };

struct Result {
    std::vector<QStringList> late;
    std::vector<QStringList> runOut;
    std::vector<QStringList> shortfall;
    std::vector<QStringList> weeks;
    std::vector<QStringList> newest; // one row per kind, in NewestKind order
    QDate thisWeek;                  // its Monday
    QDate lastWeek;
    std::vector<GlobalView::Problem> problems;
};

Result Compute(const Files& files, const Settings& settings);
// The overview of the company in the folder (ending in "/"), a missing file read as none: its
// growing files (orders, production entries, movements) are read a chunk at a time, never held
// whole. Throws StoreError.
Result Compute(const QString& folder, const Settings& settings);

// The Monday of the week of the date.
QDate MondayOf(const QDate& date);

} // namespace Overview
