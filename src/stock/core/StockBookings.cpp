/*
 * Plans and writes stock bookings. Each Plan function first checks for refusals against the
 * records as read: nothing to book, a missing, closed or mismatched order, or an exit larger than
 * the stored stock. It then changes a copy of the item's stock record one step at a time, and each
 * step pushes the record's current state, any order write and the movements into the plan. A
 * failed conversion goes through Fails, which empties the writes so a failed plan holds nothing to
 * write. The screen checks ok() and beyondOrder before calling WriteBooking, which gives appended
 * records their indices and hands everything to the session as one plan.
 */
#include "stock/core/StockBookings.h"

#include "i18n/core/Language.h"
#include "stock/core/MaterialReservation.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/DecimalText.h"
#include "store/RecordFile.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <algorithm>

namespace StockBookings {

namespace {

CalcError Error(CalcError::Kind kind, const QString& file, qint64 record, const char* field, const QString& text)
{
    return CalcError::Make(kind, file, record, field, text);
}

// Parses the field's text; it is empty when the text does not read as a number.
template <int N>
std::optional<double> NumberOf(const FixedString<N>& field)
{
    return DecimalText::parse(field.text());
}

// A number field read for a booking, or the error naming it.
template <int N>
std::optional<CalcError> Read(const FixedString<N>& field, const QString& file, qint64 record, const char* name,
                              double& value)
{
    // On a failure `value` is left as the caller set it, and the error quotes the field's text.
    const auto v = NumberOf(field);
    if (!v)
        return Error(CalcError::BadNumber, file, record, name, field.text());
    value = *v;
    return std::nullopt;
}

// A number to be written into a field of the record, or the error naming it.
std::optional<CalcError> Text(double value, const QString& file, qint64 record, const char* name, QString& text)
{
    // When no text fits the width, the error quotes the full-length conversion of the value, and
    // `text` is left untouched.
    const auto t = QuantityText(value);
    if (!t)
        return Error(CalcError::TooLarge, file, record, name, DecimalText::FloatToStr(value));
    text = *t;
    return std::nullopt;
}

// Only the target is filled in here; the caller sets the record. An index of -1 is replaced with
// an append index by BookingWritePlan.
RecordWrite StockWrite(const QString& file, qint64 index, const QString& item)
{
    RecordWrite w;
    w.what = RecordWrite::StockRecord;
    w.file = file;
    w.index = index;
    w.item = item;
    return w;
}

} // namespace

// --- Primitives -------------------------------------------------------------------------------------

QString ProductText(const QString& product, const QString& type) { return product + QLatin1Char(' ') + type; }

std::optional<QString> QuantityText(double value)
{
    // -0.0 compares equal to 0, so this replaces it with +0.0; a result such as -1 * 0 would
    // otherwise print a sign.
    if (value == 0)
        value = 0; // never "-0"
    return DecimalText::FloatToStrFitting(value, QuantityWidth);
}

qsizetype FindMaterialStock(const std::vector<StockMateriaRecord>& records, const QString& material)
{
    // The name is encoded to the file's bytes once and then compared field by field. The scan is
    // linear and returns the first match, so a later duplicate record is never changed.
    const QByteArray key = Cp1252::encode(material);
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].material.equals(key))
            return qsizetype(i);
    return -1;
}

qsizetype FindProductStock(const std::vector<StockProdutoRecord>& records, const QString& product, const QString& type)
{
    // Product and type must both match. For example, "Bolt M6" with type "A" does not match a
    // record with type "B".
    const QByteArray p = Cp1252::encode(product);
    const QByteArray t = Cp1252::encode(type);
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].product.equals(p) && records[i].type.equals(t))
            return qsizetype(i);
    return -1;
}

