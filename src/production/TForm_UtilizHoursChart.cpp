/*
 * Keeps a copy of what Load hands over (entries, mode, month range, keys and chosen key) and
 * redraws the stacked bars whenever the window's list choice or the language changes. Draw clears
 * the chart, puts the range and the chosen key in the title, and asks
 * ProductionCharts::HoursByMonthParts for one value set per part. It then colours the sets in
 * turn. m_loaded keeps ApplyLanguage from drawing before the first Load.
 */
#include "production/TForm_UtilizHoursChart.h"

#include "i18n/core/Language.h"
#include "store/DateText.h"

#include <QBarSet>
#include <QChart>
#include <QStackedBarSeries>

TForm_UtilizHoursChart::TForm_UtilizHoursChart(QWidget* parent) : TChartWindow(parent)
{
    setObjectName(QStringLiteral("TForm_UtilizHoursChart"));
}

void TForm_UtilizHoursChart::Load(const std::vector<Production::ProductionEntry>& entries, Production::UtilizMode mode,
                                  const QDate& from, const QDate& to, const QStringList& keys, const QString& key)
{
    m_entries = entries;
    m_mode = mode;
    m_from = from;
    m_to = to;
    m_keys = keys;
    // A key that is not among the table's keys falls back to empty, meaning all keys together, and
    // the list then gets index -1.
    m_key = keys.contains(key) ? key : QString();
    m_loaded = true;
    const QString caption = mode == Production::UtilizMode::Product ? LangText(QStringLiteral("label_31"), QStringLiteral("Produto"))
                                                                    : LangText(QStringLiteral("label_18"), QStringLiteral("Equipamento"));
    SetChoices(caption, keys, m_key.isEmpty() ? -1 : int(keys.indexOf(m_key)));
    Draw();
}

void TForm_UtilizHoursChart::ChoiceChanged()
{
    m_key = Choice();
    Draw();
}

void TForm_UtilizHoursChart::ApplyLanguage()
{
    TChartWindow::ApplyLanguage();
    // Before any Load there are no months to draw, so only the base window's texts are changed.
    if (m_loaded)
        Draw();
}

void TForm_UtilizHoursChart::Draw()
{
    ClearChart();
    const QString title = LangText(QStringLiteral("label_HoursChartTitle"), QStringLiteral("Hours per month"));
    setWindowTitle(title);
    const QString range = DateText::DateToStr(m_from) + QStringLiteral(" - ") + DateText::DateToStr(m_to);
    Chart()->setTitle(title + QStringLiteral(" (") + range + QLatin1Char(')')
                      + (m_key.isEmpty() ? QString() : QStringLiteral(" - ") + m_key));
    const QStringList parts{LangText(QStringLiteral("label_HoursProduction"), QStringLiteral("Production")),
                            LangText(QStringLiteral("label_HoursSetup"), QStringLiteral("Setup")),
                            LangText(QStringLiteral("label_HoursBreakdown"), QStringLiteral("Breakdown")),
                            LangText(QStringLiteral("label_HoursStops"), QStringLiteral("Other stops"))};
    // The four translated part names go in as set labels; the result stays in m_bars so that
    // Bars() returns exactly what was drawn.
    m_bars = ProductionCharts::HoursByMonthParts(m_entries, m_mode, m_key, m_from, m_to, parts);
    const QColor colours[] = {QColor(60, 150, 60), QColor(90, 140, 220), QColor(220, 70, 60), QColor(240, 190, 60)};
    Series = new QStackedBarSeries;
    for (size_t i = 0; i < m_bars.sets.size(); ++i) {
        auto* set = new QBarSet(m_bars.sets[i].label);
        // Green, blue, red and yellow are given by set index modulo 4, so a fifth set would take
        // the first colour again instead of reading past the array.
        set->setColor(colours[i % 4]);
        for (double v : m_bars.sets[i].values)
            set->append(v);
        Series->append(set);
    }
    ShowBars(Series, m_bars.categories, LangText(QStringLiteral("label_ChartHours"), QStringLiteral("Hours")));
}
