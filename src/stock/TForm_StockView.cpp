/*
 * Shows raw-material stock from the StockMateria data file in a grid with stock, unit, reserved
 * and on-order quantities, filtered by the material chosen in the list, and can write the grid out
 * through TForm2. LoadData reads the records, keeps their material items for FillLists to put into
 * the list, and fills the grid. Each change of the list reads the file again. Clicking a row shows
 * its last-movement date, which is kept in a hidden column. The unit column is filled after the
 * form shows and again after each reload, and is drawn in grey.
 */
#include "stock/TForm_StockView.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "report/TForm2.h"
#include "shell/ConnectGuarded.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/ScreenControls.h"
#include "stock/core/StockLists.h"
#include "store/AccessPatterns.h"
#include "store/Clock.h"
#include "store/DateText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace StockLists;

TForm_StockView::TForm_StockView(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_StockView"));
    StringGrid7 = Named(new StringGrid(this), "StringGrid7");
    StringGrid7->setColCount(MaterialColumns);
    StringGrid7->setRowTexts(0, {QString::fromUtf8("Matéria Prima"), QStringLiteral("Stock"), QStringLiteral("un."),
                                 QStringLiteral("Reservado"), QStringLiteral("Encomendas")});
    // The date and record columns get zero width, so they are hidden, but StringGrid7Click still
    // reads the date from the date column.
    StringGrid7->setColWidths(MatDate, 0);
    StringGrid7->setColWidths(MatRecord, 0);
    // The unit in grey.
    StringGrid7->setCellStyler([this](int col, int row, CellStyle& style) {
        // Only data rows of the unit column turn grey, and none while the first data row's
        // material cell is empty.
        if (row >= 1 && col == MatUnit && !StringGrid7->Cells(0, 1).isEmpty())
            style.foreground = QColor(128, 128, 128);
    });

    Label39 = NewLabel(this, "Label39", QString::fromUtf8("Matéria Prima"));
    ComboBox_MateriaView = NewPickList(this, "ComboBox_MateriaView");
    SetListSorted(ComboBox_MateriaView);
    Label40 = NewLabel(this, "Label40", QStringLiteral("Ultimo Movim."));
    Edit_StockViewDate = NewEdit(this, "Edit_StockViewDate", 10);
    Edit_StockViewDate->setReadOnly(true);
    Button_StockViewFile = NewButton(this, "Button_StockViewFile", Caption::ToFile());
    Button_StockViewClose = NewButton(this, "Button_StockViewClose", Caption::Close());

    // The top row holds the material list and the date field under their captions; the buttons are
    // pushed to the bottom of the side column by the stretch.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(6);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(10);
    top->setVerticalSpacing(1);
    top->addWidget(Label39, 0, 0);
    top->addWidget(ComboBox_MateriaView, 1, 0);
    top->addWidget(Label40, 0, 1);
    top->addWidget(Edit_StockViewDate, 1, 1);
    top->setColumnStretch(2, 1);
    ComboBox_MateriaView->setMinimumWidth(300);
    Edit_StockViewDate->setFixedWidth(90);
    outer->addLayout(top);
    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    body->addWidget(StringGrid7, 1);
    auto* side = new QVBoxLayout;
    side->addStretch(1);
    side->addWidget(Button_StockViewFile);
    side->addSpacing(4);
    side->addWidget(Button_StockViewClose);
    body->addLayout(side);
    outer->addLayout(body, 1);

    // The share of the grid's width for each shown column; the unit column gets the narrowest
    // share.
    setColumnShares({0.52, 0.15, 0.05, 0.14, 0.14});
    setInitialSortColumn(MatMaterial);
    setFirstInput(ComboBox_MateriaView);

    ConnectGuarded(ComboBox_MateriaView, &QComboBox::currentIndexChanged, this,
                   &TForm_StockView::ComboBox_MateriaViewChange);
    // Both keyboard moves and clicks update the date field.
    ConnectGuarded(StringGrid7, &StringGrid::currentCellChanged, this, [this](int, int row) { StringGrid7Click(row); });
    ConnectGuarded(StringGrid7, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid7Click(row); });
    ConnectGuarded(Button_StockViewFile, &QAbstractButton::clicked, this, &TForm_StockView::Button_StockViewFileClick);
}

QAbstractButton* TForm_StockView::CloseButton() const { return Button_StockViewClose; }

void TForm_StockView::ApplyFormLanguage()
{
    TranslateShowAllItem(ComboBox_MateriaView);
    SetCaption(Label39, QStringLiteral("label_23"), QString::fromUtf8("Matéria Prima"));
    SetCaption(Label40, QStringLiteral("label_45"), QStringLiteral("Ultimo Movim."));
    // The material heading copies the translated label text, so the label and the grid read the
    // same.
    StringGrid7->setCells(MatMaterial, 0, Label39->text());
    SetHeading(StringGrid7, MatReserved, QStringLiteral("label_39"), QStringLiteral("Reservado"));
    SetHeading(StringGrid7, MatOnOrder, QStringLiteral("label_14"), QStringLiteral("Encomendas"));
}

void TForm_StockView::ListRecords(const QString& material)
{
    // Each call reads the whole file again, and an empty material shows every record.
    const auto records = ReadAllRecordsIfExists<StockMateriaRecord>(DataFilePath(DataFile::StockMateria));
    // The materials come from all records, so the list keeps every material after a filter.
    m_materials = MaterialItems(records);
    SetDataRows(StringGrid7, MaterialStockRows(records, material));
}

void TForm_StockView::LoadData() { ListRecords(QString()); }

void TForm_StockView::FillLists()
{
    // The blocker keeps clearing and refilling the list from firing ComboBox_MateriaViewChange and
    // reloading the grid.
    const QSignalBlocker block(ComboBox_MateriaView);
    ComboBox_MateriaView->clear();
    AddUniqueItems(ComboBox_MateriaView, m_materials);
    // The grid holds every record: the list says so.
    AddShowAllItem(ComboBox_MateriaView);
}

void TForm_StockView::AfterShow()
{
    // The date starts at today and keeps it until a row is clicked.
    Edit_StockViewDate->setText(DateText::DateToStr(Clock::today()));
    // The unit column is filled only once the grid holds its rows from LoadData.
    FillUnitColumn(StringGrid7, MatUnit);
}

void TForm_StockView::ComboBox_MateriaViewChange()
{
    Hourglass hourglass;
    // The file is read again with the chosen text as the filter; the unit column is filled again
    // after sorting because ListRecords replaces every row.
    ListRecords(ShowsAll(ComboBox_MateriaView) ? QString() : ComboBox_MateriaView->currentText());
    StringGrid7->FitFirstColumn();
    SortGridByColumn(StringGrid7, MatMaterial);
    FillUnitColumn(StringGrid7, MatUnit);
}

void TForm_StockView::StringGrid7Click(int row)
{
    // Clicks on the heading, past the last row or on a row with no material leave the date
    // unchanged.
    if (row >= 1 && row < StringGrid7->RowCount() && !StringGrid7->Cells(MatMaterial, row).isEmpty())
        Edit_StockViewDate->setText(StringGrid7->Cells(MatDate, row));
}

// Writes the grid's text out as it is now shown, with its filter and sort.
void TForm_StockView::Button_StockViewFileClick() { TForm2::ExportGridText(StringGrid7); }