std::optional<CalcError> ChangeProductStock(StockProdutoRecord& record, qint64 recordNumber, double stockChange,
                                            double orderedDown, const QString& date)
{
    const QString& file = DataFile::StockProduto;
    // Ordered is read even when it does not change, because available is recomputed from it.
    double stock = 0, ordered = 0;
    if (auto e = Read(record.stock, file, recordNumber, "stock", stock))
        return e;
    if (auto e = Read(record.ordered, file, recordNumber, "ordered", ordered))
        return e;
    const double newStock = stock + stockChange;
    // For example, ordered 8 with orderedDown 5 gives 3, and orderedDown 10 gives 0 rather than
    // -2.
    const double newOrdered = orderedDown > 0 ? std::max(0.0, ordered - orderedDown) : ordered;
    // All texts are made before any field is set, so an error leaves the record untouched. For
    // example, stock 12, change -4 and ordered 3 give stock "8" and available "5".
    QString stockText, orderedText, availableText;
    if (auto e = Text(newStock, file, recordNumber, "stock", stockText))
        return e;
    // The ordered text is only made and set when it changes, so an unchanged field keeps its
    // stored bytes.
    if (orderedDown > 0)
        if (auto e = Text(newOrdered, file, recordNumber, "ordered", orderedText))
            return e;
    if (auto e = Text(newStock - newOrdered, file, recordNumber, "available", availableText))
        return e;
    record.stock.setText(stockText);
    if (orderedDown > 0)
        record.ordered.setText(orderedText);
    record.available.setText(availableText);
    record.date.setText(date);
    return std::nullopt;
}

std::optional<CalcError> ChangeMaterialStock(StockMateriaRecord& record, qint64 recordNumber, double stockChange,
                                             double onOrderDown, const QString& date)
{
    const QString& file = DataFile::StockMateria;
    // On order is only read when it is to be lowered, so an unreadable on-order text does not
    // block a plain entry or exit.
    double stock = 0, onOrder = 0;
    if (auto e = Read(record.stock, file, recordNumber, "stock", stock))
        return e;
    QString stockText, onOrderText;
    if (auto e = Text(stock + stockChange, file, recordNumber, "stock", stockText))
        return e;
    // The reserved field is never read or written here.
    if (onOrderDown > 0) {
        if (auto e = Read(record.onOrder, file, recordNumber, "on order", onOrder))
            return e;
        if (auto e = Text(std::max(0.0, onOrder - onOrderDown), file, recordNumber, "on order", onOrderText))
            return e;
    }
    record.stock.setText(stockText);
    if (onOrderDown > 0)
        record.onOrder.setText(onOrderText);
    record.date.setText(date);
    return std::nullopt;
}

StockProdutoRecord NewProductStock(const StockProdutoRecord* previous, const QString& product, const QString& type,
                                   const QString& date)
{
    // Any field not set below keeps the bytes of `previous`.
    StockProdutoRecord r = previous ? *previous : EmptyRecord<StockProdutoRecord>();
    r.product.setText(product);
    r.type.setText(type);
    r.stock.setText(QStringLiteral("0"));
    r.available.setText(QStringLiteral("0"));
    r.ordered.setText(QStringLiteral("0"));
    r.date.setText(date);
    return r;
}

StockMateriaRecord NewMaterialStock(const StockMateriaRecord* previous, const QString& material, const QString& date)
{
    StockMateriaRecord r = previous ? *previous : EmptyRecord<StockMateriaRecord>();
    r.material.setText(material);
    r.stock.setText(QStringLiteral("0"));
    r.reserved.setText(QStringLiteral("0"));
    r.onOrder.setText(QStringLiteral("0"));
    r.date.setText(date);
    return r;
}

MovimRecord Movement(const QString& item, const QString& quantity, const QString& movementDate, const QString& realDate,
                     const QString& code)
{
    // Starting from an empty record means that fields other than the five texts set below start
    // empty.
    MovimRecord m = EmptyRecord<MovimRecord>();
    m.item.setText(item);
    m.quantity.setText(quantity);
    m.movementDate.setText(movementDate);
    m.realDate.setText(realDate);
    m.type.setText(code);
    return m;
}

