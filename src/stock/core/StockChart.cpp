/*
 * Builds one item's stock series, either from records in memory or from a movement file read in
 * chunks. Both paths pass each record to AddMovement, which filters it and parses it into a step
 * or a damaged entry. Both then call Finish, which sorts the steps and works out the running stock
 * and the step line.
 */
#include "stock/core/StockChart.h"

#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/RecordFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace StockChart {

bool ChangesStock(const QString& type) { return type != QLatin1String("HP"); }

namespace {

// Adds the movement of record number `number` (from 1) when it is the item's and changes the stock.
void AddMovement(Series& series, const MovimRecord& r, qint64 number, const QByteArray& key, const QString& item)
{
    // The item is compared as encoded bytes, so callers encode it once per series and not once per
    // record.
    if (!r.item.equals(key))
        return;
    const QString type = r.type.text();
    if (!ChangesStock(type))
        return;
    const auto date = DateText::parse(r.movementDate.text());
    if (!date) {
        // The last flag is true for an unreadable date and false for an unreadable quantity;
        // either way the record gets no step.
        series.damaged.push_back({number, item, r.movementDate.text(), true});
        return;
    }
    const auto quantity = DecimalText::parse(r.quantity.text());
    if (!quantity) {
        series.damaged.push_back({number, item, r.quantity.text(), false});
        return;
    }
    // The stock after the step stays 0 here and is filled in by Finish once the order is known.
    series.steps.push_back({*date, *quantity, 0, type, number});
}

// Orders the steps by date and draws the line through them.
void Finish(Series& series, const QDate& until)
{
    // The sort is stable, so equal dates keep the order in which they were added.
    std::stable_sort(series.steps.begin(), series.steps.end(), [](const Step& a, const Step& b) { return a.date < b.date; });
    double stock = 0;
    series.line.reserve(series.steps.size() * 2 + 1);
    for (Step& s : series.steps) {
        // Example: +5 on d1 then -2 on d2 give (d1,0),(d1,5),(d2,5),(d2,3), the vertical jumps of
        // the step line.
        series.line.push_back({s.date, stock});
        stock += s.change;
        s.stock = stock;
        series.line.push_back({s.date, stock});
    }
    series.finalStock = stock;
    // With no steps the line stays empty and finalStock is 0.
    if (!series.steps.empty() && until.isValid() && until > series.steps.back().date)
        series.line.push_back({until, stock});
}

} // namespace

Series StockOfItem(const std::vector<MovimRecord>& records, const QString& item, const QDate& until)
{
    Series series;
    const QByteArray key = Cp1252::encode(item);
    for (size_t i = 0; i < records.size(); ++i)
        AddMovement(series, records[i], qint64(i) + 1, key, item);
    Finish(series, until);
    return series;
}

Series StockOfItemInFile(const QString& path, const QString& item, const QDate& until)
{
    Series series;
    const QByteArray key = Cp1252::encode(item);
    if (QFileInfo::exists(path)) {
        constexpr qint64 size = qint64(sizeof(MovimRecord));
        // A chunk holds as many whole records as fit in 4 MiB. Within a chunk, numbering goes on
        // from first + 1, and a partial record at the end is not read.
        ReadRecordChunks(path, size, (qint64(4) << 20) / size, [&](const QByteArray& bytes, qint64 first) {
            MovimRecord r;
            qint64 number = first + 1;
            for (qsizetype at = 0; at + size <= bytes.size(); at += size, ++number) {
                std::memcpy(static_cast<void*>(&r), bytes.constData() + at, size_t(size));
                AddMovement(series, r, number, key, item);
            }
        });
    }
    Finish(series, until);
    return series;
}

} // namespace StockChart
