#pragma once

// A chart in a window of its own (Qt Charts): optionally a list to choose what the chart shows, the
// chart, and below it "Print" (through the print dialog, as every print), "Save ..." (a PNG picture
// or a PDF document) and "Close". The charts of the screens (the stock of an item, the units produced per month, the hours
// per month) derive from it and draw their chart in Chart().

#include <QDialog>
#include <QString>
#include <QStringList>

class QAbstractBarSeries;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class TRe2Buttn;
struct PrintSetup;

class TChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit TChartWindow(QWidget* parent = nullptr);
    ~TChartWindow() override;

    QChart* Chart() const { return m_chart; }
    QChartView* View() const { return ChartView; }

    // The list of what the chart can show, with its caption, "( show all )" first; hidden until
    // given. current: the index in items, or -1 for "( show all )".
    void SetChoices(const QString& caption, const QStringList& items, int current);
    // The item chosen, or empty while "( show all )" is.
    QString Choice() const;

    // The chart as a picture of the window's chart at twice its size on screen.
    QImage Picture() const;
    // Writes the chart to the file: a PDF document for ".pdf", else a PNG picture. The failure, or
    // empty when written.
    QString SaveTo(const QString& path) const;
    // Prints the chart on one page as chosen in the print dialog (printer or PDF file, paper,
    // orientation, copies). The failure, or empty.
    QString PrintOn(const PrintSetup& setup) const;

    // Handlers.
    void Button_ChartPrintClick();
    void Button_ChartSaveClick();

    QLabel* Label_Chart;
    QComboBox* ComboBox_Chart;
    QChartView* ChartView;
    TRe2Buttn* Button_ChartPrint;
    TRe2Buttn* Button_ChartSave;
    TRe2Buttn* Button_ChartClose;

protected:
    // What the chart shows changed (the list's choice, see Choice()): draw it again.
    virtual void ChoiceChanged() {}
    // The window's texts and the chart's in the language in use (the chart is drawn again).
    virtual void ApplyLanguage();
    void changeEvent(QEvent* event) override;
    // Removes every series and axis of the chart, keeping its look.
    void ClearChart();
    // Puts the bars into the chart with the categories along the bottom and a value axis from 0 to
    // the highest bar (of a stacked series, the highest stack) at the left.
    void ShowBars(QAbstractBarSeries* series, const QStringList& categories, const QString& valueTitle);
    // The label format of a value axis over the range: no decimals from a range of 10 on.
    static QString ValueFormat(double low, double high);

private:
    QString FileTitle() const;
    QChart* m_chart;
};
