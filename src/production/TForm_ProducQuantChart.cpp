/*
 * Shows the units produced per month as bars in a chart window, for every product or for the one
 * chosen in the window's product list. Load keeps a copy of the quantity table and the product,
 * fills that list from the table's rows and draws. A new choice, or a change of language after the
 * first Load, redraws from the kept table. Draw has ProductionCharts build the bar sets, capped at
 * MaxSeries with the rest under the translated "Others" label, and adds one QBarSet per set to a
 * single new series.
 */
#include "production/TForm_ProducQuantChart.h"

#include "i18n/core/Language.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>

TForm_ProducQuantChart::TForm_ProducQuantChart(QWidget* parent) : TChartWindow(parent)
{
    setObjectName(QStringLiteral("TForm_ProducQuantChart"));
    // The products named one under another at the right, whole.
    Chart()->legend()->setAlignment(Qt::AlignRight);
}

void TForm_ProducQuantChart::Load(const Production::QuantityTable& table, const QString& product)
{
    m_table = table;
    m_product = product;
    m_loaded = true;
    QStringList items;
    for (const Production::QuantityRow& row : table.rows)
        items << row.product;
    // An empty product, or one absent from the table's rows, gives -1 and clears m_product, so the
    // chart then shows every product.
    const int current = product.isEmpty() ? -1 : int(items.indexOf(product));
    if (current < 0)
        m_product.clear();
    SetChoices(LangText(QStringLiteral("label_31"), QStringLiteral("Produto")), items, current);
    Draw();
}

void TForm_ProducQuantChart::ChoiceChanged()
{
    m_product = Choice();
    Draw();
}

void TForm_ProducQuantChart::ApplyLanguage()
{
    TChartWindow::ApplyLanguage();
    // Before the first Load there is no table to draw from, so only the window's own texts change.
    if (m_loaded)
        Draw();
}

void TForm_ProducQuantChart::Draw()
{
    ClearChart();
    const QString title = LangText(QStringLiteral("label_QuantChartTitle"), QStringLiteral("Units produced per month"));
    setWindowTitle(title);
    Chart()->setTitle(m_product.isEmpty() ? title : title + QStringLiteral(" - ") + m_product);
    m_bars = ProductionCharts::ProducedByMonth(m_table, m_product, MaxSeries,
                                               LangText(QStringLiteral("label_ChartOthers"), QStringLiteral("Others")));
    Series = new QBarSeries;
    for (const ProductionCharts::BarSet& b : m_bars.sets) {
        auto* set = new QBarSet(b.label);
        for (double v : b.values)
            set->append(v);
        Series->append(set);
    }
    ShowBars(Series, m_bars.categories, LangText(QStringLiteral("label_ChartUnits"), QStringLiteral("Units")));
    Chart()->legend()->setVisible(m_bars.sets.size() > 1 || m_product.isEmpty());
}