RecordWrite MovementWrite(const QString& file, const QString& item, const QString& quantity,
                          const QString& movementDate, const QString& realDate, const QString& code)
{
    RecordWrite w;
    w.what = RecordWrite::MovementRecord;
    w.file = file;
    w.index = -1;
    w.record = Movement(item, quantity, movementDate, realDate, code);
    w.item = item;
    w.code = code;
    w.quantity = quantity;
    return w;
}

WritePlan BookingWritePlan(const QString& folder, std::vector<RecordWrite>& writes, WritePlan::Operation operation,
                           const QString& detail)
{
    WritePlan plan(operation, detail);
    // The writes are taken by reference, so the appended indices are stored back into the caller's
    // vector. WriteBooking returns these indices.
    for (RecordWrite& w : writes) {
        std::visit(
            [&](const auto& record) {
                using R = std::decay_t<decltype(record)>;
                // A replaced record keeps its index. Only index -1 asks the plan for the next free
                // position in its file.
                if (w.index < 0)
                    w.index = AppendIndex<R>(plan, folder, w.file);
                plan.Put(w.file, w.index, record);
            },
            w.record);
    }
    return plan;
}

StockChangeOutcome PlanProductStockChange(const std::vector<StockProdutoRecord>& records, const QString& product,
                                          const QString& type, double stockChange, double orderedDown,
                                          const QString& date)
{
    StockChangeOutcome out;
    // A missing product gets a new record, built from the file's last record, or from an empty
    // record when the file is empty.
    const qsizetype found = FindProductStock(records, product, type);
    StockProdutoRecord r = found >= 0 ? records[size_t(found)]
                                      : NewProductStock(records.empty() ? nullptr : &records.back(), product, type, date);
    // For example, with three records and no match, the new record is named number 4 in any error,
    // while the write keeps index -1 and is appended.
    const qint64 number = found >= 0 ? qint64(found) + 1 : qint64(records.size()) + 1;
    out.error = ChangeProductStock(r, number, stockChange, orderedDown, date);
    // The write is filled in even when an error is set, so the caller must check ok() before using
    // it.
    out.write = StockWrite(DataFile::StockProduto, found, ProductText(product, type));
    out.write.record = r;
    return out;
}

// --- Bookings ---------------------------------------------------------------------------------------

namespace {

// What both kinds of booking share: the stock record is changed step by step in memory, each step
// adding its records to the plan.
template <class R>
struct Planner {
    BookingPlan plan;
    R record;
    qint64 found;  // index of the item's record, -1 when it has none (it is then appended; an exit,
                   // which alone could follow an entry, is refused for an item without a record)
    qint64 number; // its record number (from 1), for the messages
    QString stockFile;

    // `fresh` is used only when no record was found. The record number counts from 1, so found
    // index 2 is named record 3.
    Planner(const std::vector<R>& stock, qint64 index, const R& fresh, const QString& file)
        : record(index >= 0 ? stock[size_t(index)] : fresh), found(index),
          number(index >= 0 ? index + 1 : qint64(stock.size()) + 1), stockFile(file)
    {
    }

