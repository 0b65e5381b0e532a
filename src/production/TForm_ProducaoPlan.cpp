/*
 * Shows a production plan as a chart: one row per product with its quantity, days and a main
 * equipment to choose, then one column per day from today, green while the product's days last and
 * grey on days not worked. BuildChart, run from LoadData, gets the rows from the shell's order
 * calculation and the product file, then closes that calculation. m_rows keeps each grid row's
 * values, and the cell stylers, the product box and the equipment choice all read them by grid
 * row. Calculate schedules the rows per equipment from today into the result window's grid, held
 * by m_lists, and shows it. FormCloseScreen closes that window and shrinks the chart back.
 */
#include "production/TForm_ProducaoPlan.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"
#include "i18n/core/Settings.h"
#include "report/TForm2.h"
#include "shell/ConnectGuarded.h"
#include "shell/DataWrites.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/ScreenControls.h"
#include "shell/ShellHost.h"
#include "shell/StringGrid.h"
#include "store/AccessPatterns.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

using namespace ProductionPlan;

namespace {

const QColor BarGreen(0, 255, 0);
const QColor NotWorkedGrey(208, 208, 208);

// Widths of the first columns of the chart.
constexpr int kFixedWidths[] = {154, 50, 32, 64, 13};

// The equipment button of a row: a small raised square with an arrow down.
QPixmap EquipmentPicture()
{
    // An 11 by 11 picture: white top and left edges and grey bottom and right edges give a raised
    // look, and an antialiased black triangle in the middle is the arrow.
    QPixmap pix(11, 11);
    pix.fill(QColor(212, 208, 200));
    QPainter p(&pix);
    p.setPen(Qt::white);
    p.drawLine(0, 0, 10, 0);
    p.drawLine(0, 0, 0, 10);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(10, 1, 10, 10);
    p.drawLine(1, 10, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF arrow[] = {QPointF(2.5, 4), QPointF(8.5, 4), QPointF(5.5, 7.5)};
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPolygon(arrow, 3);
    return pix;
}

QString OrderFile() { return DataFilePath(DataFile::EncomProduto); }

} // namespace

TForm_ProducaoPlan::TForm_ProducaoPlan(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_ProducaoPlan"));
    // Drawn by the cell painter in the picture column of each product row.
    Image1 = EquipmentPicture();
    // A 2 by 2 grid until BuildChart sizes it; FormCloseScreen returns it to this size.
    StringGrid11 = Named(new StringGrid(this), "StringGrid11");
    StringGrid11->setColCount(2);
    StringGrid11->setRowCount(2);

    Label62 = NewLabel(this, "Label62", QStringLiteral("Produto"));
    Edit_ProducaoPlanProduto = NewEdit(this, "Edit_ProducaoPlanProduto", 51);
    Edit_ProducaoPlanProduto->setReadOnly(true);
    Edit_ProducaoPlanProduto->setFocusPolicy(Qt::ClickFocus);
    Label73 = NewLabel(this, "Label73", QStringLiteral("Maq. Principal"));
    ComboBox_MainEquip = NewPickList(this, "ComboBox_MainEquip");
    Label74 = NewLabel(this, "Label74", QStringLiteral("Maq. Alternativa"));
    ComboBox_AltEquip = NewPickList(this, "ComboBox_AltEquip");
    Label64 = NewLabel(this, "Label64", QStringLiteral("Cliente"));
    Edit_ProducaoPlanCliente = NewEdit(this, "Edit_ProducaoPlanCliente", 30);
    Label63 = NewLabel(this, "Label63", QStringLiteral("Data Final"));
    Edit_ProducaoPlanDataFinal = NewEdit(this, "Edit_ProducaoPlanDataFinal", 10);
    // These three are shown but disabled and skipped by focus; only the read-only product and the
    // main equipment list show the selected row.
    for (QWidget* w : {static_cast<QWidget*>(ComboBox_AltEquip), static_cast<QWidget*>(Edit_ProducaoPlanCliente),
                       static_cast<QWidget*>(Edit_ProducaoPlanDataFinal)}) {
        w->setEnabled(false);
        w->setFocusPolicy(Qt::NoFocus);
    }
    Button_ProducaoPlanCalculate = NewButton(this, "Button_ProducaoPlanCalculate", QStringLiteral("Calculate"));
    Button_ProducaoPlanDetail = NewButton(this, "Button_ProducaoPlanDetail", QStringLiteral("Detail ..."));
    Button_ProducaoPlanDetail->setEnabled(false);
    Button_ProducaoPlanDetail->hide(); // "Calculate" shows the list itself
    Button_ProducaoPlanClose = NewButton(this, "Button_ProducaoPlanClose", Caption::Close());

    // The selected product and its main equipment, the buttons, then the chart.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(8);
    inputs->setVerticalSpacing(1);
    inputs->addWidget(Label62, 0, 0);
    inputs->addWidget(Edit_ProducaoPlanProduto, 1, 0);
    inputs->addWidget(Label73, 0, 1);
    inputs->addWidget(ComboBox_MainEquip, 1, 1);
    inputs->addWidget(Label74, 0, 2);
    inputs->addWidget(ComboBox_AltEquip, 1, 2);
    inputs->addWidget(Label64, 0, 3);
    inputs->addWidget(Edit_ProducaoPlanCliente, 1, 3);
    inputs->addWidget(Label63, 0, 4);
    inputs->addWidget(Edit_ProducaoPlanDataFinal, 1, 4);
    // Stretches of 3, 2, 2, 2 and 1 give the product box the most room and the date box the least.
    inputs->setColumnStretch(0, 3);
    inputs->setColumnStretch(1, 2);
    inputs->setColumnStretch(2, 2);
    inputs->setColumnStretch(3, 2);
    inputs->setColumnStretch(4, 1);
    top->addLayout(inputs, 1);
    top->addSpacing(4);
    top->addWidget(Button_ProducaoPlanCalculate, 0, Qt::AlignBottom);
    top->addWidget(Button_ProducaoPlanDetail, 0, Qt::AlignBottom);
    top->addWidget(Button_ProducaoPlanClose, 0, Qt::AlignBottom);
    outer->addLayout(top);
    outer->addWidget(StringGrid11, 1);

    setInitialSortColumn(ColProduct);
    setFirstInput(StringGrid11);

    // Columns 0-4 on the window colour, quantities and days centred, titles centred and plain;
    // each product's days green from today on the days worked, the days not worked grey.
    StringGrid11->setCellStyler([this](int col, int row, CellStyle& s) {
        // In the title row every column but the first is centred and plain; the first keeps the
        // grid's own title style.
        if (row == 0) {
            if (col > 0) {
                s.alignment = Qt::AlignHCenter | Qt::AlignTop;
                s.bold = false;
            }
            return;
        }
        if (col == ColQuantity || col == ColDays)
            s.alignment = Qt::AlignHCenter | Qt::AlignTop;
        // Day cells are coloured only when rows exist, so the empty placeholder row of a failed
        // calculation stays plain.
        if (col < ColFirstDay) {
            s.background = StringGrid11->palette().color(QPalette::Window);
        } else if (!m_rows.empty()) {
            // IsBarCell holds only on worked days, so green and grey never compete for one cell.
            if (IsBarCell(col, row))
                s.background = BarGreen;
            else if (!IsWorkingDayColumn(col))
                s.background = NotWorkedGrey;
        }
    });
    StringGrid11->setCellPainter([this](QPainter* painter, const QRect& rect, int col, int) {
        if (col == ColPicture && !m_rows.empty())
            DrawCellPicture(painter, rect, Image1, 1);
        return false;
    });

    ConnectGuarded(StringGrid11, &StringGrid::mousePressed, this,
                   [this](Qt::MouseButton button, const QPoint&, int col, int row) { StringGrid11MouseDown(button, col, row); });
    ConnectGuarded(StringGrid11, &StringGrid::currentCellChanged, this, [this](int, int) { ShowSelectedProduct(); });
    // activated comes only from a choice in the list, so the setCurrentIndex(0) in
    // StringGrid11MouseDown does not write an equipment.
    ConnectGuarded(ComboBox_MainEquip, &QComboBox::activated, this, &TForm_ProducaoPlan::ComboBox_MainEquipChange);
    ConnectGuarded(Button_ProducaoPlanCalculate, &QAbstractButton::clicked, this,
                   &TForm_ProducaoPlan::Button_ProducaoPlanCalculateClick);
    ConnectGuarded(Button_ProducaoPlanDetail, &QAbstractButton::clicked, this,
                   &TForm_ProducaoPlan::Button_ProducaoPlanDetailClick);
}

TForm_ProducaoPlan::~TForm_ProducaoPlan() = default;

QAbstractButton* TForm_ProducaoPlan::CloseButton() const { return Button_ProducaoPlanClose; }

TForm2* TForm_ProducaoPlan::ResultWindow() const { return m_lists.Window(); }

void TForm_ProducaoPlan::ApplyFormLanguage()
{
    SetCaption(Label62, QStringLiteral("label_31"), QStringLiteral("Produto"));
    SetCaption(Label73, QStringLiteral("label_22"), QStringLiteral("Maq. Principal"));
    SetCaption(Label74, QStringLiteral("label_21"), QStringLiteral("Maq. Alternativa"));
    SetCaption(Label64, QStringLiteral("label_4"), QStringLiteral("Cliente"));
    SetCaption(Label63, QStringLiteral("label_47"), QStringLiteral("Data Final"));
    SetCaption(Button_ProducaoPlanDetail, QStringLiteral("label_64"), QStringLiteral("Detail ..."));
    SetCaption(Button_ProducaoPlanCalculate, QStringLiteral("label_65"), QStringLiteral("Calculate"));
    Button_ProducaoPlanClose->setText(Caption::Close());
    // SetChartTitles writes titles up to column ColEquipment, so it waits until BuildChart has
    // given the grid that many columns.
    if (StringGrid11->ColCount() > ColEquipment)
        SetChartTitles();
}

void TForm_ProducaoPlan::SetChartTitles()
{
    // With the default texts the product title reads "Produto=Quant. / Days".
    StringGrid11->setCells(ColProduct, 0,
                           Label62->text() + QLatin1Char('=') + LangText(QStringLiteral("label_quantity"), QStringLiteral("Quant."))
                               + QStringLiteral(" / ") + LangText(QStringLiteral("label_99"), QStringLiteral("Days")));
    SetHeading(StringGrid11, ColQuantity, QStringLiteral("label_quantity"), QStringLiteral("Quant."));
    SetHeading(StringGrid11, ColDays, QStringLiteral("label_99"), QStringLiteral("Dias"));
    SetHeading(StringGrid11, ColEquipment, QStringLiteral("label_18"), QStringLiteral("Equipment"));
}

// ---------------------------------------------------------------------------------------------
// The chart

void TForm_ProducaoPlan::LoadData()
{
    // Detail stays disabled until Calculate has filled the result lists.
    m_lists.Make();
    Button_ProducaoPlanDetail->setEnabled(false);
    BuildChart();
}

void TForm_ProducaoPlan::BuildChart()
{
    // One snapshot of the settings gives both today, the chart's first day, and the days worked
    // per week.
    const Settings settings = Settings::FromProgram();
    m_firstDay = settings.today;
    m_daysPerWeek = settings.daysPerWeek;
    // An empty chart is kept whenever the calculation below fails or finds nothing.
    m_chart = PlanChart();
    {
        // Inside the braces the grid is cut to its title row and one empty row before the
        // calculation runs, so the old plan is not left on screen meanwhile.
        GridUpdate update(StringGrid11);
        StringGrid11->setColCount(ColFirstDay + m_chart.dayColumns);
        StringGrid11->setRowCount(2);
        StringGrid11->rows()[1].clear();
    }

    // The shortfalls come from the order calculation.
    const bool anyOrder = QFileInfo(OrderFile()).size() >= qint64(sizeof(EncomProdutoRecord));
    ShellHost* shell = Shell();
    if (anyOrder && shell) {
        // A returned error is shown and leaves the empty chart; an empty working table shows
        // message 23 instead.
        if (const auto error = shell->Button_calcClick()) {
            MessageBox::error(OrderCalculation::ErrorText(*error));
        } else if (shell->WorkingTable().empty()) {
            MessageBox::information(LangMsg[23]);
        } else {
            m_chart = ComputePlanChart(shell->WorkingTable().rows,
                                       ReadAllRecordsIfExists<ProdutoRecord>(DataFilePath(DataFile::Produtos)), settings);
            // Read-only, the order calculation behind the plan was not stored: the caption says so.
            if (const QString note = NotStoredNote(); !note.isEmpty() && !window()->windowTitle().endsWith(note))
                window()->setWindowTitle(window()->windowTitle() + note);
        }
        // Called whether the calculation failed, found nothing or succeeded.
        shell->Button_clsClick();
    } else {
        MessageBox::information(LangMsg[23]);
    }

    // One number per day column: negative on days not worked, otherwise the count of worked days
    // before it, which IsBarCell compares with a row's days.
    m_dayNumbers = WorkingDayNumbers(m_firstDay, m_chart.dayColumns, m_daysPerWeek);
    std::vector<ChartRow> shown;
    std::vector<QStringList> chartRows;
    shown.reserve(m_chart.rows.size());
    chartRows.reserve(m_chart.rows.size());
    // The two empty texts fill the remaining fixed columns; each row starts with no equipment
    // chosen.
    for (const PlanRow& r : m_chart.rows) {
        shown.push_back({r.ProductText(), r.quantity, r.DaysText(), QString()});
        chartRows.push_back({shown.back().product, shown.back().quantity, shown.back().days, QString(), QString()});
    }
    m_rows.Attach(StringGrid11);
    m_rows.Set(std::move(shown));
    GridUpdate update(StringGrid11);
    StringGrid11->setColCount(ColFirstDay + m_chart.dayColumns);
    SetDataRows(StringGrid11, chartRows);
    auto& rows = StringGrid11->rows();
    // The title row is cleared to the full width, then gets the fixed titles and one date title
    // per day column from m_firstDay.
    rows[0].assign(size_t(StringGrid11->ColCount()), QString());
    SetChartTitles();
    const QStringList titles = DayTitles(m_firstDay, m_chart.dayColumns);
    for (int i = 0; i < titles.size(); ++i)
        rows[0][size_t(ColFirstDay + i)] = titles[i];
    FitFixedColumns();
    // Every day column gets one width: the sample text's width in the grid font plus 10 pixels.
    const int dayWidth = StringGrid11->fontMetrics().horizontalAdvance(QStringLiteral("00-00 w00")) + 10;
    for (int c = ColFirstDay; c < StringGrid11->ColCount(); ++c)
        StringGrid11->setColWidths(c, dayWidth);
}

void TForm_ProducaoPlan::FitFixedColumns()
{
    // The design widths, or what the titles, products and equipment names need (within limits).
    QFont bold = StringGrid11->font();
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold);
    const QFontMetrics metrics(StringGrid11->font());
    const auto& rows = StringGrid11->rows();
    for (int c = 0; c < ColFirstDay; ++c) {
        int width = kFixedWidths[c];
        if (c != ColPicture) {
            const QString title = rows.empty() || rows[0].size() <= size_t(c) ? QString() : rows[0][size_t(c)];
            width = std::max(width, (c == ColProduct ? titleMetrics : metrics).horizontalAdvance(title) + 10);
        }
        if (c == ColProduct || c == ColQuantity) {
            for (size_t r = 1; r < rows.size(); ++r)
                if (rows[r].size() > size_t(c))
                    width = std::max(width, metrics.horizontalAdvance(rows[r][size_t(c)]) + 10);
        } else if (c == ColEquipment) {
            for (int i = 1; i < ComboBox_MainEquip->count(); ++i)
                width = std::max(width, metrics.horizontalAdvance(ComboBox_MainEquip->itemText(i)) + 10);
        }
        StringGrid11->setColWidths(c, std::min(width, c == ColProduct ? 260 : 120));
    }
}

