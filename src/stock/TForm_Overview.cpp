/*
 * Builds a read-only overview screen of five lists (late client orders, raw materials running out,
 * products in shortfall, equipment by week, newest bookings), all filled from one Overview::Result
 * that Compute builds from the files in DatabaseFolder. LoadData computes the result and its
 * problem text, and ShowResult puts the rows into the grids. ShowResult then calls
 * ApplyFormLanguage, which writes the headings, the captions with their counts and the kind names
 * of the newest bookings, so it has to run after the rows are set. A click makes a list
 * CurrentGrid under a combined title. A double click maps the line through BehindLine to a menu
 * command, runs it, and picks the matching row in the grid of the screen that opened. Problems are
 * shown as a warning after the screen shows and after each refresh.
 */
#include "stock/TForm_Overview.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"
#include "shell/ConnectGuarded.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/MessageBox.h"
#include "shell/ScreenControls.h"
#include "shell/ShellHost.h"
#include "shell/StringGrid.h"
#include "stock/core/GlobalView.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Overview;

namespace {

const QColor Red(255, 0, 0);
// A booking older than this many days is drawn in red.
constexpr int kStaleDays = 7;

// Looks the key up in the language texts and falls back to the built-in text, which is read as
// UTF-8 so accented defaults keep their letters.
QString Text(const char* key, const char* builtIn) { return LangText(QString::fromLatin1(key), QString::fromUtf8(builtIn)); }

// Hidden columns get width 0 before the shares are set, and the shares spread the grid's width
// over its columns.
StringGrid* NewList(QWidget* parent, const char* name, int columns, const QList<int>& hidden, const QList<double>& shares)
{
    auto* grid = Named(new StringGrid(parent), name);
    grid->setColCount(columns);
    for (int c : hidden)
        grid->setColWidths(c, 0);
    grid->setColumnShares(shares);
    return grid;
}

QLabel* NewCaption(QWidget* parent, const char* name)
{
    QLabel* label = NewLabel(parent, name, QString());
    label->setWordWrap(true); // a narrow window takes a caption on two lines
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(pal);
    return label;
}

// The grid's first row (from 1) whose cells hold the texts; 0 for none.
int FindRow(const StringGrid* grid, int col, const QString& text, int col2, const QString& text2)
{
    // The search starts at row 1 to skip the title row. A col2 below 0 means only the first text
    // is compared; for example, a late order's Behind has column2 -1, so the first row whose
    // column 6 holds the record is returned.
    for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->Cells(col, r) == text && (col2 < 0 || grid->Cells(col2, r) == text2))
            return r;
    return 0;
}

} // namespace

