#pragma once

#include "production/core/ProductionCharts.h"
#include "report/TChartWindow.h"

class QStackedBarSeries;

// The hours per month split into production, setup, breakdowns and other stops, as stacked bars,
// for the months of the utilisation screen's "by month": of every equipment or product together, or
// of the one chosen in its list.
class TForm_UtilizHoursChart : public TChartWindow {
    Q_OBJECT
public:
    explicit TForm_UtilizHoursChart(QWidget* parent = nullptr);

    // The entries as the utilisation screen read them, its mode, the months from..to and the keys
    // of its table by month; key: the one chosen (empty: all together).
    void Load(const std::vector<Production::ProductionEntry>& entries, Production::UtilizMode mode, const QDate& from,
              const QDate& to, const QStringList& keys, const QString& key);
    const ProductionCharts::BarChart& Bars() const { return m_bars; }

    QStackedBarSeries* Series = nullptr;

protected:
    void ChoiceChanged() override;
    void ApplyLanguage() override;

private:
    void Draw();

    std::vector<Production::ProductionEntry> m_entries;
    Production::UtilizMode m_mode = Production::UtilizMode::Equipment;
    QDate m_from, m_to;
    QStringList m_keys;
    QString m_key;
    ProductionCharts::BarChart m_bars;
    bool m_loaded = false;
};