void TForm_ProducaoPlan::FillLists()
{
    // Blocked while it is refilled; the empty first entry is what StringGrid11MouseDown preselects
    // and what Calculate skips.
    const QSignalBlocker block(ComboBox_MainEquip);
    ComboBox_MainEquip->clear();
    ComboBox_MainEquip->addItem(QString());
    FillEquipmentList(ComboBox_MainEquip);
}

void TForm_ProducaoPlan::AfterShow()
{
    FitFixedColumns();
    ShowSelectedProduct();
    // Problems found while computing the plan are reported once the form is on screen.
    if (!m_chart.problems.empty())
        MessageBox::information(ProblemsText(m_chart.problems));
}

bool TForm_ProducaoPlan::IsWorkingDayColumn(int col) const
{
    // Day index d is column ColFirstDay plus d; it is a worked day when its number in m_dayNumbers
    // is 0 or more.
    const int day = col - ColFirstDay;
    return day >= 0 && size_t(day) < m_dayNumbers.size() && m_dayNumbers[size_t(day)] >= 0;
}

bool TForm_ProducaoPlan::IsBarCell(int col, int row) const
{
    // Green while the day's worked-day number is below the row's days: with days "3" and numbers
    // 0, 1, -1, 2, 3 the first, second and fourth days are green, the third is not worked and the
    // fifth has number 3, not below 3. Days text that does not parse as a whole number gives no
    // green at all.
    const int day = col - ColFirstDay;
    const ChartRow* shown = m_rows.at(row);
    if (day < 0 || size_t(day) >= m_dayNumbers.size() || !shown)
        return false;
    const auto days = DecimalText::parseInt(shown->days);
    const int number = m_dayNumbers[size_t(day)];
    return days && number >= 0 && number < *days;
}