    // The stock record as it now is, to be written next.
    void stockWrite(const QString& item)
    {
        // This pushes a snapshot of the record at this step. A booking with both an entry and an
        // exit writes the same index twice, and the second write holds the state after the exit.
        RecordWrite w = StockWrite(stockFile, found, item);
        w.record = record;
        plan.writes.push_back(w);
    }
};

bool Fails(BookingPlan& plan, std::optional<CalcError> error)
{
    // Clearing the writes means that a plan with an error can never be written in part.
    if (!error)
        return false;
    plan.error = error;
    plan.writes.clear();
    return true;
}

// Whether an exit of q takes more than a record of the item holds (every record of it is checked;
// an item without a record holds nothing): then the plan is refused, or holds the error of a stock
// text that does not read.
template <class R, class IsItem>
bool ExceedsStock(BookingPlan& plan, const std::vector<R>& stock, const QString& file, double q, IsItem isItem)
{
    // Every matching record must hold q. For example, records of the item holding 10 and 3 refuse
    // an exit of 5. The result is true both on a refusal and on an unreadable stock text.
    bool any = false;
    for (size_t i = 0; i < stock.size(); ++i) {
        if (!isItem(stock[i]))
            continue;
        any = true;
        double held = 0;
        if (Fails(plan, Read(stock[i].stock, file, qint64(i) + 1, "stock", held)))
            return true;
        if (held < q) {
            plan.refusal = BookingPlan::NotEnoughStock;
            return true;
        }
    }
    // No matching record means no stock, so any exit is refused.
    if (!any)
        plan.refusal = BookingPlan::NotEnoughStock;
    return !any;
}

// What the order booked against still needs: quantity - its received or delivered quantity (`done`),
// never below 0; false (and the plan's error set) when a text does not read.
template <class Order, int N>
bool OrderOpen(BookingPlan& plan, const Order& o, FixedString<N> Order::*done, const char* doneName,
               const QString& orderFile, qint64 index, double& open)
{
    double doneValue = 0, ordered = 0;
    // Delivered or received is read first, and its error wins when both fields fail. Record
    // numbers count from 1.
    if (Fails(plan, Read(o.*done, orderFile, index + 1, doneName, doneValue))
        || Fails(plan, Read(o.quantity, orderFile, index + 1, "quantity", ordered)))
        return false;
    open = Stock::OpenQuantityFrom(ordered, doneValue);
    return true;
}

// What an order that still needs `open` takes of a booking of q: all of it, or what it needs (a
// difference below a billionth of the quantity is the rounding of the numbers, not more).
double TakenByOrder(double q, double open)
{
    // For example, q 10 with open 4 gives 4, and q 10 with open 12 gives 10. q 10 with open
    // 9.99999999995 differs by less than 1e-8, so the whole 10 is taken.
    return q - open <= 1e-9 * std::max(1.0, q) ? q : open;
}

// The order booked against, q further on (q is at most what it still needs): its received or
// delivered quantity + q, archived once that reaches the quantity ordered; false (and the plan's
// error set) when the new quantity does not fit.
template <class Order, int N>
bool PlanOrderWrite(BookingPlan& plan, Order o, FixedString<N> Order::*done, const char* doneName, const QString& orderFile,
                    qint64 index, double q, const QString& item)
{
    // `o` is a copy, so the caller's order is never changed. Only the write carries the new state.
    const qint64 number = index + 1;
    double doneValue = 0, ordered = 0;
    QString doneText;
    // All three conversions run before the field is set, so a failure pushes no order write.
    if (Fails(plan, Read(o.*done, orderFile, number, doneName, doneValue))
        || Fails(plan, Read(o.quantity, orderFile, number, "quantity", ordered))
        || Fails(plan, Text(doneValue + q, orderFile, number, doneName, doneText)))
        return false;
    (o.*done).setText(doneText);
    // For example, ordered 10, received 6 and q 4 reach 10, so the order is archived.
    if (doneValue + q >= ordered)
        o.state = OrderArchived;
    RecordWrite w;
    w.what = RecordWrite::OrderRecord;
    w.file = orderFile;
    w.index = index;
    w.record = o;
    w.item = item;
    // The reference goes in `code`, where BeyondOrderQuestion finds it.
    w.code = o.reference.text();
    plan.writes.push_back(w);
    return true;
}

// The movements of an entry (sign 1) or an exit (sign -1): the part an order takes under the
// order's code, the rest under the plain code; false (and the plan's error set) when a quantity
// does not fit.
bool PlanMovements(BookingPlan& plan, const QString& file, const QString& item, const Booking& b, double sign,
                   double taken, const QString& orderCode, double rest, const QString& plainCode)
{
    // The order's part is written first. For example, a product exit of 10 with 4 taken writes
    // "SE" -4, then "SS" -6.
    const std::pair<double, const QString*> parts[] = {{taken, &orderCode}, {rest, &plainCode}};
    for (const auto& [q, code] : parts) {
        // A part of 0 writes no movement, and the negated test also skips a NaN.
        if (!(q > 0))
            continue;
        QString quantity;
        // Record 0 names the movement in an error, because it has no number until it is appended.
        if (Fails(plan, Text(sign * q, file, 0, "quantity", quantity)))
            return false;
        plan.writes.push_back(MovementWrite(file, item, quantity, b.date, b.today, *code));
    }
    return true;
}

} // namespace