TForm_Overview::TForm_Overview(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_Overview"));
    Label_OverviewLate = NewCaption(this, "Label_OverviewLate");
    // The record and the sort key stay hidden. The record is read by BehindLine, and the sort key
    // orders the date column.
    StringGrid_OverviewLate = NewList(this, "StringGrid_OverviewLate", LateColumns, {LateRecord, LateSortKey},
                                      {0.27, 0.33, 0.15, 0.12, 0.13});
    // A click on the date title sorts by the hidden sort-key column rather than by the shown date
    // text.
    StringGrid_OverviewLate->setTitleSortColumn(LateDate, LateSortKey);
    Label_OverviewRunOut = NewCaption(this, "Label_OverviewRunOut");
    StringGrid_OverviewRunOut = NewList(this, "StringGrid_OverviewRunOut", RunColumns, {RunSortKey},
                                        {0.28, 0.11, 0.11, 0.11, 0.11, 0.15, 0.13});
    StringGrid_OverviewRunOut->setTitleSortColumn(RunDate, RunSortKey);
    Label_OverviewShort = NewCaption(this, "Label_OverviewShort");
    StringGrid_OverviewShort = NewList(this, "StringGrid_OverviewShort", GlobalView::ProductColumns, {GlobalView::ProdNumber},
                                       {0.36, 0.19, 0.15, 0.15, 0.15});
    Label_OverviewWeeks = NewCaption(this, "Label_OverviewWeeks");
    StringGrid_OverviewWeeks = NewList(this, "StringGrid_OverviewWeeks", WeekColumns, {},
                                       {0.20, 0.11, 0.11, 0.12, 0.15, 0.15, 0.16});
    Label_OverviewNewest = NewCaption(this, "Label_OverviewNewest");
    StringGrid_OverviewNewest = NewList(this, "StringGrid_OverviewNewest", NewestColumns, {NewRecord, NewKind},
                                        {0.32, 0.17, 0.13, 0.38});
    // Title clicks do not re-sort this list, so its rows keep the order SetDataRows gave them.
    StringGrid_OverviewNewest->setSortOnTitleClick(false);
    Label_OverviewHint = NewLabel(this, "Label_OverviewHint", QString());
    Label_OverviewHint->setWordWrap(true);
    Label_OverviewHint->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    Button_OverviewRefresh = NewButton(this, "Button_OverviewRefresh", QStringLiteral("Refresh"));
    Button_OverviewClose = NewButton(this, "Button_OverviewClose", Caption::Close());

    // In red: days late, a run-out date today or earlier, what is not available, an old booking.
    StringGrid_OverviewLate->setCellStyler([this](int col, int row, CellStyle& s) {
        // An empty first data cell is taken to mean the list holds no data, and then nothing is
        // coloured.
        if (row > 0 && col == LateDays && !StringGrid_OverviewLate->Cells(0, 1).isEmpty())
            s.foreground = Red;
    });
    StringGrid_OverviewRunOut->setCellStyler([this](int col, int row, CellStyle& s) {
        if (row < 1 || col != RunDate)
            return;
        // A cell that does not parse as a date stays uncoloured. A run-out date equal to today
        // already counts as red.
        const auto date = DateText::parse(StringGrid_OverviewRunOut->Cells(col, row));
        if (date && *date <= Clock::today())
            s.foreground = Red;
    });
    StringGrid_OverviewShort->setCellStyler([this](int col, int row, CellStyle& s) {
        if (row > 0 && col == GlobalView::ProdAvailable && !StringGrid_OverviewShort->Cells(0, 1).isEmpty())
            s.foreground = Red;
    });
    StringGrid_OverviewNewest->setCellStyler([this](int col, int row, CellStyle& s) {
        if (row < 1 || (col != NewDate && col != NewDays))
            return;
        // The date and days cells of a row both go red when the days parse as more than
        // kStaleDays; for example, 8 days is red and 7 is not.
        const auto days = DecimalText::parse(StringGrid_OverviewNewest->Cells(NewDays, row));
        if (days && *days > kStaleDays)
            s.foreground = Red;
    });

    // Two equal columns: late orders and shortfall in rows 0–1, run-out and weeks in rows 3–4,
    // newest bookings in rows 6–7. Rows 2 and 5 are 4-pixel gaps, and the hint with the buttons
    // spans rows 6–7 of the right column.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(2);
    layout->addWidget(Label_OverviewLate, 0, 0);
    layout->addWidget(StringGrid_OverviewLate, 1, 0);
    layout->addWidget(Label_OverviewShort, 0, 1);
    layout->addWidget(StringGrid_OverviewShort, 1, 1);
    layout->setRowMinimumHeight(2, 4);
    layout->addWidget(Label_OverviewRunOut, 3, 0);
    layout->addWidget(StringGrid_OverviewRunOut, 4, 0);
    layout->addWidget(Label_OverviewWeeks, 3, 1);
    layout->addWidget(StringGrid_OverviewWeeks, 4, 1);
    layout->setRowMinimumHeight(5, 4);
    layout->addWidget(Label_OverviewNewest, 6, 0);
    layout->addWidget(StringGrid_OverviewNewest, 7, 0);
    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    side->addWidget(Label_OverviewHint, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_OverviewRefresh);
    buttons->addSpacing(6);
    buttons->addWidget(Button_OverviewClose);
    side->addLayout(buttons);
    layout->addLayout(side, 6, 1, 2, 1);
    // Only the two upper pairs of lists take extra height. The newest list has a fixed height.
    layout->setRowStretch(1, 1);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // The newest bookings: three lines, shown whole.
    StringGrid_OverviewNewest->setFixedHeight(StringGrid_OverviewNewest->horizontalHeader()->sizeHint().height()
                                              + 3 * StringGrid_OverviewNewest->DefaultRowHeight()
                                              + 2 * StringGrid_OverviewNewest->frameWidth() + 2);
    StringGrid_OverviewNewest->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    setInitialSortColumn(-1); // every list keeps the order it was made in

    // The lambdas capture the grid, so a single pair of handlers serves all five lists.
    for (StringGrid* grid : Grids()) {
        ConnectGuarded(grid, &StringGrid::cellClicked, this, [this, grid] { GridClick(grid); });
        ConnectGuarded(grid, &StringGrid::cellDoubleClicked, this,
                       [this, grid](int, int row) { GridDblClick(grid, row); });
    }
    ConnectGuarded(Button_OverviewRefresh, &QAbstractButton::clicked, this,
                   &TForm_Overview::Button_OverviewRefreshClick);
}

