/*
 * Shows equipment utilisation from the production hour entries, by equipment or by product: each
 * key's quantity, cycle, production hours and the shares of breakdowns and other stops, with the
 * clicked row's hours summarised below the grid. FormShow must run first, since it creates the
 * list and chart windows and reads m_entries, which every computation here uses. LoadMode fills
 * the key list and computes the whole result, and picking one key recomputes for it alone.
 * ShowResult writes m_result into the grid, the total and the date range of the "by month ..."
 * chooser. The chooser's OK fills the list window with hours per month and shows it modal, and a
 * button there opens the hours chart over it.
 */
#include "production/TForm_Utiliz.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"
#include "i18n/core/Settings.h"
#include "production/AnalysisScreens.h"
#include "production/core/ProductionQuantities.h"
#include "production/TForm4.h"
#include "production/TForm_UtilizHoursChart.h"
#include "report/TForm2.h"
#include "shell/ConnectGuarded.h"
#include "shell/DesktopServices.h"
#include "shell/GridRoutines.h"
#include "shell/InputChecks.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/PanelDrag.h"
#include "shell/ScreenControls.h"
#include "shell/ShellHost.h"
#include "shell/StringGrid.h"
#include "store/AccessPatterns.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Production;

namespace {

// Colour of the cycle column in data rows.
const QColor Green(0, 128, 0);
// Colour of the three share columns in data rows.
const QColor Grey(128, 128, 128);
// Leftmost x at which the date chooser opens, moved further left when the screen is too narrow.
constexpr int ChooserLeft = 307;

// Summary boxes only display the clicked row, so they are read-only and take focus only by click,
// which leaves them out of the tab order.
QLineEdit* NewSummaryBox(QWidget* parent, const char* name)
{
    QLineEdit* box = NewEdit(parent, name, 20);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// The bar beside a date box steps the date.
void StepWithBar(QScrollBar* bar, QLineEdit* box, int position)
{
    // SteppedDate gives no value when the bar move yields no date, and the box is then left as it
    // is.
    if (const auto date = SteppedDate(bar, box, position))
        box->setText(DateText::DateToStr(*date));
}

} // namespace


TForm_Utiliz::TForm_Utiliz(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_Utiliz"));
    // Row 0 is the heading; row 1 is the single data row that stays, blank, when there is nothing
    // to show.
    StringGrid16 = Named(new StringGrid(this), "StringGrid16");
    StringGrid16->setColCount(ColumnCount);
    StringGrid16->setRowCount(2);
    StringGrid16->setRowTexts(0, {QStringLiteral("Equipamento"), QStringLiteral("quant"), QStringLiteral("cycl."),
                                  QStringLiteral("prod."), QStringLiteral("< %"), QStringLiteral("avaria."),
                                  QStringLiteral("< %"), QStringLiteral("divers."), QStringLiteral("< %")});
    // Columns from ColBlank on get zero width, so they hold values without being seen.
    for (int col = ColBlank; col < ColumnCount; ++col)
        StringGrid16->setColWidths(col, 0);
    // Rows whose key is undefined are kept below the others.
    KeepUndefinedRowsLast(StringGrid16);
    StringGrid16->setCellStyler([this](int col, int row, CellStyle& s) {
        // Numeric columns from the cycle to the stops share are centred.
        if (col >= ColCycle && col <= ColStopsShare)
            s.alignment = Qt::AlignHCenter | Qt::AlignTop;
        // Data styling is skipped for the heading and also when row 1 has no key, which is the
        // blank placeholder ShowResult leaves for an empty result.
        if (row == 0 || StringGrid16->Cells(ColKey, 1).isEmpty())
            return;
        // Cycle stands out in bold green; each share column beside its hours is italic grey.
        if (col == ColCycle) {
            s.bold = true;
            s.foreground = Green;
        } else if (col == ColProdShare || col == ColBreakdownShare || col == ColStopsShare) {
            s.italic = true;
            s.foreground = Grey;
        }
    });

    // The two mode buttons decide which of the two pick lists is active.
    RadioButton_UtilizEquip = Named(new QRadioButton(QStringLiteral("Por Equipamento"), this), "RadioButton_UtilizEquip");
    RadioButton_UtilizProduto = Named(new QRadioButton(QStringLiteral("Por Produto"), this), "RadioButton_UtilizProduto");
    Label107 = NewLabel(this, "Label107", QStringLiteral("Produto / Equipamento"));
    ComboBox_PanelUtilizEquip = NewPickList(this, "ComboBox_PanelUtilizEquip");
    ComboBox_PanelUtilizProd = NewPickList(this, "ComboBox_PanelUtilizProd");
    // Opens the date chooser for the table of hours by month.
    Button_UtilizCalc = NewButton(this, "Button_UtilizCalc", QStringLiteral("by month ..."));
    Button_UtilizChart = NewButton(this, "Button_UtilizChart", QStringLiteral("chart"));
    Button_UtilizClose = NewButton(this, "Button_UtilizClose", Caption::Close());

    Label_UtilizStart = NewLabel(this, "Label_UtilizStart", QStringLiteral("Start date"));
    // Edit10 and Edit9 (start date and no-work hours) show only when stopped hours are counted, in
    // equipment mode.
    Edit10 = NewSummaryBox(this, "Edit10");
    Label_UtilizNoWork = NewLabel(this, "Label_UtilizNoWork", QStringLiteral("No Work"));
    Edit9 = NewSummaryBox(this, "Edit9");
    Label_UtilizTotal = NewLabel(this, "Label_UtilizTotal", QStringLiteral("Total"));
    Edit_UtilizQuant = NewSummaryBox(this, "Edit_UtilizQuant");
    Label_UtilizProd = NewLabel(this, "Label_UtilizProd", QStringLiteral("Prod."));
    Edit5 = NewSummaryBox(this, "Edit5");
    Label111 = NewLabel(this, "Label111", QStringLiteral("Arranq."));
    Edit4 = NewSummaryBox(this, "Edit4");
    Label110 = NewLabel(this, "Label110", QStringLiteral("Avaria"));
    Edit3 = NewSummaryBox(this, "Edit3");
    Label109 = NewLabel(this, "Label109", QStringLiteral("F.Pess."));
    Edit2 = NewSummaryBox(this, "Edit2");
    Label108 = NewLabel(this, "Label108", QStringLiteral("Divers."));
    Edit1 = NewSummaryBox(this, "Edit1");

    // On top the mode, the lists and the buttons; the grid; below it the summary of the row.
    auto* outer = new QVBoxLayout(this);
    // Top: mode, lists and buttons; then the grid taking the spare height; then the summary.
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(4);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(8);
    top->setVerticalSpacing(2);
    auto* modes = new QHBoxLayout;
    modes->setSpacing(16);
    modes->addWidget(RadioButton_UtilizEquip);
    modes->addWidget(RadioButton_UtilizProduto);
    modes->addStretch(1);
    // The mode buttons span both list columns, so the two lists sit under them side by side.
    top->addLayout(modes, 0, 0, 1, 2);
    top->addWidget(Label107, 1, 0, 1, 2);
    top->addWidget(ComboBox_PanelUtilizEquip, 2, 0);
    top->addWidget(ComboBox_PanelUtilizProd, 2, 1);
    top->setColumnStretch(0, 2);
    top->setColumnStretch(1, 3);
    top->setColumnMinimumWidth(2, 12);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(Button_UtilizCalc);
    buttons->addWidget(Button_UtilizChart);
    buttons->addSpacing(10);
    buttons->addWidget(Button_UtilizClose);
    // The buttons sit in grid column 3, beyond the 12-pixel gap kept by column 2.
    top->addLayout(buttons, 0, 3, 1, 1, Qt::AlignRight | Qt::AlignTop);
    outer->addLayout(top);
    outer->addSpacing(2);
    outer->addWidget(StringGrid16, 1);
    auto* summary = new QGridLayout;
    summary->setHorizontalSpacing(5);
    summary->setVerticalSpacing(1);
    int col = 0;
    // Each summary label sits over its box, the eight pairs in consecutive grid columns.
    for (auto [label, box] : {std::pair{Label_UtilizStart, Edit10}, std::pair{Label_UtilizNoWork, Edit9},
                              std::pair{Label_UtilizTotal, Edit_UtilizQuant}, std::pair{Label_UtilizProd, Edit5},
                              std::pair{Label111, Edit4}, std::pair{Label110, Edit3}, std::pair{Label109, Edit2},
                              std::pair{Label108, Edit1}}) {
        // The start date needs the room of a date, the hours less.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box == Edit10 ? QStringLiteral("00-00-0000")
                                                                                 : QStringLiteral("00000.0"))
                             + 10);
        // The width is capped so the eight boxes still fit side by side on a narrow screen.
        box->setMaximumWidth(110);
        summary->addWidget(label, 0, col);
        summary->addWidget(box, 1, col);
        ++col;
    }
    // A stretch after the last box keeps the boxes packed on the left.
    summary->setColumnStretch(col, 1);
    outer->addLayout(summary);

    // The date chooser of "by month ...": a small panel with a caption bar to drag it by.
    Panel_UtilizDate = Named(new QFrame(this), "Panel_UtilizDate");
    // A raised panel with its own background, so it reads as a floating window over the grid.
    Panel_UtilizDate->setFrameShape(QFrame::Panel);
    Panel_UtilizDate->setFrameShadow(QFrame::Raised);
    Panel_UtilizDate->setAutoFillBackground(true);
    // The caption bar: the caption to drag the chooser by, and its close button beside it.
    auto* captionRow = new QWidget(Panel_UtilizDate);
    captionRow->setAutoFillBackground(true);
    QPalette captionPalette = captionRow->palette();
    // The caption bar is dark blue with white text, like a window title.
    captionPalette.setColor(QPalette::Window, QColor(0, 0, 128));
    captionPalette.setColor(QPalette::WindowText, Qt::white);
    captionRow->setPalette(captionPalette);
    Label_caption = NewLabel(captionRow, "Label_caption", QStringLiteral("Define 'Date' limits to list .."));
    Label_caption->setPalette(captionPalette);
    QFont bold = Label_caption->font();
    bold.setBold(true);
    Label_caption->setFont(bold);
    Label_caption->setContentsMargins(6, 1, 0, 1);
    // The move cursor shows the caption can be dragged; the close button keeps the arrow.
    Label_caption->setCursor(Qt::SizeAllCursor);
    SpeedButton_UtilizDateClose = Named(new QToolButton(captionRow), "SpeedButton_UtilizDateClose");
    SpeedButton_UtilizDateClose->setText(QStringLiteral("x"));
    SpeedButton_UtilizDateClose->setCursor(Qt::ArrowCursor);
    SpeedButton_UtilizDateClose->setFixedSize(16, 14);
    auto* captionBar = new QHBoxLayout(captionRow);
    captionBar->setContentsMargins(0, 0, 2, 0);
    captionBar->setSpacing(6);
    captionBar->addWidget(Label_caption, 1);
    captionBar->addWidget(SpeedButton_UtilizDateClose, 0, Qt::AlignVCenter);
    Label_UtilizDateFrom = NewLabel(Panel_UtilizDate, "Label_UtilizDateFrom", QStringLiteral("From..."));
    Edit_UtilizDateFrom = NewEdit(Panel_UtilizDate, "Edit_UtilizDateFrom", 10);
    Scroll_UtilizDateFrom = NewDayBar(Panel_UtilizDate, "Scroll_UtilizDateFrom");
    Label_UtilizDateTo = NewLabel(Panel_UtilizDate, "Label_UtilizDateTo", QStringLiteral("To..."));
    Edit_UtilizDateTo = NewEdit(Panel_UtilizDate, "Edit_UtilizDateTo", 10);
    Scroll_UtilizDateTo = NewDayBar(Panel_UtilizDate, "Scroll_UtilizDateTo");
    SetDateKeys(Edit_UtilizDateFrom);
    SetDateKeys(Edit_UtilizDateTo);
    // Shown only while the From date is the one ShowResult capped.
    Label_UtilizDateCapped = NewLabel(Panel_UtilizDate, "Label_UtilizDateCapped", QString());
    Label_UtilizDateCapped->hide();
    Button_UtilizDateOk = NewButton(Panel_UtilizDate, "Button_UtilizDateOk", Caption::PanelOk());
    Button_UtilizDateCancel = NewButton(Panel_UtilizDate, "Button_UtilizDateCancel", Caption::PanelCancel());
    auto* panel = new QVBoxLayout(Panel_UtilizDate);
    panel->setContentsMargins(2, 2, 2, 8);
    panel->setSpacing(6);
    panel->addWidget(captionRow);
    auto* dates = new QGridLayout;
    dates->setContentsMargins(10, 2, 10, 0);
    dates->setHorizontalSpacing(2);
    dates->setVerticalSpacing(1);
    dates->addWidget(Label_UtilizDateFrom, 0, 0);
    dates->addWidget(Edit_UtilizDateFrom, 1, 0);
    dates->addWidget(Scroll_UtilizDateFrom, 1, 1);
    // Column 2 is an empty gap between the From and To pairs.
    dates->setColumnMinimumWidth(2, 14);
    dates->addWidget(Label_UtilizDateTo, 0, 3);
    dates->addWidget(Edit_UtilizDateTo, 1, 3);
    dates->addWidget(Scroll_UtilizDateTo, 1, 4);
    for (QLineEdit* box : {Edit_UtilizDateFrom, Edit_UtilizDateTo})
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    panel->addLayout(dates);
    auto* capped = new QHBoxLayout;
    capped->setContentsMargins(10, 0, 10, 0);
    capped->addWidget(Label_UtilizDateCapped);
    panel->addLayout(capped);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->setContentsMargins(10, 0, 10, 0);
    panelButtons->addStretch(1);
    panelButtons->addWidget(Button_UtilizDateOk);
    panelButtons->addWidget(Button_UtilizDateCancel);
    panel->addLayout(panelButtons);
    // Dragging the caption moves the chooser inside this screen.
    PanelDrag::attach(Label_caption, Panel_UtilizDate, this);
    // The chooser starts hidden and is shown by "by month ...".
    Panel_UtilizDate->hide();

    // Nine shares, one per heading text set above; they are applied when ShowResult calls
    // ApplyColumnShares.
    setColumnShares({0.34, 0.13, 0.07, 0.10, 0.06, 0.09, 0.06, 0.09, 0.06});
    setFirstInput(ComboBox_PanelUtilizEquip);

    // The mode buttons use clicked, which setChecked does not emit, so FormShow can check one
    // without a reload.
    ConnectGuarded(RadioButton_UtilizEquip, &QRadioButton::clicked, this, &TForm_Utiliz::RadioButton_UtilizEquipClick);
    ConnectGuarded(RadioButton_UtilizProduto, &QRadioButton::clicked, this,
                   &TForm_Utiliz::RadioButton_UtilizProdutoClick);
    // Both lists share one handler, which works out from the current mode which list to read.
    for (QComboBox* list : {ComboBox_PanelUtilizEquip, ComboBox_PanelUtilizProd})
        ConnectGuarded(list, &QComboBox::currentIndexChanged, this, &TForm_Utiliz::ComboBox_PanelUtilizProdChange);
    // Clicks and keyboard moves of the current cell both refresh the summary.
    ConnectGuarded(StringGrid16, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid16Click(row); });
    ConnectGuarded(StringGrid16, &StringGrid::currentCellChanged, this,
                   [this](int, int row) { StringGrid16Click(row); });
    ConnectGuarded(Button_UtilizCalc, &QAbstractButton::clicked, this, &TForm_Utiliz::Button_UtilizCalcClick);
    ConnectGuarded(Button_UtilizChart, &QAbstractButton::clicked, this, &TForm_Utiliz::Button_UtilizChartClick);
    ConnectGuarded(Button_UtilizDateOk, &QAbstractButton::clicked, this, &TForm_Utiliz::Button_UtilizDateOkClick);
    ConnectGuarded(Button_UtilizDateCancel, &QAbstractButton::clicked, this,
                   &TForm_Utiliz::Button_UtilizDateCancelClick);
    // The caption's close button acts as Cancel.
    ConnectGuarded(SpeedButton_UtilizDateClose, &QToolButton::clicked, this,
                   &TForm_Utiliz::Button_UtilizDateCancelClick);
    ConnectGuarded(Edit_UtilizDateFrom, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Editing From away from the capped date hides the note, and typing the same date back
        // shows it again.
        Label_UtilizDateCapped->setVisible(!m_cappedFrom.isEmpty() && text == m_cappedFrom);
    });
    ConnectGuarded(Scroll_UtilizDateFrom, &QScrollBar::valueChanged, this,
                   [this](int p) { StepWithBar(Scroll_UtilizDateFrom, Edit_UtilizDateFrom, p); });
    ConnectGuarded(Scroll_UtilizDateTo, &QScrollBar::valueChanged, this,
                   [this](int p) { StepWithBar(Scroll_UtilizDateTo, Edit_UtilizDateTo, p); });
}

