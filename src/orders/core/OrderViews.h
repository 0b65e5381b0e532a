#pragma once

// The orders view: every order of one of the two order files, archived ones included, filtered by
// item or by state, with the total of the active orders listed; and "Reactivar Encomenda", which
// makes an archived order active again and puts its open quantity back into the stock bookkeeping.
//
// Plain functions: records and settings in, rows, totals and new file contents out; errors come back
// as values. Only the file-level functions at the end read or write a company folder.

#include "stock/core/MaterialReservation.h"
#include "store/RecordImage.h"
#include "store/Records.h"
#include "store/RegionalSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

class CompanySession;
#include <vector>

namespace OrderViews {

// Which orders the view shows (the view's OrderViewMode).
enum class Kind { ProductOrders, MaterialOrders };
// "Produto" or "MatPrima".
QString OrderViewMode(Kind kind);
// "EncomProduto.DAT" or "EncomMateria.DAT".
QString OrderFileName(Kind kind);

// The columns of the view's list.
enum Column {
    ColItem,       // product + " " + type, or material + " " + material reference
    ColParty,      // client or supplier
    ColQuantity,
    ColDate,       // order date
    ColState,      // state as text
    ColSecondDate,
    ColRecord,     // record number + 1
    ColReference,  // order or purchase reference
    ColDateKey,    // order date sort key
    ColDone,       // delivered or received
    ColumnCount
};

// One order of the file: its texts kept as numbers into the list's distinct texts of their column
// (a file of hundreds of thousands of orders holds a few thousand items, parties and dates).
struct Order {
    qint32 text[ColumnCount] = {}; // per column, a number into OrderList::texts (unused for ColState, ColRecord)
    qint32 entry = 0;              // its filter entry, a number into OrderList::entries
    std::uint8_t state = 0;
    std::optional<double> quantity; // none for a text that is no number (read in the settings in force)
};

struct OrderList {
    Kind kind = Kind::ProductOrders;
    std::vector<Order> orders;               // in file order; order i is record i
    QStringList entries;                     // the filter entries of the orders (item, a tab, second part:
                                             // type or material reference), each once (exactly), in order of
                                             // first appearance
    std::vector<QString> texts[ColumnCount]; // the distinct texts of each column

    // The text of column col of order i: the state and the record number (i + 1) made from the order.
    QString cell(size_t i, int col) const;
    std::vector<QString> cells(size_t i) const;
    // The texts of column col of the given orders as numbers into distinct (see GridRows::textIds);
    // false for the record number, whose texts are all different.
    bool textIds(int col, const std::vector<int>& orders, std::vector<int>& ids, std::vector<QString>& distinct) const;
};

OrderList BuildOrderList(const std::vector<EncomProdutoRecord>& orders);
OrderList BuildOrderList(const std::vector<EncomMateriaRecord>& orders);

// --- Filter and total --------------------------------------------------------------------------

// The four fixed entries of the filter (each ends with a tab): "( show all )", "(archived only)",
// "(active only)", "(on hold only)", from the language file. They stand first in the filter list,
// in this order, and are told by their place there: an item that reads like one of them is an item.
QStringList FixedEntries();

// What the filter list chooses: one of its fixed entries, or an item entry.
struct OrderFilter {
    enum Kind { All, ArchivedOnly, ActiveOnly, OnHoldOnly, Item };
    Kind kind = All;
    QString item; // the item entry, for Item
    // The filter of the entry at `index` of the list (the fixed entries first), whose text is `text`.
    static OrderFilter OfEntry(int index, const QString& text);
};

// A quantity of an active order listed that is not a number: named, and left out of the total.
struct BadQuantity {
    qint64 record = 0; // from 1
    QString text;
};

struct Selection {
    std::vector<qsizetype> orders; // the orders listed, in file order
    double total = 0;              // the quantities of the active ones among them
    int decimals = 0;              // the most decimals one of those quantities has
    std::vector<BadQuantity> bad;  // active orders listed whose quantity is no number
};

// The orders under the filter: "( show all )" lists every order; "(archived only)", "(active
// only)" and "(on hold only)" the orders of state 1, 0 and 2; an item entry every order of that
// item whatever its state.
Selection SelectOrders(const OrderList& list, const OrderFilter& filter);
// The total of the active orders among those listed (numbers read in the settings in force).
void SumActive(const OrderList& list, Selection& selection);

// The total as the view shows it: a number without thousands separators, with the local decimal
// separator and no more decimals than the quantities summed have ("14500", "14.5").
QString TotalText(double total, int decimals = 0);
// The message naming the quantities left out of the total; empty when there is none.
QString BadQuantitiesMessage(Kind kind, const std::vector<BadQuantity>& bad);

// --- Re-activation -----------------------------------------------------------------------------

using Stock::RecordError;

// What re-activating an order changes, computed before anything is written.
struct ReactivationPlan {
    std::optional<RecordError> error; // set: nothing may be written
    double open = 0;                  // quantity - delivered (received)
    bool updatesStock = false;        // open >= 0: the stock files below are to be written
    // The stock files to write, each as its name and whole contents: StockProduto.DAT (product
    // orders; then StockMateria.DAT when the reservation adds anything or the file was missing) or
    // StockMateria.DAT (purchase orders).
    std::vector<std::pair<QString, QByteArray>> stockFiles;
    bool stockRecordAppended = false; // the item had no stock record
    std::vector<Stock::MaterialAmount> reserved; // product orders: what the reservation added

    bool ok() const { return !error; }
};

// The files a plan reads, as they are.
struct StockFiles {
    RecordImage<StockProdutoRecord> productStock;
    RecordImage<StockMateriaRecord> materialStock;
    bool materialStockExists = true;
    std::vector<ProdutoRecord> products;
    std::vector<EncomMateriaRecord> purchases; // product orders: a material the reservation appends
                                               // is on order with its active purchase orders
};

// A product order (record number `record`, from 1): in StockProduto.DAT the first record of its
// product and type gets ordered := ordered + open and available := stock - ordered (date kept); a
// product without one gets a record appended: product, type, stock "0", available -open, ordered
// open, today. Then the materials of the product are reserved for the open quantity; a material
// that gets its record from the reservation is on order with the open quantities of its active
// purchase orders. Numbers are written as their shortest text in their field.
ReactivationPlan PlanReactivation(const EncomProdutoRecord& order, qint64 record, const StockFiles& files,
                                  const QString& today, const RegionalSettings& regional = RegionalSettings::current());
// A purchase order: in StockMateria.DAT the first record of its material gets on order := on
// order + open; a material without one gets a record appended: material, stock "0", reserved "0",
// on order open, today.
ReactivationPlan PlanReactivation(const EncomMateriaRecord& order, qint64 record, const StockFiles& files,
                                  const QString& today, const RegionalSettings& regional = RegionalSettings::current());

// What the re-activation did.
struct ReactivationOutcome {
    std::optional<RecordError> error; // the plan could not be made: nothing was written
    QString orderFailure;             // the re-activation was not written: the reason, and what became of it
    ReactivationPlan plan;

    bool orderWritten() const { return !error && orderFailure.isEmpty(); }
    // The message for the user when something failed; empty when all went through.
    QString Message() const;
};

// At file level, on a company: reads the order file and the stock files, makes the plan, and writes
// the order record in place with state 0 (each rewritten field keeps its bytes) and the stock files
// whole, in one write through the session: all of it or nothing.
ReactivationOutcome ReactivateOrder(CompanySession& session, Kind kind, qint64 recordIndex, const QString& today,
                                    const RegionalSettings& regional = RegionalSettings::current());

} // namespace OrderViews
