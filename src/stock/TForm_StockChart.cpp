/*
 * Draws the stock chart of one item. Load or LoadFile stores the item and end date, asks
 * StockChart for the series, then calls Draw. Draw rebuilds the title, the three series and both
 * axes from m_series each time, so redrawing after a language change gives translated names. The
 * line comes from the series' line points. Entries and exits are markers placed on the steps whose
 * change is positive or negative.
 */
#include "stock/TForm_StockChart.h"

#include "i18n/core/Language.h"
#include "store/DateText.h"
#include "store/RegionalSettings.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

namespace {

// The x value of a date for the QDateTimeAxis: milliseconds since the epoch at the local start of
// that day, so every point of one day shares one x.
qreal Moment(const QDate& date) { return qreal(date.startOfDay().toMSecsSinceEpoch()); }

} // namespace

TForm_StockChart::TForm_StockChart(QWidget* parent) : TChartWindow(parent)
{
    setObjectName(QStringLiteral("TForm_StockChart"));
}

void TForm_StockChart::Load(const std::vector<MovimRecord>& records, const QString& item, const QDate& until)
{
    m_item = item;
    m_until = until;
    // StockChart works out the series from records already in memory; LoadFile below reads the
    // movement file instead. Both keep item and end date for later redraws.
    m_series = StockChart::StockOfItem(records, item, until);
    Draw();
}

void TForm_StockChart::LoadFile(const QString& path, const QString& item, const QDate& until)
{
    m_item = item;
    m_until = until;
    m_series = StockChart::StockOfItemInFile(path, item, until);
    Draw();
}

void TForm_StockChart::ApplyLanguage()
{
    TChartWindow::ApplyLanguage();
    // Only redraws once an item is loaded, so an empty window is not given an empty title and
    // empty series.
    if (!m_item.isEmpty())
        Draw();
}

void TForm_StockChart::Draw()
{
    // Draw creates new series and axes on every call, so the old ones are cleared first; otherwise
    // a redraw would stack duplicates on the chart.
    ClearChart();
    QChart* chart = Chart();
    const QString title = LangText(QStringLiteral("label_StockChartTitle"), QStringLiteral("Stock of %1")).arg(m_item);
    setWindowTitle(title);
    chart->setTitle(title);

    StockLine = new QLineSeries;
    StockLine->setName(LangText(QStringLiteral("label_StockChartStock"), QStringLiteral("Stock")));
    StockLine->setPen(QPen(QColor(0, 0, 128), 2));
    Entries = new QScatterSeries;
    Entries->setName(LangText(QStringLiteral("label_StockChartEntries"), QStringLiteral("Entries")));
    Entries->setColor(QColor(0, 150, 0));
    Entries->setBorderColor(QColor(0, 100, 0));
    Entries->setMarkerSize(8);
    Exits = new QScatterSeries;
    Exits->setName(LangText(QStringLiteral("label_StockChartExits"), QStringLiteral("Exits")));
    Exits->setColor(QColor(220, 0, 0));
    Exits->setBorderColor(QColor(140, 0, 0));
    Exits->setMarkerSize(8);

    QList<QPointF> line;
    line.reserve(qsizetype(m_series.line.size()));
    for (const StockChart::LinePoint& p : m_series.line)
        line.append(QPointF(Moment(p.date), p.stock));
    StockLine->replace(line);
    QList<QPointF> in, out;
    for (const StockChart::Step& s : m_series.steps) {
        // A step with zero change gets no marker, only its point on the line.
        if (s.change > 0)
            in.append(QPointF(Moment(s.date), s.stock));
        else if (s.change < 0)
            out.append(QPointF(Moment(s.date), s.stock));
    }
    Entries->replace(in);
    Exits->replace(out);
    chart->addSeries(StockLine);
    chart->addSeries(Entries);
    chart->addSeries(Exits);

    auto* dates = new QDateTimeAxis;
    dates->setFormat(RegionalSettings::current().shortDatePattern);
    dates->setTitleText(LangText(QStringLiteral("label_12"), QStringLiteral("Data Movim.")));
    dates->setTickCount(7);
    // The range runs from the first movement to the last line point. Without any, it falls back to
    // the end date, and to today when that is invalid too.
    QDate first = m_series.steps.empty() ? m_until : m_series.steps.front().date;
    QDate last = m_series.line.empty() ? m_until : m_series.line.back().date;
    if (!first.isValid())
        first = last = QDate::currentDate();
    // A single day, e.g. first = last = 10th, is widened to the 10th–11th so the axis range is
    // never empty.
    if (last <= first)
        last = first.addDays(1);
    // One extra day at each end keeps the markers on the first and last dates off the chart's
    // edges.
    dates->setRange(first.addDays(-1).startOfDay(), last.addDays(1).startOfDay());
    auto* values = new QValueAxis;
    values->setTitleText(StockLine->name());
    // Both bounds start at 0, so the value axis always includes zero, even when every stock is
    // positive, and shows how far stock drops below it.
    double low = 0, high = 0;
    for (const StockChart::LinePoint& p : m_series.line) {
        low = std::min(low, p.stock);
        high = std::max(high, p.stock);
    }
    // A flat line, e.g. every stock 0, gives range 0 to 1 instead of an empty one.
    if (high <= low)
        high = low + 1;
    // Five percent headroom above the highest stock: low 0 and high 40 give 0 to 42 before nice
    // numbers round it.
    values->setRange(low, high + (high - low) * 0.05);
    values->applyNiceNumbers();
    values->setLabelFormat(ValueFormat(values->min(), values->max()));
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    // Every series is attached to both axes only after both are added to the chart, since a series
    // can only attach to an axis that the chart already holds.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(dates);
        s->attachAxis(values);
    }
}