// The windows made in FormShow have this screen as parent, so Qt deletes them with it.
TForm_Utiliz::~TForm_Utiliz() = default;

QAbstractButton* TForm_Utiliz::CloseButton() const { return Button_UtilizClose; }

TForm2* TForm_Utiliz::ListWindow() const { return m_list; }

TForm4* TForm_Utiliz::ChartWindow() const { return m_chart; }

TForm_UtilizHoursChart* TForm_Utiliz::HoursChartWindow() const { return m_hoursChart; }

// Runs twice in FormShow: once for this screen, and again once the month chart button exists on
// the list window.
void TForm_Utiliz::ApplyFormLanguage()
{
    TranslateShowAllItem(ComboBox_PanelUtilizEquip);
    TranslateShowAllItem(ComboBox_PanelUtilizProd);
    SetCaption(Label107, QStringLiteral("label_86"), QStringLiteral("Produto / Equipamento"));
    SetCaption(RadioButton_UtilizProduto, QStringLiteral("label_29"), QStringLiteral("Por Produto"));
    SetCaption(RadioButton_UtilizEquip, QStringLiteral("label_28"), QStringLiteral("Por Equipamento"));
    SetCaption(Label_caption, QStringLiteral("label_66"), QStringLiteral("Define 'Date' limits to list .."));
    SetCaption(Button_UtilizCalc, QStringLiteral("label_89"), QStringLiteral("by month ..."));
    SetCaption(Label111, QStringLiteral("label_80"), QStringLiteral("Arranq."));
    SetCaption(Label110, QStringLiteral("label_81"), QStringLiteral("Avaria."));
    SetCaption(Label109, QStringLiteral("label_83"), QStringLiteral("F.Pess."));
    SetCaption(Label108, QStringLiteral("label_90"), QStringLiteral("Divers."));
    SetHeading(StringGrid16, ColKey, QStringLiteral("label_31"), QStringLiteral("Produto"));
    // The breakdown and stops headings reuse the summary label texts, in lower case.
    StringGrid16->setCells(ColBreakdown, 0, LangText(QStringLiteral("label_81"), QStringLiteral("Avaria.")).toLower());
    StringGrid16->setCells(ColStops, 0, LangText(QStringLiteral("label_90"), QStringLiteral("Divers.")).toLower());
    // Texts of this screen beyond those.
    SetCaption(Button_UtilizChart, QStringLiteral("button_chart"), QStringLiteral("chart"));
    SetCaption(Label_UtilizStart, QStringLiteral("label_startdate"), QStringLiteral("Start date"));
    SetCaption(Label_UtilizNoWork, QStringLiteral("label_nowork"), QStringLiteral("No Work"));
    SetCaption(Label_UtilizTotal, QStringLiteral("label_total"), QStringLiteral("Total"));
    SetCaption(Label_UtilizProd, QStringLiteral("label_prod"), QStringLiteral("Prod."));
    SetCaption(Label_UtilizDateFrom, QStringLiteral("label_datefrom"), QStringLiteral("From..."));
    SetCaption(Label_UtilizDateTo, QStringLiteral("label_dateto"), QStringLiteral("To..."));
    Label_UtilizDateCapped->setText(
        LangText(QStringLiteral("msg_MonthsCapped"), QStringLiteral("Only the last %1 months are shown.")).arg(MaxQuantityMonths));
    SetHeading(StringGrid16, ColQuant, QStringLiteral("label_utilquant"), QStringLiteral("quant"));
    SetHeading(StringGrid16, ColCycle, QStringLiteral("label_utilcycle"), QStringLiteral("cycl."));
    SetHeading(StringGrid16, ColProd, QStringLiteral("label_utilprod"), QStringLiteral("prod."));
    // Null until FormShow adds the button to the list window.
    if (Button_UtilizMonthChart) {
        SetCaption(Button_UtilizMonthChart, QStringLiteral("button_UtilizMonthChart"), QStringLiteral("Chart ..."));
        SetHint(Button_UtilizMonthChart, QStringLiteral("hint_UtilizMonthChart"),
                QStringLiteral("Production, setup, breakdown and other stop hours per month"));
    }
}

