#pragma once

#include "production/core/ProductionCharts.h"
#include "report/TChartWindow.h"

class QBarSeries;

// The units produced per month as bars, one series per product or the product chosen in its list,
// from the table of the quantities view.
class TForm_ProducQuantChart : public TChartWindow {
    Q_OBJECT
public:
    // At most this many series: beyond, the products that made the fewest units share one.
    static constexpr int MaxSeries = 12;

    explicit TForm_ProducQuantChart(QWidget* parent = nullptr);

    // Draws the table's months; product: the one chosen (empty: every product).
    void Load(const Production::QuantityTable& table, const QString& product);
    const ProductionCharts::BarChart& Bars() const { return m_bars; }

    QBarSeries* Series = nullptr;

protected:
    void ChoiceChanged() override;
    void ApplyLanguage() override;

private:
    void Draw();

    Production::QuantityTable m_table;
    QString m_product;
    ProductionCharts::BarChart m_bars;
    bool m_loaded = false;
};
