/*
 * Lists the production entries of one product and type, and plans and writes the removal of one of
 * them. EntriesOf() turns records of HorasProducao.DAT into rows that keep each record and its
 * index. A removal passes both back, and PlanEntryRemoval() refuses it unless the record at that
 * index is still byte for byte the same. Planning writes nothing: it gathers the stock write, the
 * reversing movements and the entry file without the record. RemoveProductionEntry() plans again
 * from the files and hands everything to the company session as one write plan.
 */
#include "production/core/EntryCorrection.h"

#include "i18n/core/Language.h"
#include "orders/core/OrderCalculation.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/StoreError.h"

#include <algorithm>
#include <cstring>

namespace Production {

namespace {

// Pointers to the hour fields in the order of the columns ColProd to ColOther, so that loops can
// read them by index.
const FixedString<6> HorasProducaoRecord::*const kHourFields[HoursCount] = {
    &HorasProducaoRecord::productionHours, &HorasProducaoRecord::setupHours,     &HorasProducaoRecord::breakdownHours,
    &HorasProducaoRecord::materialHours,   &HorasProducaoRecord::personnelHours, &HorasProducaoRecord::otherHours};

bool sameRecord(const HorasProducaoRecord& a, const HorasProducaoRecord& b)
{
    // Every byte is compared, so a change to any field means the record at the index no longer
    // matches.
    return std::memcmp(&a, &b, sizeof(HorasProducaoRecord)) == 0;
}

// A number of the entry; an empty text counts 0.
std::optional<double> number(const QString& text)
{
    const QString t = text.trimmed();
    // Unreadable text gives nullopt, which PlanEntryRemoval turns into a refusal; blank text gives
    // 0.
    return t.isEmpty() ? std::optional<double>(0.0) : DecimalText::parse(t);
}

} // namespace

QStringList EntryListRow::Cells(const QString& yes) const
{
    QStringList c;
    c.reserve(ColumnCount);
    // The cells follow the Column order: date, equipment, shift, operator, entered and rejected,
    // then the hour fields, the operation-only mark, the date key and the record number.
    c << record.date.text() << record.equipment.text() << shift << operatorName << record.entered.text()
      << record.rejected.text();
    for (int h = 0; h < HoursCount; ++h)
        c << (record.*kHourFields[h]).text();
    c << (record.operationOnly ? yes : QString());
    // The key is eight date digits followed by the index in ten digits; for example, index 7 ends
    // in 0000000007. A text sort therefore orders by day, then by record. An invalid date gives
    // 00000000, which sorts before every real day.
    c << (date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000"))
             + QStringLiteral("%1").arg(index, 10, 10, QLatin1Char('0'));
    // The record number is shown counting from 1, while index counts from 0.
    c << QString::number(index + 1);
    return c;
}

std::vector<EntryListRow> EntriesOf(const std::vector<HorasProducaoRecord>& records, const QString& product,
                                    const QString& type)
{
    // A product longer than 30 bytes, or a type longer than 20, is compared by those first bytes
    // only.
    const QByteArray p = Cp1252::encode(product).left(30);
    const QByteArray t = Cp1252::encode(type).left(20);
    std::vector<EntryListRow> rows;
    for (size_t i = 0; i < records.size(); ++i) {
        const HorasProducaoRecord& r = records[i];
        if (!r.product.equals(p) || !r.type.equals(t))
            continue;
        EntryListRow row;
        row.index = qint64(i);
        row.record = r;
        row.date = DateText::parse(r.date.text()).value_or(QDate());
        // The note holds the shift in two digits, then the operator.
        const QString note = r.note.text();
        // A note of '07xyz' gives shift '07' and operator 'xyz'. A note without two leading digits
        // is all operator and has no shift.
        if (note.size() >= 2 && note[0].isDigit() && note[1].isDigit()) {
            row.shift = note.left(2);
            row.operatorName = note.mid(2).trimmed();
        } else {
            row.operatorName = note.trimmed();
        }
        rows.push_back(std::move(row));
    }
    // Within one date, index breaks the tie so the later record shows first.
    std::stable_sort(rows.begin(), rows.end(), [](const EntryListRow& a, const EntryListRow& b) {
        if (a.date != b.date)
            return a.date > b.date; // an unreadable date (invalid) comes last
        return a.index > b.index;
    });
    return rows;
}

EntryRemoval PlanEntryRemoval(const RecordImage<HorasProducaoRecord>& entries, qint64 index,
                              const HorasProducaoRecord& expected, const std::vector<StockProdutoRecord>& stock,
                              const QDate& today)
{
    using StockBookings::RecordWrite;
    EntryRemoval out;
    // This guards against a stale list. An index out of range, or a different record at that index
    // since it was listed, is refused before anything is planned.
    if (index < 0 || index >= qint64(entries.size()) || !sameRecord(entries[size_t(index)], expected)) {
        out.refusal = LangText(QStringLiteral("msg_EntryChanged"),
                               QStringLiteral("This entry was changed or removed since it was listed: nothing was "
                                              "removed. The list is read again."));
        return out;
    }
    const HorasProducaoRecord& e = entries[size_t(index)];
    out.entry = e;
    const auto entered = number(e.entered.text());
    const auto rejected = number(e.rejected.text());
    const auto production = number(e.productionHours.text());
    if (!entered || !rejected || !production) {
        // The first unreadable value among entered, rejected and production hours is quoted; the
        // other hour fields are not read here.
        const QString bad = !entered ? e.entered.text() : !rejected ? e.rejected.text() : e.productionHours.text();
        out.refusal = QLatin1Char('\'') + bad + QLatin1Char('\'') + LangMsg[4];
        return out;
    }
    const QString product = e.product.text();
    const QString type = e.type.text();
    const QString productText = StockBookings::ProductText(product, type);
    const QString todayText = DateText::DateToStr(today);
    // A refusal drops any writes planned so far and returns the plan as it stands, so ok() is
    // false.
    auto refuse = [&](const OrderCalculation::CalcError& error) {
        out.refusal = OrderCalculation::ErrorText(error);
        out.writes.clear();
        return out;
    };

    // The entry's units leave the stock again.
    const double net = *entered - *rejected;
    if (!e.operationOnly && net != 0) {
        const qsizetype found = StockBookings::FindProductStock(stock, product, type);
        // When no stock record is found, stockBefore stays 0.
        if (found >= 0)
            out.stockBefore = DecimalText::parse(stock[size_t(found)].stock.text().trimmed()).value_or(0.0);
        StockBookings::StockChangeOutcome change =
            StockBookings::PlanProductStockChange(stock, product, type, -net, 0, todayText);
        if (change.error)
            return refuse(*change.error);
        out.changesStock = true;
        // The planned stock is read back from the record to be written, for the below-zero note of
        // the question.
        out.stockAfter = DecimalText::parse(std::get<StockProdutoRecord>(change.write.record).stock.text()).value_or(0.0);
        out.writes.push_back(change.write);
    }

    // Movements that cancel those of the entry.
    struct Movement {
        const QString& code;
        double quantity;
    };
    std::vector<Movement> movements;
    if (e.operationOnly) {
        // An operation-only entry is reversed by its production hours. Otherwise, entered 10 and
        // rejected 2 give movements of -10 and +2.
        movements.push_back({StockBookings::ProductionHoursCode, -*production});
    } else {
        if (*entered != 0)
            movements.push_back({StockBookings::ProductionEntryCode, -*entered});
        if (*rejected != 0)
            movements.push_back({StockBookings::ProductionRejectCode, *rejected});
    }
    for (const Movement& m : movements) {
        const auto quantity = StockBookings::QuantityText(m.quantity);
        // A quantity that QuantityText cannot render is refused as too large for MovimProduto,
        // naming the number.
        if (!quantity)
            return refuse(OrderCalculation::CalcError::Make(OrderCalculation::CalcError::TooLarge,
                                                            DataFile::MovimProduto, 0, "quantity",
                                                            DecimalText::FloatToStr(m.quantity)));
        // Each movement keeps the entry's date and takes today as its recording date.
        out.writes.push_back(StockBookings::MovementWrite(DataFile::MovimProduto, productText, *quantity,
                                                          e.date.text(), todayText, m.code));
    }

    // The record is erased from the copy only. Later records move down one index, so rows listed
    // earlier stop matching those positions.
    out.entries = entries;
    out.entries.records.erase(out.entries.records.begin() + qsizetype(index));
    return out;
}

EntryRemoval PlanEntryRemovalIn(const QString& folder, qint64 index, const HorasProducaoRecord& expected,
                                const QDate& today)
{
    // Both files are read at the moment of planning; a StoreError raised while reading passes to
    // the caller.
    const auto entries = RecordImage<HorasProducaoRecord>::ReadIfExists(folder + DataFile::HorasProducao);
    const auto stock = ReadAllRecordsIfExists<StockProdutoRecord>(folder + DataFile::StockProduto);
    return PlanEntryRemoval(entries, index, expected, stock, today);
}

QString EntryRemovalQuestion(const EntryRemoval& removal)
{
    const HorasProducaoRecord& e = removal.entry;
    QStringList hours;
    for (int h = 0; h < HoursCount; ++h)
        hours << ((e.*kHourFields[h]).text().trimmed().isEmpty() ? QStringLiteral("0") : (e.*kHourFields[h]).text().trimmed());
    QString text =
        LangText(QStringLiteral("msg_EntryRemove"),
                 QStringLiteral("Take back the production entry of '%1' of %2 on '%3' (entered %4, rejected %5, hours "
                                "%6)? Its stock and movements are reversed."))
            .arg(StockBookings::ProductText(e.product.text(), e.type.text()), e.date.text(), e.equipment.text(),
                 e.entered.text().trimmed().isEmpty() ? QStringLiteral("0") : e.entered.text().trimmed(),
                 e.rejected.text().trimmed().isEmpty() ? QStringLiteral("0") : e.rejected.text().trimmed(),
                 hours.join(QStringLiteral(" / ")));
    // This note and the below-zero note never appear together, because changesStock is set only
    // for an entry that is not operation-only.
    if (e.operationOnly)
        text += QStringLiteral("\r\r")
                + LangText(QStringLiteral("msg_EntryRemoveHoursOnly"),
                           QStringLiteral("It recorded hours only: the stock stays as it is."));
    if (removal.stockBelowZero())
        text += QStringLiteral("\r\r")
                + LangText(QStringLiteral("msg_EntryRemoveBelowZero"),
                           QStringLiteral("The stock of the product goes from %1 to %2, below 0."))
                      .arg(DecimalText::FloatToStr(removal.stockBefore), DecimalText::FloatToStr(removal.stockAfter));
    return text;
}

QString RemoveProductionEntry(CompanySession& session, qint64 index, const HorasProducaoRecord& expected,
                              const QDate& today, const RegionalSettings& regional)
{
    // This object lives until the return, covering both the planning and the write.
    const ScopedRegionalSettings scoped(regional);
    EntryRemoval removal;
    WritePlan plan;
    try {
        // The removal is planned again from the files rather than from what the question showed,
        // so a change made in between is caught through the expected record.
        removal = PlanEntryRemovalIn(session.folder(), index, expected, today);
        if (!removal.ok())
            return removal.refusal;
        plan = StockBookings::BookingWritePlan(session.folder(), removal.writes, WritePlan::Operation::Delete,
                                               StockBookings::ProductText(removal.entry.product.text(),
                                                                          removal.entry.type.text()));
        // The entries file is replaced whole by the image without the record, in the same plan as
        // the stock and the movements.
        plan.Replace(DataFile::HorasProducao, removal.entries);
        session.Write(plan);
    } catch (const StoreError& e) {
        // Store failures come back as text, just like refusals; only an empty result means the
        // entry was taken back.
        return e.message();
    }
    return QString();
}

} // namespace Production