BookingPlan PlanMaterialBooking(const Booking& b, const std::vector<StockMateriaRecord>& stock,
                                const EncomMateriaRecord* order)
{
    const QString& file = DataFile::StockMateria;
    const QString& orderFile = DataFile::EncomMateria;
    const QString& movements = DataFile::MovimMateria;
    BookingPlan refused;
    if (!b.correction && b.entry <= 0 && b.exit <= 0) {
        refused.refusal = BookingPlan::NothingToBook;
        return refused;
    }

    const QByteArray key = Cp1252::encode(b.item);
    // The purchase order takes the entry.
    const bool againstOrder = b.order >= 0 && b.entry > 0 && !b.correction;
    if (againstOrder) {
        // The refusals are checked before any text of the order is read, so a mismatched order
        // never causes a number error.
        if (!order || order->state != OrderActive) {
            refused.refusal = BookingPlan::OrderNotOpen;
            return refused;
        }
        if (!order->material.equals(key)) {
            refused.refusal = BookingPlan::OrderMismatch;
            return refused;
        }
    }
    double open = 0;
    if (againstOrder && !OrderOpen(refused, *order, &EncomMateriaRecord::received, "received", orderFile, b.order, open))
        return refused;

    // The exit is checked against the stock as stored, not after this booking's own entry. For
    // example, stock 2 with entry 5 and exit 6 is refused.
    if (b.exit > 0 && ExceedsStock(refused, stock, file, b.exit, [&](const StockMateriaRecord& r) {
            return r.material.equals(key);
        }))
        return refused;

    const qsizetype index = FindMaterialStock(stock, b.item);
    // The fresh record is built even when a record was found; the constructor then discards it.
    Planner<StockMateriaRecord> p(stock, index,
                                  NewMaterialStock(stock.empty() ? nullptr : &stock.back(), b.item, b.date), file);
    BookingPlan& plan = p.plan;
    QString quantity;

    if (b.correction) {
        // For example, entry 3 and exit 5 give one change of -2 with a single "AS" movement. On
        // order and any order are untouched.
        const double change = b.entry - b.exit;
        if (Fails(plan, ChangeMaterialStock(p.record, p.number, change, 0, b.date))
            || Fails(plan, Text(change, movements, 0, "quantity", quantity)))
            return plan;
        p.stockWrite(b.item);
        plan.writes.push_back(MovementWrite(movements, b.item, quantity, b.date, b.today, CorrectionCode));
        return plan;
    }

    if (b.entry > 0) {
        // The purchase order takes what it still needs of the entry; the rest is stock only.
        const double taken = againstOrder ? TakenByOrder(b.entry, open) : 0;
        if (againstOrder) {
            plan.orderOpen = open;
            plan.beyondOrder = b.entry - taken;
        }
        if (Fails(plan, ChangeMaterialStock(p.record, p.number, b.entry, taken, b.date)))
            return plan;
        p.stockWrite(b.item);
        // The order is written after the stock record and before the movements.
        if (againstOrder && !PlanOrderWrite(plan, *order, &EncomMateriaRecord::received, "received", orderFile, b.order,
                                            taken, b.item))
            return plan;
        if (!PlanMovements(plan, movements, b.item, b, 1, taken, OrderEntryCode, b.entry - taken, EntryCode))
            return plan;
    }
    // The exit of a raw material is never taken by an order, so taken is 0 and only the plain exit
    // code is written.
    if (b.exit > 0) {
        if (Fails(plan, ChangeMaterialStock(p.record, p.number, -b.exit, 0, b.date)))
            return plan;
        p.stockWrite(b.item);
        if (!PlanMovements(plan, movements, b.item, b, -1, 0, OrderExitCode, b.exit, ExitCode))
            return plan;
    }
    return plan;
}

