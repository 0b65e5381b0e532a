#pragma once

#include "report/TChartWindow.h"
#include "stock/core/StockChart.h"

class QLineSeries;
class QScatterSeries;

// The stock of one raw material or product over time, from its movements: a step line by movement
// date, each entry and exit marked. Opened from the movements view when one item is chosen.
class TForm_StockChart : public TChartWindow {
    Q_OBJECT
public:
    explicit TForm_StockChart(QWidget* parent = nullptr);

    // Draws the stock of the item from the movements; the line runs on to `until`.
    void Load(const std::vector<MovimRecord>& records, const QString& item, const QDate& until);
    // The item's stock from the movement file itself.
    void LoadFile(const QString& path, const QString& item, const QDate& until);
    const StockChart::Series& Series() const { return m_series; }
    QString Item() const { return m_item; }

    QLineSeries* StockLine = nullptr;
    QScatterSeries* Entries = nullptr;
    QScatterSeries* Exits = nullptr;

protected:
    void ApplyLanguage() override;

private:
    void Draw();

    QString m_item;
    QDate m_until;
    StockChart::Series m_series;
};