void TForm_ProducaoPlan::ShowSelectedProduct()
{
    // m_rows gives null for a row without a product (the title or the empty placeholder), and the
    // box is then cleared; the cursor at 0 shows the start of long names.
    const ChartRow* shown = m_rows.at(StringGrid11->Row());
    Edit_ProducaoPlanProduto->setText(shown ? shown->product : QString());
    Edit_ProducaoPlanProduto->setCursorPosition(0);
}

void TForm_ProducaoPlan::StringGrid11MouseDown(Qt::MouseButton button, int col, int row)
{
    // Presses on the title row are ignored; any other press selects its row first.
    if (row < 1)
        return;
    StringGrid11->setRow(row);
    ShowSelectedProduct();
    // Only a left press on the equipment or picture column of a real product row opens the list.
    if (button != Qt::LeftButton || (col != ColEquipment && col != ColPicture) || m_rows.empty())
        return;
    // The equipment list drops down for the row, its empty entry first.
    ComboBox_MainEquip->setCurrentIndex(0);
    ComboBox_MainEquip->showPopup();
}

void TForm_ProducaoPlan::ComboBox_MainEquipChange(int index)
{
    // The choice goes to the grid's current row, which StringGrid11MouseDown set before the list
    // dropped down.
    const int row = StringGrid11->Row();
    ChartRow* shown = m_rows.at(row);
    if (!shown || index < 0)
        return;
    // The chosen name is stored in the row's values, which Calculate schedules from, and shown in
    // its cell.
    shown->equipment = ComboBox_MainEquip->itemText(index);
    StringGrid11->setCells(ColEquipment, row, shown->equipment);
}

