#include "stock/core/StockChart.h"

#include "store/Cp1252.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <algorithm>

namespace StockChart {

bool ChangesStock(const QString& type) { return type != QLatin1String("HP"); }

Series StockOfItem(const std::vector<MovimRecord>& records, const QString& item, const QDate& until)
{
    Series series;
    const QByteArray key = Cp1252::encode(item);
    for (size_t i = 0; i < records.size(); ++i) {
        const MovimRecord& r = records[i];
        if (!r.item.equals(key))
            continue;
        const QString type = r.type.text();
        if (!ChangesStock(type))
            continue;
        const auto date = DateText::parse(r.movementDate.text());
        if (!date) {
            series.damaged.push_back({qint64(i) + 1, item, r.movementDate.text(), true});
            continue;
        }
        const auto quantity = DecimalText::parse(r.quantity.text());
        if (!quantity) {
            series.damaged.push_back({qint64(i) + 1, item, r.quantity.text(), false});
            continue;
        }
        series.steps.push_back({*date, *quantity, 0, type, qint64(i) + 1});
    }
    std::stable_sort(series.steps.begin(), series.steps.end(), [](const Step& a, const Step& b) { return a.date < b.date; });
    double stock = 0;
    series.line.reserve(series.steps.size() * 2 + 1);
    for (Step& s : series.steps) {
        series.line.push_back({s.date, stock});
        stock += s.change;
        s.stock = stock;
        series.line.push_back({s.date, stock});
    }
    series.finalStock = stock;
    if (!series.steps.empty() && until.isValid() && until > series.steps.back().date)
        series.line.push_back({until, stock});
    return series;
}

} // namespace StockChart