// The computations read the stopped-hours switch, hours per day, days per week and today's date
// from here.
UtilizSettings TForm_Utiliz::Settings() const { return {HourStoped, HoursPerDay, DaysPerWeek, Clock::today()}; }

void TForm_Utiliz::FormShow()
{
    Hourglass hourglass;
    ApplyFormLanguage();
    // The list and chart windows are made once per show, before LoadMode, since ShowResult loads
    // the chart when it exists.
    m_list = new TForm2(this);
    // The totals row that AddGridTotals adds is kept at the bottom when the list grid is sorted.
    KeepTotalsRowLast(m_list->StringGrid16);
    m_chart = new TForm4(this);
    // Beside the table by month, its hours as a chart.
    Button_UtilizMonthChart = NewButton(m_list->Panel_Utiliz, "Button_UtilizMonthChart", QStringLiteral("Chart ..."));
    // Fixed place on the list window's utilisation panel.
    Button_UtilizMonthChart->setGeometry(206, 8, 110, 24);
    // Called again so the new button gets its translated caption and hint.
    ApplyFormLanguage();
    ConnectGuarded(Button_UtilizMonthChart, &QAbstractButton::clicked, this,
                   &TForm_Utiliz::Button_UtilizMonthChartClick);
    // The clicked row of the month table is kept for the month chart button; row 0 is the heading.
    ConnectGuarded(m_list->StringGrid16, &StringGrid::cellClicked, this, [this](int, int row) { m_monthRow = row; });
    // A fresh show starts with the heading and one blank row.
    StringGrid16->setRowCount(2);
    // With the blue theme the chooser and the mode buttons take their own colours.
    ApplyPanelColour(Panel_UtilizDate, BlueThemePanel);
    ApplyPanelColour(RadioButton_UtilizEquip, QColor(202, 230, 255));
    ApplyPanelColour(RadioButton_UtilizProduto, QColor(202, 230, 255));
    // The no-work boxes follow the stopped-hours switch; LoadMode hides them again in product
    // mode.
    ShowNoWorkBoxes(HourStoped);
    // Hides the chooser and re-enables its buttons in case the screen was left with it open.
    ParkDateChooser();
    // Each equipment by its name, which an entry holds the first 10 characters of.
    const EquipmentByEntry equipment(ReadAllRecordsIfExists<EquipamentoRecord>(DataFilePath(DataFile::Equipamentos)));
    ProductionEntries read = ReadProductionEntriesFile(DataFilePath(DataFile::HorasProducao),
                                                       ReadDate | ReadEntered | ReadHours, &equipment);
    // Kept for the whole show: every mode change, filter and month table recomputes from these
    // entries.
    m_entries = std::move(read.entries);
    {
        const QSignalBlocker block(RadioButton_UtilizEquip);
        // Checked without signals; LoadMode below then loads equipment mode once.
        RadioButton_UtilizEquip->setChecked(true);
    }
    LoadMode(UtilizMode::Equipment);
    if (FirstInput())
        FirstInput()->setFocus();
    // Lines that could not be read are reported after the screen is filled, so the data that was
    // read still shows.
    if (!read.bad.empty())
        MessageBox::warning(BadTextsMessage(read.bad));
}