QAbstractButton* TForm_Overview::CloseButton() const { return Button_OverviewClose; }

// This order is used to connect the handlers, to fit the first columns, and to tell whether
// CurrentGrid belongs to this screen.
QList<StringGrid*> TForm_Overview::Grids() const
{
    return {StringGrid_OverviewLate, StringGrid_OverviewShort, StringGrid_OverviewRunOut, StringGrid_OverviewWeeks,
            StringGrid_OverviewNewest};
}

// The newest-bookings title is the fallback, so any grid not matched above gets it.
QString TForm_Overview::ListTitle(const StringGrid* grid) const
{
    if (grid == StringGrid_OverviewLate)
        return Text("label_OverviewLate", "Late client orders");
    // The day count comes from a default-constructed Settings, not from the settings LoadData
    // passes to Compute.
    if (grid == StringGrid_OverviewRunOut)
        return Text("label_OverviewRunOut", "Raw materials running out within %1 working days")
            .arg(Overview::Settings{}.runOutWorkingDays);
    if (grid == StringGrid_OverviewShort)
        return Text("label_OverviewShort", "Products in shortfall");
    if (grid == StringGrid_OverviewWeeks)
        return Text("label_OverviewWeeks", "Equipment this week and last week");
    return Text("label_OverviewNewest", "Newest bookings");
}

void TForm_Overview::ApplyFormLanguage()
{
    // Each heading row is written in column order, so the order of these texts must match the
    // column constants of its list.
    StringGrid_OverviewLate->setRowTexts(0, {Text("label_4", "Cliente"), Text("label_31", "Produto"), Text("label_11", "Date"),
                                             Text("label_OverviewOpen", "Open"), Text("label_OverviewDaysLate", "Days late")});
    StringGrid_OverviewRunOut->setRowTexts(0, {Text("label_23", "Matéria Prima"), QStringLiteral("Stock"),
                                               Text("label_39", "Reservado"), Text("label_14", "Encomendas"),
                                               Text("label_97", "Quant/dia"), Text("label_OverviewRunsOut", "Runs out"),
                                               Text("label_OverviewDaysLeft", "Days left")});
    StringGrid_OverviewShort->setRowTexts(0, {Text("label_31", "Produto"), Text("label_6", "Tipo"), QStringLiteral("Stock"),
                                              Text("label_OverviewOrdered", "Ordered"), Text("label_96", "Disponivel")});
    StringGrid_OverviewWeeks->setRowTexts(0, {Text("label_18", "Equipamento"), Text("label_OverviewHours", "Hours"),
                                              Text("label_OverviewUnits", "Units"), Text("label_OverviewShare", "% prod."),
                                              Text("label_OverviewLastHours", "Prev. hours"),
                                              Text("label_OverviewLastUnits", "Prev. units"),
                                              Text("label_OverviewLastShare", "Prev. % prod.")});
    StringGrid_OverviewNewest->setRowTexts(0, {Text("label_OverviewWhat", "Bookings"), Text("label_11", "Date"),
                                               Text("label_OverviewDaysSince", "Days ago"), Text("label_OverviewItem", "Item")});
    Label_OverviewHint->setText(Text("label_OverviewHint", "Double-click a line to open its screen."));
    SetCaption(Button_OverviewRefresh, QStringLiteral("button_refresh"), QStringLiteral("Refresh"));
    // The captions are rewritten here as well, so a change of language also changes the counted
    // titles.
    ApplyCaptions();
    // The kinds of the newest bookings.
    const QString kinds[] = {Text("label_OverviewNewMaterial", "Raw-material movements"),
                             Text("label_OverviewNewProduct", "Product movements"),
                             Text("label_OverviewNewEntry", "Production entries")};
    // The hidden NewKind column holds the kind's index as text, and the visible NewWhat cell is
    // rewritten from it on every call, so a new language takes effect again. An empty or
    // out-of-range kind leaves the cell as it is.
    for (int r = 1; r < StringGrid_OverviewNewest->RowCount(); ++r) {
        const int kind = StringGrid_OverviewNewest->Cells(NewKind, r).toInt();
        if (!StringGrid_OverviewNewest->Cells(NewKind, r).isEmpty() && kind >= 0 && kind < NewestKinds)
            StringGrid_OverviewNewest->setCells(NewWhat, r, kinds[kind]);
    }
}

