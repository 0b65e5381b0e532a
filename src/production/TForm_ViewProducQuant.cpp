/*
 * Shows the units produced per product and month in a grid with a totals row, for a date range
 * that is typed or stepped with scroll bars. FormShow reads the production entries once and takes
 * the span of their dates, cut by CapRangeStart, as the first range before building the table. The
 * date button and each scroll step keep the dates inside that span, and only the button rebuilds
 * the table. BuildTable keeps the computed QuantityTable in m_table; the chart button hands it,
 * with the product of the row clicked last, to a new chart window. Closing the screen also closes
 * that window and frees the entries.
 */
#include "production/TForm_ViewProducQuant.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"
#include "production/AnalysisScreens.h"
#include "production/TForm_ProducQuantChart.h"
#include "shell/ConnectGuarded.h"
#include "shell/GridRoutines.h"
#include "shell/InputChecks.h"
#include "shell/MessageBox.h"
#include "shell/ScreenControls.h"
#include "shell/StringGrid.h"
#include "store/Clock.h"
#include "store/DateText.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Production;

namespace {

// Colours the totals row's figures and the last column.
const QColor Green(0, 128, 0);

} // namespace

TForm_ViewProducQuant::TForm_ViewProducQuant(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_ViewProducQuant"));
    StringGrid18 = Named(new StringGrid(this), "StringGrid18");
    // FormCloseScreen returns the grid to this same six-column, two-row shape.
    StringGrid18->setColCount(6);
    StringGrid18->setRowCount(2);
    StringGrid18->setCells(0, 0, QStringLiteral("Produto"));
    Label_ViewProducQuantFrom = NewLabel(this, "Label_ViewProducQuantFrom", QStringLiteral("From ..."));
    Edit6 = NewEdit(this, "Edit6", 10);
    Scroll_Edit6 = NewDayBar(this, "Scroll_Edit6");
    Label_ViewProducQuantTo = NewLabel(this, "Label_ViewProducQuantTo", QStringLiteral("To ..."));
    Edit7 = NewEdit(this, "Edit7", 10);
    Scroll_Edit7 = NewDayBar(this, "Scroll_Edit7");
    SetDateKeys(Edit6);
    SetDateKeys(Edit7);
    Button_ViewProducQuantDate = NewButton(this, "Button_ViewProducQuantDate", QStringLiteral("change"));
    Button_ViewProducQuantClose = NewButton(this, "Button_ViewProducQuantClose", Caption::Close());
    Button_ViewProducQuantChart = NewButton(this, "Button_ViewProducQuantChart", QStringLiteral("chart"));
    Label_ViewProducQuantCapped = NewLabel(this, "Label_ViewProducQuantCapped", QString());
    // Shown only while CapRangeStart has moved the From date.
    Label_ViewProducQuantCapped->hide();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    for (auto [label, box, bar] : {std::tuple{Label_ViewProducQuantFrom, Edit6, Scroll_Edit6},
                                   std::tuple{Label_ViewProducQuantTo, Edit7, Scroll_Edit7}}) {
        // Each date box is as wide as a sample date plus a 12-pixel margin.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        top->addWidget(label, 0, Qt::AlignVCenter);
        top->addWidget(box, 0, Qt::AlignVCenter);
        top->addWidget(bar, 0, Qt::AlignVCenter);
        top->addSpacing(12);
    }
    top->addWidget(Button_ViewProducQuantDate);
    top->addSpacing(6);
    top->addWidget(Button_ViewProducQuantChart);
    top->addStretch(1);
    top->addWidget(Button_ViewProducQuantClose);
    outer->addLayout(top);
    outer->addWidget(Label_ViewProducQuantCapped);
    outer->addWidget(StringGrid18, 1);

    // Only the product column sorts; the totals row stays last.
    StringGrid18->setSortOnTitleClick(false);
    // The handler sorts only on column 0 and leaves the totals row in place.
    ConnectGuarded(StringGrid18, &StringGrid::titleClicked, this, &TForm_ViewProducQuant::StringGrid18TitleClick);
    StringGrid18->setCellStyler([this](int col, int row, CellStyle& s) {
        StringGrid* g = StringGrid18;
        const int last = g->RowCount() - 1;
        // Figures are centred; row 0 is the heading and gets nothing more.
        if (col > 0)
            s.alignment = Qt::AlignHCenter | Qt::AlignTop;
        if (row == 0)
            return;
        if (col == 0 && row != last)
            s.background = g->palette().color(QPalette::Window);
        // With at most one row below the heading and an empty product cell, there is nothing to
        // total, so no bold or green is applied.
        if (g->Cells(0, 1).isEmpty() && last <= 1)
            return; // an empty table
        if (row == last) {
            s.bold = true;
            s.foreground = col == 0 ? g->palette().color(QPalette::Text) : Green;
        }
        // col > 0 keeps the product column plain when the grid has only one column.
        if (col == g->ColCount() - 1 && col > 0) {
            s.bold = true;
            s.foreground = Green;
        }
    });
    setInitialSortColumn(-1);
    setFirstInput(Edit6);

    ConnectGuarded(Button_ViewProducQuantDate, &QAbstractButton::clicked, this,
                   &TForm_ViewProducQuant::Button_ViewProducQuantDateClick);
    ConnectGuarded(Button_ViewProducQuantChart, &QAbstractButton::clicked, this,
                   &TForm_ViewProducQuant::Button_ViewProducQuantChartClick);
    // Any clicked row is kept, including the heading or the totals row; the chart button decides
    // what such a row means.
    ConnectGuarded(StringGrid18, &StringGrid::cellClicked, this, [this](int, int row) { m_chosenRow = row; });
    ConnectGuarded(Scroll_Edit6, &QScrollBar::valueChanged, this, &TForm_ViewProducQuant::Scroll_Edit6Change);
    ConnectGuarded(Scroll_Edit7, &QScrollBar::valueChanged, this, &TForm_ViewProducQuant::Scroll_Edit7Change);
}