void TForm_Utiliz::ShowNoWorkBoxes(bool show)
{
    // The start date and no-work hours come as a pair of labelled boxes, hidden together.
    for (QWidget* w : {static_cast<QWidget*>(Label_UtilizStart), static_cast<QWidget*>(Edit10),
                       static_cast<QWidget*>(Label_UtilizNoWork), static_cast<QWidget*>(Edit9)})
        w->setVisible(show);
}

void TForm_Utiliz::ClearSummary()
{
    for (QLineEdit* box : {Edit10, Edit9, Edit_UtilizQuant, Edit5, Edit4, Edit3, Edit2, Edit1})
        box->clear();
}

void TForm_Utiliz::RadioButton_UtilizEquipClick() { LoadMode(UtilizMode::Equipment); }

void TForm_Utiliz::RadioButton_UtilizProdutoClick() { LoadMode(UtilizMode::Product); }

// Recomputes the full result for a mode and refills its pick list; any earlier filter is dropped.
void TForm_Utiliz::LoadMode(UtilizMode mode)
{
    Hourglass hourglass;
    m_mode = mode;
    const bool equipment = mode == UtilizMode::Equipment;
    QComboBox* list = equipment ? ComboBox_PanelUtilizEquip : ComboBox_PanelUtilizProd;
    QComboBox* other = equipment ? ComboBox_PanelUtilizProd : ComboBox_PanelUtilizEquip;
    list->setEnabled(true);
    // The list of the other mode is disabled and emptied, so only one list offers keys at a time.
    other->setEnabled(false);
    {
        // Cleared without signals so its emptying does not run the list change handler.
        const QSignalBlocker block(other);
        other->clear();
    }
    ShowNoWorkBoxes(equipment && HourStoped);
    ClearSummary();

    // An empty key computes every row of the mode.
    m_result = ComputeUtilisation(m_entries, mode, QString(), Settings());
    // "( show all )" first, then every key in the locale's order.
    QStringList keys = m_result.keys;
    // Sorted with CompareText so the keys follow the locale's order and not raw code points.
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
    {
        // Signals are blocked because filling the list moves its current index, which would
        // otherwise filter by the first key.
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(keys);
        AddShowAllItem(list);
    }
    ShowResult();
}