void TForm_Overview::ApplyCaptions()
{
    // The count in brackets is the size of the result's list, not the grid's row count.
    auto counted = [this](const StringGrid* grid, size_t count) {
        return ListTitle(grid) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
    };
    Label_OverviewLate->setText(counted(StringGrid_OverviewLate, m_result.late.size()));
    Label_OverviewRunOut->setText(counted(StringGrid_OverviewRunOut, m_result.runOut.size()));
    Label_OverviewShort->setText(counted(StringGrid_OverviewShort, m_result.shortfall.size()));
    // The week list's caption names the first days of both weeks only when Compute gave a valid
    // thisWeek; otherwise the plain title is shown.
    Label_OverviewWeeks->setText(m_result.thisWeek.isValid()
                                     ? Text("label_OverviewWeeksFrom", "Equipment: this week from %1, last week from %2")
                                           .arg(DateText::DateToStr(m_result.thisWeek), DateText::DateToStr(m_result.lastWeek))
                                     : ListTitle(StringGrid_OverviewWeeks));
    Label_OverviewNewest->setText(ListTitle(StringGrid_OverviewNewest));
}

void TForm_Overview::LoadData()
{
    // The company settings and the production client come from the program. No warning is shown
    // here; AfterShow and the refresh button show it.
    Overview::Settings settings;
    settings.company = OrderCalculation::Settings::FromProgram();
    settings.productionClient = ProductionClient();
    m_result = Compute(DatabaseFolder, settings);
    m_problems = GlobalView::ProblemText(m_result.problems);
    ShowResult();
}

void TForm_Overview::ShowResult()
{
    // The rows go in first, because ApplyFormLanguage then writes kind names into the newest rows
    // and FitFirstColumn measures the final texts.
    SetDataRows(StringGrid_OverviewLate, m_result.late);
    SetDataRows(StringGrid_OverviewRunOut, m_result.runOut);
    SetDataRows(StringGrid_OverviewShort, m_result.shortfall);
    SetDataRows(StringGrid_OverviewWeeks, m_result.weeks);
    SetDataRows(StringGrid_OverviewNewest, m_result.newest);
    ApplyFormLanguage();
    for (StringGrid* grid : Grids())
        grid->FitFirstColumn();
}

QString TForm_Overview::ScreenTitleText()
{
    return Text("label_OverviewTitle", "Overview");
}

void TForm_Overview::AfterShow()
{
    if (!m_problems.isEmpty())
        MessageBox::warning(m_problems);
}

// A click may have left the late list titled with its list name added, so its title is reset to
// the screen title alone. CurrentGrid is moved to the late list only when it still points at one
// of this screen's lists.
void TForm_Overview::FormCloseScreen()
{
    // The history names the screen by its own title.
    StringGrid_OverviewLate->setScreenTitle(ScreenTitleText());
    if (Grids().contains(CurrentGrid.data()))
        CurrentGrid = StringGrid_OverviewLate;
}

