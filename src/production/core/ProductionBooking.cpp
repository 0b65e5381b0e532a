/*
 * Carries out the entry screen's rules that need no window, and the booking of an entry. The shift
 * texts are split, read and compared with the entry's hours, and two sums of hours within a
 * thousandth of an hour count as equal. PlanProductionEntry builds every record to write, in
 * order, and touches no file. BookProductionEntry reads the stock file only when the entry changes
 * stock, asks for the plan, and passes its writes to StockBookings::WriteBooking. Every refusal
 * returns a plan with no writes.
 */
#include "production/core/ProductionBooking.h"

#include "i18n/core/Language.h"
#include "orders/core/OrderCalculation.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/StoreError.h"

#include <cmath>

namespace Production {

namespace {

// A thousandth of an hour: below it two sums of hours are the same.
constexpr double kHoursTolerance = 1e-3;

} // namespace

// --- Shifts ------------------------------------------------------------------------------------

QStringList ShiftList(const QString& shiftHours)
{
    QStringList list;
    // A last character without a pair is left out: "08162" gives 08 and 16, and the loop stops at
    // i = 4 because 5 < 5 fails.
    for (qsizetype i = 0; i + 1 < shiftHours.size(); i += 2)
        list << shiftHours.mid(i, 2);
    return list;
}

// The number is padded with zeros to a width of two: 8 gives "08", 24 gives "24", and 120 stays
// "120".
QString ShiftText(int hours) { return QStringLiteral("%1").arg(hours, 2, 10, QLatin1Char('0')); }

TypedShift ReadTypedShift(const QString& typed, const QStringList& list)
{
    TypedShift t;
    // An exact match with a list entry is taken as it stands, before the text is read as a number.
    if (list.contains(typed)) {
        t.kind = TypedShift::Listed;
        t.text = typed;
        return t;
    }
    if (typed.trimmed().isEmpty())
        return t;
    // There are two readings. A text that parse cannot read is NotANumber. A text that parse reads
    // but parseInt does not, or that reads as 0 or less, is NoShift.
    if (!DecimalText::parse(typed)) {
        t.kind = TypedShift::NotANumber;
        return t;
    }
    const auto hours = DecimalText::parseInt(typed);
    if (!hours || *hours <= 0) {
        t.kind = TypedShift::NoShift;
        return t;
    }
    // A typed "8" becomes "08". It is Listed when the list holds "08", and New otherwise.
    t.text = ShiftText(*hours);
    t.kind = list.contains(t.text) ? TypedShift::Listed : TypedShift::New;
    return t;
}

ShiftFit FitShift(double shiftHours, double entryHours)
{
    // With a shift of 8 hours, 8.0005 is Exact, 8.002 is TooMany and 7.998 is TooFew.
    if (entryHours > shiftHours + kHoursTolerance)
        return ShiftFit::TooMany;
    if (entryHours < shiftHours - kHoursTolerance)
        return ShiftFit::TooFew;
    return ShiftFit::Exact;
}

bool PassesDay(double alreadyEntered, double entryHours, int hoursPerDay)
{
    // With 8 hours a day and 6 already entered, an entry of 2.0005 stays within the day (8.0005 ≤
    // 8.001), but 2.01 passes it.
    return alreadyEntered + entryHours > double(hoursPerDay) + kHoursTolerance;
}

// --- The entry ---------------------------------------------------------------------------------

QString NotWholeUnitsText(const QString& quantity)
{
    const auto units = DecimalText::parse(quantity.trimmed());
    // An empty text or a text that is no number gives no message here. "3" is whole, while "3.5"
    // fails the trunc test and gets the message.
    if (!units || std::trunc(*units) == *units)
        return QString();
    return LangText(QStringLiteral("msg_WholeUnits"),
                    QStringLiteral("'%1': units made and rejected are whole numbers."))
        .arg(quantity.trimmed());
}

QString SharedEquipmentStartText(const QString& name, const EquipmentByEntry& equipment)
{
    QStringList names = equipment.NamesOf(name);
    // A new name is not among the names found, so it is put first and counts toward the two needed
    // for a message.
    if (!names.contains(name))
        names.prepend(name);
    if (names.size() < 2)
        return QString();
    QStringList lines{LangText(QStringLiteral("msg_EquipmentSameStart"),
                               QStringLiteral("These equipments begin with the same %1 characters, all that a "
                                              "production entry holds of a name, so that their entries could not be "
                                              "told apart. Give one of them another name first:"))
                          .arg(EntryEquipmentWidth),
                      QString()};
    for (const QString& n : names)
        lines << QLatin1Char('\'') + n + QLatin1Char('\'');
    // The empty second line leaves a blank line between the message and the names.
    return lines.join(QLatin1Char('\r'));
}

QString EntryNote(int shift, const QString& operatorName)
{
    // The operator keeps 7 characters after trimming, then the whole note is cut to 9. A shift of
    // 120 gives three digits, so the operator's last kept character is lost.
    return (ShiftText(shift) + operatorName.trimmed().left(7)).left(9);
}

HorasProducaoRecord EntryRecord(const EntryInput& input, const QDate& today)
{
    auto r = EmptyRecord<HorasProducaoRecord>();
    r.product = input.product;
    r.type = input.type;
    r.entered = input.entered.trimmed();
    r.rejected = input.rejected.trimmed();
    const auto date = DateText::parse(input.date);
    // A date that reads is rewritten in the local format. Otherwise the typed text is kept,
    // trimmed.
    r.date = date ? DateText::DateToStr(*date) : input.date.trimmed();
    r.secondDate = DateText::DateToStr(today);
    r.note = EntryNote(input.shift, input.operatorName);
    r.operationOnly = input.operationOnly ? 1 : 0;
    r.equipment = input.equipment;
    // The pointers follow the index order of input.hours, so h maps each typed hour to its field.
    // Reordering either breaks that pairing.
    FixedString<6>* hours[HoursCount] = {&r.productionHours, &r.setupHours,     &r.breakdownHours,
                                         &r.materialHours,   &r.personnelHours, &r.otherHours};
    for (int h = 0; h < HoursCount; ++h)
        hours[h]->setText(input.hours[size_t(h)].trimmed());
    return r;
}

EntryPlan PlanProductionEntry(const EntryInput& input, bool addEquipment,
                              const std::vector<StockProdutoRecord>& stock, const QDate& today)
{
    using StockBookings::RecordWrite;
    EntryPlan plan;
    const QString productText = StockBookings::ProductText(input.product, input.type);
    auto number = [](const QString& text) {
        // A blank text counts as 0, so empty units or hours pass. Any other text must read as a
        // number.
        return DecimalText::parse(text.trimmed().isEmpty() ? QStringLiteral("0") : text);
    };
    const auto entered = number(input.entered);
    const auto rejected = number(input.rejected);
    const auto production = number(input.hours[Production]);
    if (!entered || !rejected || !production) {
        // The first text that fails is named, checked in this order: entered, rejected, production
        // hours.
        const QString bad = !entered ? input.entered : !rejected ? input.rejected : input.hours[Production];
        plan.refusal = QLatin1Char('\'') + bad + QLatin1Char('\'') + LangMsg[4];
        return plan;
    }
    // The whole-unit check comes after the number check, so a text that is no number gets the
    // number message instead.
    for (const QString& units : {input.entered, input.rejected})
        if (const QString notWhole = NotWholeUnitsText(units); !notWhole.isEmpty()) {
            plan.refusal = notWhole;
            return plan;
        }
    const HorasProducaoRecord entry = EntryRecord(input, today);
    const QString todayText = DateText::DateToStr(today);
    auto refuse = [&](const OrderCalculation::CalcError& error) {
        plan.refusal = OrderCalculation::ErrorText(error);
        // Clearing the writes drops any stock write already planned, so a refusal in step 1 or
        // step 4 leaves nothing to write.
        plan.writes.clear();
        return plan;
    };

    // 1. The stock of the product.
    const double net = *entered - *rejected;
    // A net of 0 (5 entered, 5 rejected) books no stock change, but the movements EP +5 and RP −5
    // are still planned.
    if (!input.operationOnly && net != 0) {
        StockBookings::StockChangeOutcome change =
            StockBookings::PlanProductStockChange(stock, input.product, input.type, net, 0, todayText);
        if (change.error)
            return refuse(*change.error);
        plan.writes.push_back(change.write);
    }

    // 2. A new equipment.
    if (addEquipment) {
        auto r = EmptyRecord<EquipamentoRecord>();
        r.Equipamento = input.equipment;
        r.Quant = QStringLiteral("1");
        r.Custo = QStringLiteral("0");
        RecordWrite w;
        w.what = RecordWrite::EquipmentRecord;
        w.file = DataFile::Equipamentos;
        w.record = r;
        w.item = input.equipment;
        plan.writes.push_back(w);
    }

    // 3. The entry.
    {
        RecordWrite w;
        w.what = RecordWrite::EntryRecord;
        w.file = DataFile::HorasProducao;
        w.record = entry;
        w.item = productText;
        w.code = entry.date.text();
        plan.writes.push_back(w);
    }

    // 4. The movements.
    struct Movement {
        const QString& code;
        double quantity;
    };
    std::vector<Movement> movements;
    if (input.operationOnly) {
        movements.push_back({StockBookings::ProductionHoursCode, *production});
    } else {
        if (*entered != 0)
            movements.push_back({StockBookings::ProductionEntryCode, *entered});
        if (*rejected != 0)
            movements.push_back({StockBookings::ProductionRejectCode, -*rejected});
    }
    for (const Movement& m : movements) {
        const auto quantity = StockBookings::QuantityText(m.quantity);
        // A quantity too long for its field refuses the whole entry with record number 0.
        if (!quantity)
            return refuse(OrderCalculation::CalcError::Make(OrderCalculation::CalcError::TooLarge,
                                                            DataFile::MovimProduto, 0, "quantity",
                                                            DecimalText::FloatToStr(m.quantity)));
        plan.writes.push_back(StockBookings::MovementWrite(DataFile::MovimProduto, productText, *quantity,
                                                           entry.date.text(), todayText, m.code));
    }
    return plan;
}

BookingOutcome BookProductionEntry(CompanySession& session, const EntryInput& input, bool addEquipment,
                                   const QDate& today, const RegionalSettings& regional)
{
    const QString& folder = session.folder();
    // The settings are held until the call returns, which covers both the planning and the
    // writing.
    const ScopedRegionalSettings scoped(regional);
    BookingOutcome out;
    EntryPlan plan;
    try {
        // An operation-only entry plans no stock change, so the stock file is not read.
        const auto stock = input.operationOnly
                               ? std::vector<StockProdutoRecord>()
                               : ReadAllRecordsIfExists<StockProdutoRecord>(folder + DataFile::StockProduto);
        plan = PlanProductionEntry(input, addEquipment, stock, today);
    } catch (const StoreError& e) {
        out.message = e.message(); // nothing was written
        return out;
    }
    if (!plan.ok()) {
        out.message = plan.refusal;
        return out;
    }
    StockBookings::BookingResult result =
        StockBookings::WriteBooking(session, plan.writes, WritePlan::Operation::ProductionEntry);
    // The new stock text comes from the stock record among the written ones. It stays none when no
    // stock record was written.
    for (const StockBookings::RecordWrite& w : result.written)
        if (w.what == StockBookings::RecordWrite::StockRecord)
            out.stock = std::get<StockProdutoRecord>(w.record).stock.text();
    out.ok = result.ok();
    if (!out.ok)
        out.message = StockBookings::BookingFailureText(result);
    out.written = std::move(result.written);
    return out;
}

} // namespace Production