BookingPlan PlanProductBooking(const Booking& b, const std::vector<StockProdutoRecord>& stock,
                               const EncomProdutoRecord* order)
{
    const QString& file = DataFile::StockProduto;
    const QString& orderFile = DataFile::EncomProduto;
    const QString& movements = DataFile::MovimProduto;
    const QString item = ProductText(b.item, b.type);
    BookingPlan refused;
    if (!b.correction && b.entry <= 0 && b.exit <= 0) {
        refused.refusal = BookingPlan::NothingToBook;
        return refused;
    }

    const QByteArray productKey = Cp1252::encode(b.item);
    const QByteArray typeKey = Cp1252::encode(b.type);
    // The client order takes the exit.
    const bool againstOrder = b.order >= 0 && b.exit > 0 && !b.correction;
    if (againstOrder) {
        if (!order || order->state != OrderActive) {
            refused.refusal = BookingPlan::OrderNotOpen;
            return refused;
        }
        if (!order->product.equals(productKey) || !order->type.equals(typeKey)) {
            refused.refusal = BookingPlan::OrderMismatch;
            return refused;
        }
    }
    double open = 0;
    if (againstOrder && !OrderOpen(refused, *order, &EncomProdutoRecord::delivered, "delivered", orderFile, b.order, open))
        return refused;

    if (b.exit > 0 && ExceedsStock(refused, stock, file, b.exit, [&](const StockProdutoRecord& r) {
            return r.product.equals(productKey) && r.type.equals(typeKey);
        }))
        return refused;

    const qsizetype index = FindProductStock(stock, b.item, b.type);
    Planner<StockProdutoRecord> p(stock, index,
                                  NewProductStock(stock.empty() ? nullptr : &stock.back(), b.item, b.type, b.date), file);
    BookingPlan& plan = p.plan;
    QString quantity;

    if (b.correction) {
        const double change = b.entry - b.exit;
        if (Fails(plan, ChangeProductStock(p.record, p.number, change, 0, b.date))
            || Fails(plan, Text(change, movements, 0, "quantity", quantity)))
            return plan;
        p.stockWrite(item);
        plan.writes.push_back(MovementWrite(movements, item, quantity, b.date, b.today, CorrectionCode));
        return plan;
    }

    // A product's entry changes no order and no ordered total, so it writes only the plain entry
    // movement.
    if (b.entry > 0) {
        if (Fails(plan, ChangeProductStock(p.record, p.number, b.entry, 0, b.date)))
            return plan;
        p.stockWrite(item);
        if (!PlanMovements(plan, movements, item, b, 1, 0, OrderEntryCode, b.entry, EntryCode))
            return plan;
    }
    if (b.exit > 0) {
        // The client order takes what it still needs of the exit; the rest is stock only.
        const double taken = againstOrder ? TakenByOrder(b.exit, open) : 0;
        if (againstOrder) {
            plan.orderOpen = open;
            plan.beyondOrder = b.exit - taken;
        }
        // Ordered drops by the part the order takes, and available is recomputed from the new
        // stock and ordered.
        if (Fails(plan, ChangeProductStock(p.record, p.number, -b.exit, taken, b.date)))
            return plan;
        p.stockWrite(item);
        if (againstOrder && !PlanOrderWrite(plan, *order, &EncomProdutoRecord::delivered, "delivered", orderFile, b.order,
                                            taken, item))
            return plan;
        if (!PlanMovements(plan, movements, item, b, -1, taken, OrderExitCode, b.exit - taken, ExitCode))
            return plan;
    }
    return plan;
}