// Picking "( show all )" in either list reloads its mode in full; any other pick filters by the
// text of the current mode's list.
void TForm_Utiliz::ComboBox_PanelUtilizProdChange()
{
    if (ShowsAll(ComboBox_PanelUtilizProd)) {
        LoadMode(UtilizMode::Product);
        return;
    }
    if (ShowsAll(ComboBox_PanelUtilizEquip)) {
        LoadMode(UtilizMode::Equipment);
        return;
    }
    const QComboBox* list = m_mode == UtilizMode::Equipment ? ComboBox_PanelUtilizEquip : ComboBox_PanelUtilizProd;
    Filter(list->currentText());
}

// Computes the result for one key only; the pick list keeps every key, so another can be chosen.
void TForm_Utiliz::Filter(const QString& key)
{
    Hourglass hourglass;
    ClearSummary();
    m_result = ComputeUtilisation(m_entries, m_mode, key, Settings());
    ShowResult();
}

void TForm_Utiliz::ShowResult()
{
    {
        // GridUpdate groups the row changes into one update of the grid.
        GridUpdate update(StringGrid16);
        StringGrid16->setCells(ColKey, 0,
                               m_mode == UtilizMode::Product ? LangText(QStringLiteral("label_31"), QStringLiteral("Produto"))
                                                             : LangText(QStringLiteral("label_18"), QStringLiteral("Equipamento")));
        auto& rows = StringGrid16->rows();
        // Keeps only the heading row before adding one row per result row.
        rows.resize(1);
        rows.reserve(m_result.rows.size() + 1);
        for (const UtilizRow& r : m_result.rows) {
            const QStringList texts = UtilizRowTexts(r);
            rows.emplace_back(texts.begin(), texts.end());
        }
        // An empty result still leaves one blank data row under the heading.
        if (rows.size() == 1)
            rows.emplace_back();
    }
    Edit_UtilizQuant->setText(DecimalText::FloatToStr(m_result.totalUnits));
    // The range offered is at most its last months up to the newest entry, as in the quantities
    // view: one entry dated wrong (year 0001) would otherwise offer a From no date box takes.
    const QDate from = CapRangeStart(m_result.from, m_result.to);
    // Set before the box text below, because the box's textChanged handler compares against it.
    m_cappedFrom = from != m_result.from ? DateText::DateToStr(from) : QString();
    Edit_UtilizDateFrom->setText(DateText::DateToStr(from));
    Label_UtilizDateCapped->setVisible(!m_cappedFrom.isEmpty());
    Edit_UtilizDateTo->setText(DateText::DateToStr(m_result.to));
    // Widths are set before sorting, and sorting by key reorders rows, which is why a click reads
    // the row's index cell, not its position.
    StringGrid16->ApplyColumnShares();
    SortGridByColumn(StringGrid16, ColKey);
    // Runs after the sort so undefined keys end up last even though the sort placed them by key.
    MoveUndefinedRowsLast(StringGrid16);
    // Guarded because the chart window exists only after FormShow.
    if (m_chart)
        m_chart->LoadItems(m_result.chartData);
}

