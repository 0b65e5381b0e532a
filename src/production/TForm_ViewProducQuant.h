#pragma once

#include "production/core/ProductionQuantities.h"
#include "shell/ScreenForm.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QScrollBar;
class StringGrid;
class TForm_ProducQuantChart;
class TRe2Buttn;

// The units produced of each product and type in each month of a date range, with a totals row and
// a totals column. The range starts as the span of all production entries and stays inside it; it
// holds at most the last 120 months of what was asked, and says so.
class TForm_ViewProducQuant : public ScreenForm {
    Q_OBJECT
public:
    explicit TForm_ViewProducQuant(QWidget* parent = nullptr);

    QAbstractButton* CloseButton() const override;
    StringGrid* MainGrid() const override { return StringGrid18; }
    void ApplyFormLanguage() override;

    // Handlers.
    void Button_ViewProducQuantDateClick();
    void Scroll_Edit6Change(int position);
    void Scroll_Edit7Change(int position);
    void StringGrid18TitleClick(int col);
    // The units of the table per month as bars: every product, or the one of the selected row.
    void Button_ViewProducQuantChartClick();
    TForm_ProducQuantChart* ChartWindow() const;
    const Production::QuantityTable& Table() const { return m_table; }

    QLabel* Label_ViewProducQuantFrom;
    QLineEdit* Edit6; // From
    QScrollBar* Scroll_Edit6;
    QLabel* Label_ViewProducQuantTo;
    QLineEdit* Edit7; // To
    QScrollBar* Scroll_Edit7;
    TRe2Buttn* Button_ViewProducQuantDate;
    TRe2Buttn* Button_ViewProducQuantClose;
    TRe2Buttn* Button_ViewProducQuantChart;
    QLabel* Label_ViewProducQuantCapped; // shown when the range was cut to its last months
    StringGrid* StringGrid18;

protected:
    void FormShow() override;
    void FormCloseScreen() override;
    void FormResize() override;

private:
    // Empties the table and builds it for the range from..to.
    void BuildTable(const QDate& from, const QDate& to);
    // The date in the box, or none (the box's text is named and the box gets the focus).
    std::optional<QDate> DateIn(QLineEdit* box);

    std::vector<Production::ProductionEntry> m_entries;
    std::vector<QString> m_products; // the texts of the entries' product numbers
    Production::DateSpan m_span;
    Production::QuantityTable m_table; // the table shown
    QPointer<TForm_ProducQuantChart> m_chartWindow;
    int m_chosenRow = 0; // the data row the user clicked last (0: none), whose product the chart shows
};
