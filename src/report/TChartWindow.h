#pragma once

// A chart in a window of its own (Qt Charts): optionally a list to choose what the chart shows, the
// chart, and below it the printer with "Print", "Save ..." (a PNG picture or a PDF document) and
// "Close". The charts of the screens (the stock of an item, the units produced per month, the hours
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

class TChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit TChartWindow(QWidget* parent = nullptr);
    ~TChartWindow() override;

    QChart* Chart() const { return m_chart; }
    QChartView* View() const { return ChartView; }

    // The list of what the chart can show, with its caption; hidden until given.
    void SetChoices(const QString& caption, const QStringList& items, int current);
    int Choice() const;

    // The chart as a picture of the window's chart at twice its size on screen.
    QImage Picture() const;
    // Writes the chart to the file: a PDF document for ".pdf", else a PNG picture. The failure, or
    // empty when written.
    QString SaveTo(const QString& path) const;
    // Prints the chart on the printer ("PDF": into the file, which must be given). The failure, or
    // empty.
    QString PrintOn(const QString& printer, const QString& pdfFile = QString()) const;

    // Handlers.
    void Button_ChartPrintClick();
    void Button_ChartSaveClick();

    QLabel* Label_Chart;
    QComboBox* ComboBox_Chart;
    QChartView* ChartView;
    QComboBox* ComboBox_ChartPrinter;
    TRe2Buttn* Button_ChartPrint;
    TRe2Buttn* Button_ChartSave;
    TRe2Buttn* Button_ChartClose;

protected:
    // What the chart shows changed (the list's choice): draw it again.
    virtual void ChoiceChanged(int index) { Q_UNUSED(index); }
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