void TForm_Utiliz::StringGrid16Click(int row)
{
    // Ignores the heading row and positions outside the grid.
    if (row < 1 || row >= StringGrid16->RowCount())
        return;
    bool ok = false;
    // The index cell holds the 1-based position in m_result.rows, which survives sorting; the
    // blank placeholder row has none and is ignored.
    const int index = StringGrid16->Cells(ColIndex, row).toInt(&ok);
    if (!ok || index < 1 || size_t(index) > m_result.rows.size())
        return;
    const UtilizRow& r = m_result.rows[size_t(index - 1)];
    // Production hours are taken as shown in the grid; the stop hours come from the result row.
    Edit5->setText(StringGrid16->Cells(ColProd, row));
    Edit4->setText(DecimalText::FloatToStr(r.hours[Setup]));
    Edit3->setText(DecimalText::FloatToStr(r.hours[Breakdown]));
    Edit2->setText(DecimalText::FloatToStr(r.hours[Personnel]));
    Edit1->setText(DecimalText::FloatToStr(r.hours[Other]));
    // Start and no-work values are shown only when stopped hours are counted.
    if (HourStoped) {
        // No-work hours are optional per row; a row without them leaves the box empty.
        Edit9->setText(r.noWork ? DecimalText::FormatFloat(QStringLiteral("#,##0"), *r.noWork) : QString());
        Edit10->setText(DateText::DateToStr(r.earliest));
    }
}

