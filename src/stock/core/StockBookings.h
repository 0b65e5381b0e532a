#pragma once

// Stock bookings: an entry into or an exit from the stock of a raw material or of a product, or a
// stock correction. A booking writes, in this order and each as one whole record:
//   1. the item's stock record (StockMateria.DAT / StockProduto.DAT), found by update or append on
//      its name (name and type for a product): its stock changes and its date becomes the booking
//      date; a product's record keeps available = stock - ordered;
//   2. the order it is booked against, if any (EncomMateria.DAT / EncomProduto.DAT): received or
//      delivered grows by at most what the order still needs (its open quantity), and the order is
//      archived once all of it came in or went out;
//   3. the movements (MovimMateria.DAT / MovimProduto.DAT): the signed quantity, the date as
//      entered, today as the real date, and the type code: "EE" for the part of a raw material's
//      entry that a purchase order takes, "SE" for the part of a product's exit that a client
//      order takes, "ES" and "SS" for every other entry and exit (and for a booking's part beyond
//      what its order still needs), "AS" for a correction.
//
// A booking against an order takes from the item's on-order (raw material) or ordered (product)
// total what the order takes, never more than the order's open quantity: the rest is stock only.
//
// Everything is worked out first (PlanMaterialBooking, PlanProductBooking): every text the booking
// reads is converted and every new text is checked to fit its field before the first record is
// written, so a bad number writes nothing. WriteBooking then hands the records to the company
// session as one write plan: the booking is written all or nothing, whatever stops the program.
//
// The primitives (changing a stock record, a new record, a movement, the records as a write plan,
// telling what a failure left) serve every writer of stock: the stock screens and the production
// entries.

#include "orders/core/OrderCalculation.h"
#include "store/Records.h"
#include "store/WritePlan.h"

#include <QString>
#include <optional>

class CompanySession;
#include <variant>
#include <vector>