QAbstractButton* TForm_ViewProducQuant::CloseButton() const { return Button_ViewProducQuantClose; }

void TForm_ViewProducQuant::ApplyFormLanguage()
{
    SetHeading(StringGrid18, 0, QStringLiteral("label_31"), QStringLiteral("Produto"));
    SetCaption(Label_ViewProducQuantFrom, QStringLiteral("label_datefrom"), QStringLiteral("From ..."));
    SetCaption(Label_ViewProducQuantTo, QStringLiteral("label_dateto"), QStringLiteral("To ..."));
    SetCaption(Button_ViewProducQuantDate, QStringLiteral("button_change"), QStringLiteral("change"));
    SetCaption(Button_ViewProducQuantChart, QStringLiteral("button_chart"), QStringLiteral("chart"));
    SetHint(Button_ViewProducQuantChart, QStringLiteral("hint_QuantChart"), QStringLiteral("The units produced per month as bars"));
    Label_ViewProducQuantCapped->setText(
        LangText(QStringLiteral("msg_MonthsCapped"), QStringLiteral("Only the last %1 months are shown.")).arg(MaxQuantityMonths));
}

void TForm_ViewProducQuant::FormShow()
{
    Hourglass hourglass;
    ApplyFormLanguage();
    // The entries name their product by its number only: a million entries hold no text each.
    ProductionEntries read =
        ReadProductionEntriesFile(DataFilePath(DataFile::HorasProducao), ReadDate | ReadEntered | ReadNumberedOnly);
    m_entries = std::move(read.entries);
    m_products = std::move(read.products);
    m_span = ProductionDateSpan(m_entries, Clock::today());
    const QDate from = CapRangeStart(m_span.earliest, m_span.latest);
    // The label appears only when the cut actually moved From away from the earliest entry date.
    Label_ViewProducQuantCapped->setVisible(from != m_span.earliest);
    Edit6->setText(DateText::DateToStr(from));
    Edit7->setText(DateText::DateToStr(m_span.latest));
    BuildTable(from, m_span.latest);
    if (FirstInput())
        FirstInput()->setFocus();
    // Unreadable texts are reported after the table is already shown.
    if (!read.bad.empty())
        MessageBox::warning(BadTextsMessage(read.bad));
}

void TForm_ViewProducQuant::BuildTable(const QDate& from, const QDate& to)
{
    Hourglass hourglass;
    // The product numbers are turned into names through m_products; the row choice is reset
    // because the row order may change.
    m_table = ProducedQuantities(m_entries, from, to, &m_products);
    m_chosenRow = 0;
    const QuantityTable& table = m_table;
    const int monthColumns = int(table.titles.size());
    {
        // Inside this scope the rows are written directly into the grid's row storage;
        // AddGridTotals runs only after the scope has ended.
        GridUpdate update(StringGrid18);
        StringGrid18->setColCount(1 + monthColumns);
        auto& rows = StringGrid18->rows();
        rows.resize(1);
        // Row 0 keeps its product heading in cell 0, and the month titles go from column 1
        // onwards.
        rows[0].resize(size_t(1 + monthColumns));
        for (int c = 0; c < monthColumns; ++c)
            rows[0][size_t(1 + c)] = table.titles[size_t(c)];
        rows.reserve(table.rows.size() + 2);
        // Thousands of products by a hundred months repeat their figures: each written once.
        QHash<double, QString> written;
        const QString blank = QStringLiteral(" ");
        auto textOf = [&](const std::optional<double>& units) {
            // A month without a value shows a single space; a value seen before reuses its
            // formatted text, so 12 appearing in two hundred cells is formatted only once.
            if (!units)
                return blank;
            auto known = written.constFind(*units);
            if (known == written.constEnd())
                known = written.insert(*units, QuantityCellText(units));
            return known.value();
        };
        for (const QuantityRow& q : table.rows) {
            std::vector<QString> cells;
            cells.reserve(size_t(2 + monthColumns)); // room for the totals column
            cells.push_back(q.product);
            for (int c = 0; c < monthColumns; ++c)
                cells.push_back(c < table.monthCount ? textOf(q.months[size_t(c)]) : blank);
            rows.push_back(std::move(cells));
        }
        // No entry in the range: one row of blanks, so that the totals read 0.
        if (rows.size() == 1)
            rows.emplace_back(size_t(1 + monthColumns), QStringLiteral(" ")).front().clear();
    }
    // The totals are written with the table's number of decimals.
    AddGridTotals(StringGrid18, table.decimals);
    // The product column as wide as its texts, the months as wide as their figures.
    const QFontMetrics metrics(StringGrid18->font());
    int widest = metrics.horizontalAdvance(StringGrid18->Cells(0, 0)) + 12;
    for (const QuantityRow& q : table.rows)
        widest = std::max(widest, metrics.horizontalAdvance(q.product) + 12);
    // The product column is held between 120 and 330 pixels: texts 400 wide give 330, texts 80
    // wide give 120.
    StringGrid18->setColWidths(0, std::min(std::max(widest, 120), 330));
    for (int c = 1; c < StringGrid18->ColCount(); ++c)
        StringGrid18->setColWidths(c, std::max(64, metrics.horizontalAdvance(StringGrid18->Cells(c, StringGrid18->RowCount() - 1)) + 16));
}