// --- By month -------------------------------------------------------------------------------------

void TForm_Utiliz::ParkDateChooser()
{
    // Hides the chooser and gives back the three buttons Button_UtilizCalcClick disabled.
    Panel_UtilizDate->hide();
    for (QWidget* b : {Button_UtilizCalc, Button_UtilizChart, Button_UtilizClose})
        b->setEnabled(true);
}

void TForm_Utiliz::Button_UtilizCalcClick()
{
    // The main buttons are disabled while the chooser is open, so the screen cannot be closed or
    // the chart opened underneath it.
    for (QWidget* b : {Button_UtilizCalc, Button_UtilizChart, Button_UtilizClose})
        b->setEnabled(false);
    Panel_UtilizDate->adjustSize();
    // x is min(307, max(1, width - panel - 2)): a 600-wide screen with a 250-wide panel gives
    // min(307, 348) = 307; a 400-wide screen gives 148.
    Panel_UtilizDate->move(std::min(ChooserLeft, std::max(1, width() - Panel_UtilizDate->width() - 2)), 60);
    Panel_UtilizDate->show();
    Panel_UtilizDate->raise();
    Edit_UtilizDateFrom->setFocus();
}

void TForm_Utiliz::Button_UtilizDateCancelClick() { ParkDateChooser(); }

