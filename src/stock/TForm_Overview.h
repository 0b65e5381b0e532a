#pragma once

#include "shell/ScreenForm.h"
#include "stock/core/Overview.h"

class QLabel;
class StringGrid;
class TRe2Buttn;

// The factory at a glance, from the files as they are stored: the late client orders, the raw
// materials that run out within ten working days, the products in shortfall, the equipment this
// week and last week, and the newest bookings. A double click on a line opens the screen behind it
// with that line chosen; a click makes the list the one that printing and saving take.
class TForm_Overview : public ScreenForm {
    Q_OBJECT
public:
    explicit TForm_Overview(QWidget* parent = nullptr);

    QAbstractButton* CloseButton() const override;
    StringGrid* MainGrid() const override { return StringGrid_OverviewLate; }
    void ApplyFormLanguage() override;

    const Overview::Result& Result() const { return m_result; }
    // The screen's title ("Overview"), as the menu table gives it.
    static QString ScreenTitleText();
    // The menu command behind a line of a list and what it looks for in that screen's grid.
    struct Behind {
        QString menuItem = QString();
        int column = -1; // the grid's column holding `text`
        QString text = QString();
        int column2 = -1; // and a second one, when one is not enough (a product's type)
        QString text2 = QString();
    };
    Behind BehindLine(const StringGrid* grid, int row) const;

    // Handlers.
    void GridClick(StringGrid* grid);
    void GridDblClick(StringGrid* grid, int row);
    void Button_OverviewRefreshClick();

    QLabel* Label_OverviewLate;
    StringGrid* StringGrid_OverviewLate;
    QLabel* Label_OverviewRunOut;
    StringGrid* StringGrid_OverviewRunOut;
    QLabel* Label_OverviewShort;
    StringGrid* StringGrid_OverviewShort;
    QLabel* Label_OverviewWeeks;
    StringGrid* StringGrid_OverviewWeeks;
    QLabel* Label_OverviewNewest;
    StringGrid* StringGrid_OverviewNewest;
    QLabel* Label_OverviewHint;
    TRe2Buttn* Button_OverviewRefresh;
    TRe2Buttn* Button_OverviewClose;

protected:
    void LoadData() override;
    void AfterShow() override;
    void FormCloseScreen() override;

private:
    void ShowResult();
    void ApplyCaptions();
    QString ListTitle(const StringGrid* grid) const;
    QList<StringGrid*> Grids() const;

    Overview::Result m_result;
    QString m_problems;
};