std::optional<QDate> TForm_ViewProducQuant::DateIn(QLineEdit* box)
{
    // When the box's check fails, the text is not parsed at all.
    if (!CheckDateEdit(box))
        return std::nullopt;
    return DateText::parse(box->text());
}

void TForm_ViewProducQuant::Button_ViewProducQuantDateClick()
{
    const auto from = DateIn(Edit6);
    if (!from)
        return;
    const auto to = DateIn(Edit7);
    if (!to)
        return;
    // Both dates are first moved into the entries' span, and To is written back at once. If From
    // still falls after To, From is written back too, the message is shown and the table stays as
    // it was.
    QDate f = KeepFromInSpan(*from, m_span);
    const QDate t = KeepToInSpan(*to, m_span);
    Edit7->setText(DateText::DateToStr(t));
    if (t < f) {
        Edit6->setText(DateText::DateToStr(f));
        MessageBox::information(LangText(QStringLiteral("msg_DatesWrongOrder"), QStringLiteral("Dates with wrong order - please correct...")));
        return;
    }
    // The possibly cut From is written back, so the box always matches the range of the table.
    const QDate capped = CapRangeStart(f, t);
    Label_ViewProducQuantCapped->setVisible(capped != f);
    Edit6->setText(DateText::DateToStr(capped));
    BuildTable(capped, t);
}

void TForm_ViewProducQuant::Scroll_Edit6Change(int position)
{
    // When SteppedDate gives no date, the box is left unchanged.
    if (const auto from = SteppedDate(Scroll_Edit6, Edit6, position))
        Edit6->setText(DateText::DateToStr(KeepFromInSpan(*from, m_span)));
}

void TForm_ViewProducQuant::Scroll_Edit7Change(int position)
{
    if (const auto to = SteppedDate(Scroll_Edit7, Edit7, position))
        Edit7->setText(DateText::DateToStr(KeepToInSpan(*to, m_span)));
}

void TForm_ViewProducQuant::StringGrid18TitleClick(int col)
{
    if (col == 0)
        SortAboveTotals(StringGrid18, 0);
}

TForm_ProducQuantChart* TForm_ViewProducQuant::ChartWindow() const { return m_chartWindow; }

void TForm_ViewProducQuant::Button_ViewProducQuantChartClick()
{
    // The product of the row clicked, the totals row meaning every product.
    const int row = m_chosenRow;
    // Row 0 and the last row, the totals, both give an empty product, meaning every product: with
    // 5 rows, rows 1 to 3 name a product and row 4 does not.
    const QString product = row >= 1 && row < StringGrid18->RowCount() - 1 ? StringGrid18->Cells(0, row) : QString();
    // Only one chart window is open at a time. WA_DeleteOnClose frees the closed window, and the
    // QPointer then reads null.
    if (m_chartWindow)
        m_chartWindow->close();
    auto* chart = new TForm_ProducQuantChart(this);
    chart->setAttribute(Qt::WA_DeleteOnClose);
    m_chartWindow = chart;
    chart->Load(m_table, product);
    chart->open();
}

void TForm_ViewProducQuant::FormResize()
{
    // The columns keep their widths; column 0 does not yield to the scroll bar.
}

void TForm_ViewProducQuant::FormCloseScreen()
{
    if (m_chartWindow)
        m_chartWindow->close();
    // Back to the constructor's shape; the entries and product texts are released until the next
    // FormShow reads them again.
    StringGrid18->setColCount(6);
    StringGrid18->setRowCount(2);
    m_entries.clear();
    m_products.clear();
}