void TForm_Utiliz::Button_UtilizDateOkClick()
{
    // Both boxes must hold valid dates before any work starts.
    if (!CheckDateEdit(Edit_UtilizDateFrom) || !CheckDateEdit(Edit_UtilizDateTo))
        return;
    const QDate from = DateText::StrToDate(Edit_UtilizDateFrom->text());
    const QDate to = DateText::StrToDate(Edit_UtilizDateTo->text());
    // A range ending before it starts is refused with a message, and the chooser stays open.
    if (to < from) {
        MessageBox::information(LangMsg[10]);
        return;
    }
    TForm2* w = m_list;
    {
        Hourglass hourglass;
        w->setProperty("HelpContext", 441);
        w->Label8->setText(Edit_UtilizDateFrom->text());
        w->Label10->setText(Edit_UtilizDateTo->text());
        // The list window shows the chosen range and its title before it is filled.
        w->SetCaption(LangTitle[22]);
        const MonthHoursTable table = HoursByMonth(m_entries, m_mode, from, to);
        // The range, keys and clicked row are kept for the month chart button; the row is reset to
        // 0, so no key is chosen until a row is clicked.
        m_monthFrom = from;
        m_monthTo = to;
        m_monthKeys.clear();
        m_monthRow = 0;
        for (const MonthHoursRow& r : table.rows)
            m_monthKeys << r.key;
        StringGrid* g = w->StringGrid16;
        const int months = int(table.titles.size());
        {
            GridUpdate update(g);
            // One key column plus one column per month of the table.
            g->setColCount(1 + months);
            auto& rows = g->rows();
            // Row 0 is rebuilt as the heading: the mode's title, then each month's title.
            rows.assign(1, std::vector<QString>(size_t(1 + months)));
            rows[0][0] = m_mode == UtilizMode::Product ? LangText(QStringLiteral("label_31"), QStringLiteral("Produto"))
                                                       : LangText(QStringLiteral("label_18"), QStringLiteral("Equipamento"));
            for (int c = 0; c < months; ++c)
                rows[0][size_t(1 + c)] = table.titles[size_t(c)];
            rows.reserve(table.rows.size() + 2);
            for (const MonthHoursRow& r : table.rows) {
                std::vector<QString> cells;
                cells.reserve(size_t(1 + months));
                cells.push_back(r.key);
                for (const auto& m : r.months)
                    cells.push_back(MonthHoursText(m));
                rows.push_back(std::move(cells));
            }
        }
        // Totals are added after the data rows, and KeepTotalsRowLast holds that row at the
        // bottom.
        AddGridTotals(g, 2);
        // The names as wide as they need (within reason), the months sharing what is left.
        const QFontMetrics metrics(g->font());
        int widest = metrics.horizontalAdvance(g->Cells(0, 0));
        for (const MonthHoursRow& r : table.rows)
            widest = std::max(widest, metrics.horizontalAdvance(r.key));
        // The key column fits its widest text plus 12 pixels, clamped to 120..260: a widest key of
        // 300 gives 260, one of 80 gives 120.
        const int first = std::clamp(widest + 12, 120, 260);
        const int rest = TForm2::GridWidth - first - g->ScrollBarWidth() - 4;
        g->setColWidths(0, first);
        for (int c = 1; c < g->ColCount(); ++c)
            g->setColWidths(c, std::max(64, rest / std::max(1, g->ColCount() - 1)));
        WidenForScrollBar(g);
        // The chooser closes before the modal list window shows.
        ParkDateChooser();
    }
    DesktopServices::instance().beep();
    w->ShowPanel(TForm2::PanelUtiliz);
    if (ShellHost* shell = Shell())
        w->PlaceBelow(shell->MainWindow());
    // Blocks until the list window is closed; its chart button works meanwhile.
    w->ShowModal();
}

// --- Chart and close ------------------------------------------------------------------------------

void TForm_Utiliz::Button_UtilizChartClick()
{
    // Loads the current result again so the chart shows the latest filter.
    m_chart->LoadItems(m_result.chartData);
    if (ShellHost* shell = Shell())
        if (QWidget* main = shell->MainWindow())
            m_chart->move(main->x() + 313, main->y() + 126);
    m_chart->exec();
}

void TForm_Utiliz::Button_UtilizMonthChartClick()
{
    // Does nothing until a month table has been built, since the range starts invalid.
    if (!m_monthFrom.isValid())
        return;
    // Only one hours chart at a time: an open one is closed first.
    if (m_hoursChart)
        m_hoursChart->close();
    // Over the list window, which is modal while it shows the table.
    auto* chart = new TForm_UtilizHoursChart(m_list ? static_cast<QWidget*>(m_list) : this);
    // Deleted when closed, so no chart is left behind once it is dismissed.
    chart->setAttribute(Qt::WA_DeleteOnClose);
    m_hoursChart = chart;
    // The key of the row clicked (the totals row: every key together).
    const QString key = m_list && m_monthRow >= 1 ? m_list->StringGrid16->Cells(0, m_monthRow) : QString();
    // The chart is given the same entries, mode and range as the table, plus its keys.
    chart->Load(m_entries, m_mode, m_monthFrom, m_monthTo, m_monthKeys, key);
    // open() returns at once, so the modal list window stays usable under the chart.
    chart->open();
}

void TForm_Utiliz::FormCloseScreen()
{
    // Each window made for this screen is closed with it, the hours chart first since it sits over
    // the list window.
    if (m_hoursChart)
        m_hoursChart->close();
    if (m_list)
        m_list->close();
    if (m_chart)
        m_chart->close();
    // The entries are dropped on close; FormShow reads them again on the next show.
    m_entries.clear();
}
