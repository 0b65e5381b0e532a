/*
 * Builds the production entry screen's summary: the records are read through
 * ReadProductionEntries, and each readable entry is added to one row per product and type, found
 * through a byte key numbered with FieldNumbers. Each row's date is set from its last entry once
 * all entries are in. Then StockProduto records give each row its stock and add stock-only rows.
 * HoursOnDay filters one equipment's records, reads their dates and hours, maps its bad records
 * back to file record numbers, and sums the hours of the entries dated on the day.
 */
#include "production/core/ProductionEntrySummary.h"

#include "store/Cp1252.h"
#include "store/DecimalText.h"
#include "store/FieldNumbers.h"

#include <cstring>

namespace Production {

namespace {

// Pointers to the six hour fields in the order of the Hours enum, so kHourFields[h] is the stored
// text of entry.hours[h].
const FixedString<6> HorasProducaoRecord::*const kHourFields[HoursCount] = {
    &HorasProducaoRecord::productionHours, &HorasProducaoRecord::setupHours,     &HorasProducaoRecord::breakdownHours,
    &HorasProducaoRecord::materialHours,   &HorasProducaoRecord::personnelHours, &HorasProducaoRecord::otherHours};

} // namespace

QStringList SummaryRow::Cells() const
{
    QStringList c;
    c.reserve(ColumnCount);
    c << product << type;
    // A row with a stock record shows the stock in this column; otherwise a single entry shows its
    // entered text as stored, and several show their sum.
    if (stock)
        c << *stock;
    else
        c << (entries == 1 ? enteredText : DecimalText::FloatToStr(entered));
    for (int h = 0; h < HoursCount; ++h) {
        // A stock-only row shows "0" for each kind of hours; a single entry shows its texts as
        // stored; a sum is formatted with "0.#".
        if (entries == 0)
            c << QStringLiteral("0");
        else if (entries == 1)
            c << hourTexts[size_t(h)];
        else
            c << DecimalText::FormatFloat(QStringLiteral("0.#"), hours[size_t(h)]);
    }
    c << date << QString::number(number);
    return c;
}

int EntrySummary::Find(const FixedString<30>& product, const FixedString<20>& type) const
{
    return m_index.value(PairKey(product, type), -1);
}

int EntrySummary::Find(const QString& product, const QString& type) const
{
    // The screen's texts are encoded and cut to the stored widths, so a longer text finds the row
    // of its stored first 30 and 20 bytes.
    const QByteArray p = Cp1252::encode(product).left(30);
    const QByteArray t = Cp1252::encode(type).left(20);
    return m_index.value(PairKey(p, t), -1);
}

int EntrySummary::AddEntry(const HorasProducaoRecord& record, const ProductionEntry& entry)
{
    const TextKey key = PairKey(record.product, record.type);
    auto found = m_index.constFind(key);
    if (found == m_index.constEnd()) {
        SummaryRow row;
        row.product = record.product.text();
        row.type = record.type.text();
        // Row numbers start at 1 and follow the order rows are made.
        row.number = int(rows.size()) + 1;
        rows.push_back(std::move(row));
        found = m_index.insert(key, int(rows.size()) - 1);
    }
    AddFigures(*found, record, entry);
    // Each call overwrites the date, so the row ends with the date of the last entry added.
    rows[size_t(*found)].date = record.date.text();
    return *found;
}

void EntrySummary::AddFigures(int index, const HorasProducaoRecord& record, const ProductionEntry& entry)
{
    SummaryRow& row = rows[size_t(index)];
    // The first entry's stored texts are kept for Cells, which shows them verbatim while the row
    // has one entry.
    if (row.entries == 0) {
        row.enteredText = record.entered.text();
        for (int h = 0; h < HoursCount; ++h)
            row.hourTexts[size_t(h)] = (record.*kHourFields[h]).text();
    }
    ++row.entries;
    row.entered += entry.entered;
    for (int h = 0; h < HoursCount; ++h)
        row.hours[size_t(h)] += entry.hours[size_t(h)];
}

EntrySummary SummariseEntries(const std::vector<HorasProducaoRecord>& entries,
                              const std::optional<std::vector<StockProdutoRecord>>& stock)
{
    EntrySummary summary;
    ProductionEntries read = ReadProductionEntries(entries, ReadEntered | ReadHours);
    summary.bad = std::move(read.bad);
    summary.rows.reserve(read.products.size());
    // The row of each product and type found once (the key: the product's length, its bytes and
    // the type's); the date of a row is the last entry's, read once at the end.
    FieldNumbers<51> pairs;
    std::vector<int> rowOfPair;
    std::vector<size_t> lastOfRow;
    char key[51];
    for (const ProductionEntry& e : read.entries) {
        // ReadProductionEntries numbers records from 1 in the vector's order, so e.record - 1 is
        // the entry's index in entries.
        const HorasProducaoRecord& record = entries[size_t(e.record - 1)];
        const int lp = record.product.length(), lt = record.type.length();
        // A length byte leads the key, so product "AB" with type "C" and product "A" with type
        // "BC" give different keys even though their bytes run together alike.
        key[0] = char(lp);
        std::memcpy(key + 1, record.product.data, size_t(lp));
        std::memcpy(key + 1 + lp, record.type.data, size_t(lt));
        bool isNew = false;
        const qint32 pair = pairs.number(key, 1 + lp + lt, &isNew);
        if (isNew)
            rowOfPair.push_back(-1);
        int& row = rowOfPair[size_t(pair)];
        if (row < 0) {
            row = summary.AddEntry(record, e);
            // lastOfRow grows with each new row, so every row index made so far can be written
            // below.
            lastOfRow.resize(summary.rows.size());
        } else {
            summary.AddFigures(row, record, e);
        }
        lastOfRow[size_t(row)] = size_t(e.record - 1);
    }
    // Reading the date only once per row here avoids converting it for every entry; a row without
    // entries keeps its date.
    for (size_t row = 0; row < lastOfRow.size(); ++row)
        if (summary.rows[row].entries > 0)
            summary.rows[row].date = entries[lastOfRow[row]].date.text();
    summary.entryRows = int(summary.rows.size());
    summary.stockFileExisted = stock.has_value();
    if (!stock)
        return summary;

    // The first stock record of each product counts; a product with stock but no entry gets a row.
    std::vector<bool> given(summary.rows.size(), false);
    for (const StockProdutoRecord& s : *stock) {
        int row = summary.Find(s.product, s.type);
        if (row < 0) {
            const QString text = s.stock.text();
            const auto value = DecimalText::parse(text);
            // A product with no entry and a stock that reads as 0 gets no row; a stock text that
            // does not parse still gets one.
            if (value && *value == 0)
                continue;
            SummaryRow r;
            r.product = s.product.text();
            r.type = s.type.text();
            r.date = QStringLiteral(" ");
            r.number = int(summary.rows.size()) + 1;
            summary.rows.push_back(std::move(r));
            given.push_back(false);
            row = int(summary.rows.size()) - 1;
            // The new row is indexed, so a later stock record of the same product finds it and is
            // skipped as a duplicate.
            summary.m_index.insert(PairKey(s.product, s.type), row);
        }
        // Only the first stock record of a row sets its stock; later ones for the same product and
        // type are ignored.
        if (given[size_t(row)])
            continue;
        given[size_t(row)] = true;
        summary.rows[size_t(row)].stock = s.stock.text();
    }
    return summary;
}

DayHours HoursOnDay(const std::vector<HorasProducaoRecord>& entries, const QString& equipment, const QDate& day)
{
    DayHours out;
    // Records are matched on the exact first 10 characters of the name, encoded as the file stores
    // them.
    const QByteArray name = Cp1252::encode(EntryEquipmentKey(equipment));
    std::vector<HorasProducaoRecord> ofEquipment;
    std::vector<qint64> numbers; // record number in the file of each
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].equipment.equals(name)) {
            ofEquipment.push_back(entries[i]);
            numbers.push_back(qint64(i) + 1);
        }
    }
    ProductionEntries read = ReadProductionEntries(ofEquipment, ReadDate | ReadHours);
    for (BadText& b : read.bad)
        b.record = numbers[size_t(b.record - 1)];
    out.bad = std::move(read.bad);
    for (const ProductionEntry& e : read.entries) {
        if (e.date != day)
            continue;
        ++out.entries;
        for (double h : e.hours)
            out.hours += h;
    }
    return out;
}

} // namespace Production