namespace StockBookings {

using OrderCalculation::CalcError;

// Movement type codes of the bookings.
inline const QString EntryCode = QStringLiteral("ES");
inline const QString ExitCode = QStringLiteral("SS");
inline const QString OrderEntryCode = QStringLiteral("EE"); // an entry for a purchase order
inline const QString OrderExitCode = QStringLiteral("SE");  // an exit for a client order
inline const QString CorrectionCode = QStringLiteral("AS");
// And of the production entries: units entered, units rejected, hours of an operation only.
inline const QString ProductionEntryCode = QStringLiteral("EP");
inline const QString ProductionRejectCode = QStringLiteral("RP");
inline const QString ProductionHoursCode = QStringLiteral("HP");

// Width of the quantity fields of stock records, orders and movements.
inline constexpr int QuantityWidth = 10;

// --- Primitives on records -----------------------------------------------------------------------

// The item of a product's movements: name, one blank, type (the field keeps 40 characters).
QString ProductText(const QString& product, const QString& type);

// A quantity as the stock files write it: the general number conversion in at most 10 characters
// (the nearest text that fits); none when no text of that width holds it.
std::optional<QString> QuantityText(double value);

// The first stock record of the item (texts compared exactly); -1 when there is none.
qsizetype FindMaterialStock(const std::vector<StockMateriaRecord>& records, const QString& material);
qsizetype FindProductStock(const std::vector<StockProdutoRecord>& records, const QString& product, const QString& type);

// A product's stock record changed by a booking: stock := stock + stockChange; ordered := ordered -
// orderedDown, not below 0 (an orderedDown of 0 leaves it as it is); available := stock - ordered;
// date := date. recordNumber (from 1) names the record in an error; on an error the record is left
// as it was.
std::optional<CalcError> ChangeProductStock(StockProdutoRecord& record, qint64 recordNumber, double stockChange,
                                            double orderedDown, const QString& date);
// A raw material's: stock := stock + stockChange; on order := on order - onOrderDown, not below 0;
// date := date. The reserved quantity is not touched.
std::optional<CalcError> ChangeMaterialStock(StockMateriaRecord& record, qint64 recordNumber, double stockChange,
                                             double onOrderDown, const QString& date);

// The record appended for an item that has none: its key, stock "0" (and ordered and available,
// or reserved and on order, "0"), the date. It starts from the bytes of `previous` (the last record
// of the file, as a reused record buffer would) or from zero bytes when the file is empty.
StockProdutoRecord NewProductStock(const StockProdutoRecord* previous, const QString& product, const QString& type,
                                   const QString& date);
StockMateriaRecord NewMaterialStock(const StockMateriaRecord* previous, const QString& material, const QString& date);

// A movement record (every byte after the texts 0).
MovimRecord Movement(const QString& item, const QString& quantity, const QString& movementDate, const QString& realDate,
                     const QString& code);

// --- Records to write ------------------------------------------------------------------------------

// One record of a booking and where it goes. A production entry also appends its new equipment
// and the entry itself.
struct RecordWrite {
    enum What { StockRecord, OrderRecord, MovementRecord, EquipmentRecord, EntryRecord };
    What what = StockRecord;
    QString file;      // data file name ("StockMateria.DAT")
    qint64 index = -1; // record (from 0) it replaces; -1: appended (its index is fixed in the plan)
    std::variant<StockMateriaRecord, StockProdutoRecord, EncomMateriaRecord, EncomProdutoRecord, MovimRecord,
                 EquipamentoRecord, HorasProducaoRecord>
        record;
    // For the messages: the item (material, product text, order reference, equipment name) and, for
    // a movement, its code and quantity; for an order its reference and for an entry its date in code.
    QString item;
    QString code;
    QString quantity;
};

// A movement (Movement above) as a record to append to `file` (MovimMateria.DAT or MovimProduto.DAT).
RecordWrite MovementWrite(const QString& file, const QString& item, const QString& quantity,
                          const QString& movementDate, const QString& realDate, const QString& code);

// The records as one write plan for the company folder (ending in "/"): each appended record gets
// its index, after the records of its file (read now) and those appended before it.
WritePlan BookingWritePlan(const QString& folder, std::vector<RecordWrite>& writes, WritePlan::Operation operation,
                           const QString& detail);

// A product's stock change as a record to write: the first record of the product changed, or a
// new one appended (NewProductStock, then the change). Nothing is written.
struct StockChangeOutcome {
    std::optional<CalcError> error;
    RecordWrite write;
    bool ok() const { return !error; }
};
StockChangeOutcome PlanProductStockChange(const std::vector<StockProdutoRecord>& records, const QString& product,
                                          const QString& type, double stockChange, double orderedDown,
                                          const QString& date);

// --- Bookings of the stock screens -----------------------------------------------------------------

// What the user asked for. Quantities are not negative; with both an entry and an exit (and no
// correction) the entry is booked first, then the exit, each as a booking of its own.
struct Booking {
    QString item;         // the raw material, or the product's name
    QString type;         // the product's type (product bookings)
    double entry = 0;
    double exit = 0;
    bool correction = false; // one correction of entry - exit
    qint64 order = -1;       // record (from 0) of the order booked against: a purchase order takes
                             // the entry of a raw material, a client order the exit of a product
    QString date;            // the booking date, as entered
    QString today;           // the real date of the movements
};

struct BookingPlan {
    enum Refusal {
        NoRefusal,
        NothingToBook,  // no entry, no exit and no correction
        NotEnoughStock, // the exit is larger than the stock (an item without a record has none)
        OrderMismatch,  // the order is of another material, or of another product or type
        OrderNotOpen,   // the order is missing or no longer active
    };
    Refusal refusal = NoRefusal;
    std::optional<CalcError> error; // a text that does not convert, or a number too long
    std::vector<RecordWrite> writes; // in the order they are to be written
    // Against an order: what the order still needed (quantity - received or delivered, never below
    // 0) and the part of the booking beyond it, which the writes book as stock only. The screen asks
    // before it writes a booking with a part beyond its order.
    double orderOpen = 0;
    double beyondOrder = 0;
    bool ok() const { return refusal == NoRefusal && !error; }
};

// The question asked before a booking beyond what its order still needs (from the language file).
QString BeyondOrderQuestion(const BookingPlan& plan);

// The bookings worked out from the records (nothing is written). order: the record at
// booking.order, or null when there is none.
BookingPlan PlanMaterialBooking(const Booking& booking, const std::vector<StockMateriaRecord>& stock,
                                const EncomMateriaRecord* order);
BookingPlan PlanProductBooking(const Booking& booking, const std::vector<StockProdutoRecord>& stock,
                               const EncomProdutoRecord* order);

// The same from the files of a company folder (ending in "/"). Throws StoreError.
BookingPlan PlanMaterialBookingIn(const QString& folder, const Booking& booking);
BookingPlan PlanProductBookingIn(const QString& folder, const Booking& booking);

struct BookingResult {
    std::vector<RecordWrite> written; // all of the booking's records, with their indices; none on a failure
    QString failure; // the failure, saying whether nothing was changed or the journal completes it; empty when written
    bool ok() const { return failure.isEmpty(); }
};

// Writes the records through the company session, all or nothing (the operation and its detail, the
// item booked, name it if it is interrupted).
BookingResult WriteBooking(CompanySession& session, const std::vector<RecordWrite>& writes,
                           WritePlan::Operation operation = WritePlan::Operation::Booking);
inline BookingResult WriteBooking(CompanySession& session, const BookingPlan& plan)
{
    return WriteBooking(session, plan.writes);
}

// For the user: the failure, and what became of the booking (from the language file).
QString BookingFailureText(const BookingResult& result);

} // namespace StockBookings