// ---------------------------------------------------------------------------------------------
// The schedule

void TForm_ProducaoPlan::Button_ProducaoPlanCalculateClick()
{
    // Each equipment name of the list is scheduled, skipping its empty first entry, from today
    // with the program's days per week.
    m_lists.Make();
    QStringList equipment;
    for (int i = 1; i < ComboBox_MainEquip->count(); ++i)
        equipment << ComboBox_MainEquip->itemText(i);
    FillPlanList(ScheduleByEquipment(equipment, m_rows.rows(), Clock::today(), ::DaysPerWeek));
    // Calculate stays disabled only while the list is not shown: Button_ProducaoPlanDetailClick
    // enables it again once the window shows, otherwise Detail remains enabled to try again.
    Button_ProducaoPlanCalculate->setEnabled(false);
    Button_ProducaoPlanDetail->setEnabled(true);
    Button_ProducaoPlanDetailClick();
}

void TForm_ProducaoPlan::FillPlanList(const std::vector<EquipmentPlan>& plan)
{
    StringGrid* grid = m_lists.Window()->StringGrid11;
    GridUpdate update(grid);
    auto& rows = grid->rows();
    // When every row below the titles is blank, only the title row is kept, so the plan is not
    // appended after empty rows; any list with text keeps its rows and the plan follows them.
    if (rows.size() > 1 && std::all_of(rows.begin() + 1, rows.end(), [](const std::vector<QString>& row) {
            return std::all_of(row.begin(), row.end(), [](const QString& t) { return t.isEmpty(); });
        }))
        rows.resize(1); // an empty list holds nothing to keep
    AppendPlanList(rows, plan, RegionalSettings::current());
    // Six titles: none over the equipment, the product caption with a trailing space, the chart's
    // quantity and days titles, then the two dates.
    rows[0] = {QString(),
               Label62->text() + QLatin1Char(' '),
               StringGrid11->Cells(ColQuantity, 0),
               StringGrid11->Cells(ColDays, 0),
               LangText(QStringLiteral("label_startdate"), QStringLiteral("Start date")),
               LangText(QStringLiteral("label_enddate"), QStringLiteral("End date"))};

    // The equipment and the product as wide as their texts within limits, the figures as their
    // titles, the dates as a date; the product takes what is left.
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics titles(bold);
    const QFontMetrics texts(grid->font());
    // At least least pixels, and as wide as the bold title or any cell of the column plus 10;
    // column 0 cells are measured in bold as well.
    auto widest = [&](int col, int least) {
        int w = std::max(least, titles.horizontalAdvance(rows[0][size_t(col)]) + 10);
        for (size_t r = 1; r < rows.size(); ++r)
            if (size_t(col) < rows[r].size())
                w = std::max(w, (col == 0 ? titles : texts).horizontalAdvance(rows[r][size_t(col)]) + 10);
        return w;
    };
    const int dateWidth = texts.horizontalAdvance(QStringLiteral("00/00/0000")) + 12;
    const int equipmentWidth = std::min(widest(0, 70), 150);
    const int quantityWidth = std::min(widest(2, 50), 90);
    const int daysWidth = std::min(widest(3, 40), 70);
    // Each date column is at least a sample date wide and, unless a date needs more, at most 110
    // pixels.
    const int startWidth = std::max(dateWidth, std::min(widest(4, dateWidth), 110));
    const int endWidth = std::max(dateWidth, std::min(widest(5, dateWidth), 110));
    // The product column takes what is left of the window's grid width: with a width of 700 and
    // 500 used by the others it gets 197, and with 600 used it still gets 120.
    const int room = TForm2::GridWidth - 3 - equipmentWidth - quantityWidth - daysWidth - startWidth - endWidth;
    grid->setColWidths(0, equipmentWidth);
    grid->setColWidths(1, std::max(room, 120));
    grid->setColWidths(2, quantityWidth);
    grid->setColWidths(3, daysWidth);
    grid->setColWidths(4, startWidth);
    grid->setColWidths(5, endWidth);
    // Any columns past the plan's own are hidden at width 0.
    for (int c = PlanListColumns; c < grid->ColCount(); ++c)
        grid->setColWidths(c, 0);
}

void TForm_ProducaoPlan::Button_ProducaoPlanDetailClick()
{
    const ResultLists::Showing showing{.panel = TForm2::PanelProducaoPlan,
                                       .helpContext = 33,
                                       .caption = LangTitle[12],
                                       .screenGrid = StringGrid11,
                                       .screenTitle = LangTitle[12]};
    // The week label shows the current week number; when the window is not shown the buttons are
    // left as Calculate set them.
    const bool shown = m_lists.Show(showing, [](TForm2& form2) {
        form2.Label5->setText(LangText(QStringLiteral("label_100"), QStringLiteral("Semana")) + QStringLiteral(" #")
                              + QString::number(WeekNumber(Clock::today())));
    });
    if (!shown)
        return;
    Button_ProducaoPlanCalculate->setEnabled(true);
    Button_ProducaoPlanDetail->setEnabled(false);
}

void TForm_ProducaoPlan::FormCloseScreen()
{
    // The result window is closed and the chart shrinks back to the 2 by 2 grid it started as.
    m_lists.Close();
    GridUpdate update(StringGrid11);
    StringGrid11->setRowCount(2);
    StringGrid11->setColCount(2);
}