void TForm_Overview::Button_OverviewRefreshClick()
{
    // The busy cursor stays for the whole reload, and the warning is shown after it ends.
    Hourglass hourglass;
    LoadData();
    if (!m_problems.isEmpty())
        MessageBox::warning(m_problems);
}

void TForm_Overview::GridClick(StringGrid* grid)
{
    // Printing and saving take the list clicked last, under its own title.
    grid->setScreenTitle(ScreenTitleText() + QStringLiteral(" - ") + ListTitle(grid));
    CurrentGrid = grid;
}

TForm_Overview::Behind TForm_Overview::BehindLine(const StringGrid* grid, int row) const
{
    Behind b;
    // The title row, a row past the end and a row with an empty first cell all give the empty
    // Behind, whose empty menuItem makes a double click do nothing.
    if (row < 1 || row >= grid->RowCount() || grid->Cells(0, row).isEmpty())
        return b;
    if (grid == StringGrid_OverviewLate)
        return {QStringLiteral("menu_EditEncomProduto"), 6, grid->Cells(LateRecord, row)}; // the order's record
    if (grid == StringGrid_OverviewRunOut)
        return {QStringLiteral("menu_PlanStockMatPrima"), 0, grid->Cells(RunMaterial, row)};
    if (grid == StringGrid_OverviewShort)
        return {QStringLiteral("menu_ViewGlobal"), GlobalView::ProdName, grid->Cells(GlobalView::ProdName, row),
                GlobalView::ProdType, grid->Cells(GlobalView::ProdType, row)};
    if (grid == StringGrid_OverviewWeeks)
        return {QStringLiteral("menu_ViewProducIndicesUtil"), 0, grid->Cells(WeekEquipment, row)};
    if (grid == StringGrid_OverviewNewest) {
        const QString record = grid->Cells(NewRecord, row);
        if (record.isEmpty())
            return b; // nothing booked yet
        // The hidden NewKind cell chooses the screen; any kind other than the two movement kinds
        // falls to the default branch.
        switch (grid->Cells(NewKind, row).toInt()) {
        case MaterialMovements: return {QStringLiteral("menu_ViewMovimMatPrima"), 6, record};
        case ProductMovements: return {QStringLiteral("menu_ViewMovimProduto"), 6, record};
        default: {
            // The entries screen where entries are made here, else the quantities of the product.
            ShellHost* shell = Shell();
            const QAction* entries = shell && shell->MainWindow()
                                         ? shell->MainWindow()->findChild<QAction*>(QStringLiteral("menu_EditProducaoEntradas"))
                                         : nullptr;
            // Column -1 means the entries screen opens without a row being sought.
            if (entries && entries->isEnabled())
                return {QStringLiteral("menu_EditProducaoEntradas"), -1, QString()};
            return {QStringLiteral("menu_ViewProducQuantidades"), 0, grid->Cells(NewItem, row)};
        }
        }
    }
    return b;
}

void TForm_Overview::GridDblClick(StringGrid* grid, int row)
{
    // The shell is checked after BehindLine, and both an empty menu item and a missing shell end
    // the call here.
    const Behind behind = BehindLine(grid, row);
    ShellHost* shell = Shell();
    if (behind.menuItem.isEmpty() || !shell)
        return;
    // This screen closes as the other opens: nothing of it is used after this.
    shell->RunMenuCommand(behind.menuItem);
    // After the command runs, CurrentGrid is taken as the grid of the screen it opened. If it is
    // still one of these lists, no other screen took over and nothing is sought.
    StringGrid* opened = CurrentGrid.data();
    if (!opened || behind.column < 0 || Grids().contains(opened))
        return;
    // FindRow returns 0 when no row matches, and then the opened grid's row is left unchanged.
    if (const int found = FindRow(opened, behind.column, behind.text, behind.column2, behind.text2))
        opened->setRow(found);
}