namespace {

// The record at index of an order file; none when the file or the record is missing.
template <class R>
std::optional<R> ReadOrder(const QString& path, qint64 index)
{
    // A negative index means the booking names no order.
    if (index < 0 || !QFileInfo::exists(path))
        return std::nullopt;
    RecordFile<R> file(path);
    // An index past the end gives no order, and a booking against it is then refused as
    // OrderNotOpen.
    if (index >= file.RecordCount())
        return std::nullopt;
    file.SeekRecord(index);
    return file.ReadNextRecord();
}

} // namespace

BookingPlan PlanMaterialBookingIn(const QString& folder, const Booking& booking)
{
    // A missing stock file reads as no records, so an exit is refused and an entry appends the
    // first record.
    const auto stock = ReadAllRecordsIfExists<StockMateriaRecord>(folder + DataFile::StockMateria);
    const auto order = ReadOrder<EncomMateriaRecord>(folder + DataFile::EncomMateria, booking.order);
    return PlanMaterialBooking(booking, stock, order ? &*order : nullptr);
}

BookingPlan PlanProductBookingIn(const QString& folder, const Booking& booking)
{
    const auto stock = ReadAllRecordsIfExists<StockProdutoRecord>(folder + DataFile::StockProduto);
    const auto order = ReadOrder<EncomProdutoRecord>(folder + DataFile::EncomProduto, booking.order);
    return PlanProductBooking(booking, stock, order ? &*order : nullptr);
}

BookingResult WriteBooking(CompanySession& session, const std::vector<RecordWrite>& writes,
                           WritePlan::Operation operation)
{
    BookingResult result;
    // The copy takes the appended indices, leaving the caller's writes as they were. It is
    // returned only when the write succeeds.
    std::vector<RecordWrite> planned = writes;
    try {
        // The detail is the item of the first write, which in a booking is the stock record.
        const WritePlan plan =
            BookingWritePlan(session.folder(), planned, operation, planned.empty() ? QString() : planned.front().item);
        session.Write(plan);
    } catch (const StoreError& e) {
        result.failure = e.message();
        return result;
    }
    result.written = std::move(planned);
    return result;
}

QString BeyondOrderQuestion(const BookingPlan& plan)
{
    QString orderReference;
    // The last order write's reference is used. A booking has at most one order write.
    for (const RecordWrite& w : plan.writes)
        if (w.what == RecordWrite::OrderRecord)
            orderReference = w.code;
    const QString open = DecimalText::FloatToStr(plan.orderOpen);
    // The first number is the whole booking, open + beyond. For example, open 4 and beyond 6 ask
    // about 10 against a need of 4, then say the other 6 are stock only.
    return LangText(QStringLiteral("msg_BeyondOrder"), QStringLiteral("%1 is more than the order %2 still needs (%3): book it all?"))
               .arg(DecimalText::FloatToStr(plan.orderOpen + plan.beyondOrder), orderReference.trimmed(), open)
           + QStringLiteral("\r\r")
           + LangText(QStringLiteral("msg_BeyondOrderRest"),
                      QStringLiteral("The order takes %1; the other %2 are booked as stock only."))
                 .arg(open, DecimalText::FloatToStr(plan.beyondOrder));
}

QString BookingFailureText(const BookingResult& result)
{
    // The failure message follows the heading on its own line.
    return LangText(QStringLiteral("msg_BookingFailed"), QStringLiteral("The booking could not be completed:"))
           + QLatin1Char('\r') + result.failure;
}

} // namespace StockBookings
