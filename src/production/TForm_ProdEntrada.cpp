/*
 * Builds a screen for booking production entries and removing them again. LoadData sets today's
 * date, loads the shifts and builds the summary grid per product and type from the entries and
 * stock files. Double-clicking a summary row lists that product's entries in the grid below. Add
 * reads the inputs into an EntryForm, works through EntryCheck until it may book, books the entry,
 * then updates the summary row in place and relists the entries when the same product is shown.
 * Delete plans the removal, asks for confirmation, removes the entry and reloads both grids. The
 * hidden record column holds each entry's index + 1; m_chosen holds the chosen index or -1, and
 * m_listing stops programmatic cursor moves from changing it.
 */
#include "production/TForm_ProdEntrada.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/IniFile.h"
#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"
#include "i18n/core/Settings.h"
#include "i18n/core/SettingsFiles.h"
#include "production/AnalysisScreens.h"
#include "production/core/EntryCheck.h"
#include "production/core/ProductionBooking.h"
#include "shell/ConnectGuarded.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/InputChecks.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/ScreenControls.h"
#include "shell/StringGrid.h"
#include "store/AccessPatterns.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"
#include "store/StoreError.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace Production;

namespace {

// The operator shares the note of an entry with the two digits of the shift.
constexpr int kOperatorWidth = 7;

// The colour paintEvent draws the hours frame in under the blue theme.
const QColor FrameBlue(0, 0, 255);

// The data row whose cell in the column holds the text; 0 when none.
int rowWith(const StringGrid* grid, int col, const QString& text)
{
    // Starting at 1 skips the title row, so 0 can mean "none"; the first match wins.
    for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->Cells(col, r) == text)
            return r;
    return 0;
}

} // namespace

TForm_ProdEntrada::TForm_ProdEntrada(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_ProdEntrada"));
    StringGrid14 = Named(new StringGrid(this), "StringGrid14");
    StringGrid14->setColCount(SummaryRow::ColumnCount);
    // Width 0 hides the date and row-number columns; ShowBookedEntry finds a product's row by the
    // row number.
    StringGrid14->setColWidths(SummaryRow::ColDate, 0);
    StringGrid14->setColWidths(SummaryRow::ColRowNumber, 0);
    // The titles of the hours stand centred over their columns.
    StringGrid14->setCellStyler([](int col, int row, CellStyle& s) {
        // Only the title cells of the hour columns, ColProd to ColOther, are centred.
        if (row == 0 && col >= SummaryRow::ColProd && col <= SummaryRow::ColOther)
            s.alignment = Qt::AlignHCenter | Qt::AlignTop;
    });

    // The entries behind a row of the summary, newest first; the date sorts by its key.
    StringGrid_ProdEntradas = Named(new StringGrid(this), "StringGrid_ProdEntradas");
    StringGrid_ProdEntradas->setColCount(EntryListRow::ColumnCount);
    StringGrid_ProdEntradas->setColWidths(EntryListRow::ColDateKey, 0);
    // The hidden record column holds each entry's index + 1, which maps a row back to its entry
    // whatever the sort.
    StringGrid_ProdEntradas->setColWidths(EntryListRow::ColRecord, 0);
    StringGrid_ProdEntradas->setTitleSortColumn(EntryListRow::ColDate, EntryListRow::ColDateKey);
    StringGrid_ProdEntradas->setColumnShares(
        {0.13, 0.11, 0.05, 0.09, 0.07, 0.07, 0.065, 0.065, 0.065, 0.065, 0.065, 0.065, 0.07});
    StringGrid_ProdEntradas->setCellStyler([](int col, int row, CellStyle& s) {
        // Each title from the shift column onward is centred.
        if (row == 0 && col >= EntryListRow::ColShift)
            s.alignment = Qt::AlignHCenter | Qt::AlignTop;
    });

    Label83 = NewLabel(this, "Label83", QStringLiteral("Produto"));
    Label92 = NewLabel(this, "Label92", QStringLiteral("Tipo"));
    Label89 = NewLabel(this, "Label89", QString::fromUtf8("Operário"));
    Label88 = NewLabel(this, "Label88", QStringLiteral("Shifts[h]"));
    Label90 = NewLabel(this, "Label90", QStringLiteral("Equipamento"));
    Label91 = NewLabel(this, "Label91", QStringLiteral("Data"));
    Label84 = NewLabel(this, "Label84", QStringLiteral("Entrada"));
    Label85 = NewLabel(this, "Label85", QString::fromUtf8("Rejeição"));
    Label87 = NewRowLabel(this, "Label87");

    ComboBox_ProdEntrProduto = NewPickList(this, "ComboBox_ProdEntrProduto");
    SetListSorted(ComboBox_ProdEntrProduto);
    ComboBox_ProdEntrProdutoCor = NewPickList(this, "ComboBox_ProdEntrProdutoCor");
    SetListSorted(ComboBox_ProdEntrProdutoCor);
    Edit_ProdEntrOp = NewEdit(this, "Edit_ProdEntrOp", kOperatorWidth);
    ComboBox_ProdEntrShift = NewEditableList(this, "ComboBox_ProdEntrShift", 2, true);
    SetQuantityKeys(ComboBox_ProdEntrShift);
    ScrollBar_ProdEntrShift = Named(new QScrollBar(Qt::Vertical, this), "ScrollBar_ProdEntrShift");
    ScrollBar_ProdEntrShift->setFixedSize(16, 22);
    // The bar steps one shift at a time; LoadShifts sets its range to 1..count, with position p
    // standing for item p - 1.
    ScrollBar_ProdEntrShift->setPageStep(1);
    // Names of the equipment file may be longer than an entry holds (its first 10 characters);
    // they are shown whole.
    ComboBox_ProdEntrRecurso = NewEditableList(this, "ComboBox_ProdEntrRecurso", 20, false);
    Edit_ProdEntrData = NewEdit(this, "Edit_ProdEntrData", 10);
    Edit_ProdEntrData->setMinimumWidth(Edit_ProdEntrData->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 10);
    SetDateKeys(Edit_ProdEntrData);
    Scroll_ProdEntrData = NewDayBar(this, "Scroll_ProdEntrData");
    Edit_ProdEntrEntrada = NewEdit(this, "Edit_ProdEntrEntrada", 10);
    Edit_ProdEntrSaida = NewEdit(this, "Edit_ProdEntrSaida", 6);
    CheckBox_ProdEntrOperation =
        Named(new QCheckBox(QStringLiteral("operation only (no add stock)"), this), "CheckBox_ProdEntrOperation");
    ApplyPanelColour(CheckBox_ProdEntrOperation, QColor(204, 230, 255));

    // The hours, in a frame of their own.
    Shape_ProdEntrHours = Named(new QWidget(this), "Shape_ProdEntrHours");
    auto* hours = new QGridLayout(Shape_ProdEntrHours);
    hours->setContentsMargins(6, 3, 6, 6);
    hours->setHorizontalSpacing(6);
    hours->setVerticalSpacing(1);
    Label93 = NewLabel(Shape_ProdEntrHours, "Label93", QStringLiteral("Prod."));
    Label94 = NewLabel(Shape_ProdEntrHours, "Label94", QStringLiteral("Arranq."));
    Label81 = NewLabel(Shape_ProdEntrHours, "Label81", QStringLiteral("Avaria"));
    Label96 = NewLabel(Shape_ProdEntrHours, "Label96", QStringLiteral("F.Matr."));
    Label97 = NewLabel(Shape_ProdEntrHours, "Label97", QStringLiteral("F.Pess."));
    Label95 = NewLabel(Shape_ProdEntrHours, "Label95", QStringLiteral("Outros"));
    Edit_ProdEntrHProd = NewEdit(Shape_ProdEntrHours, "Edit_ProdEntrHProd", 6);
    Edit_ProdEntrHArranq = NewEdit(Shape_ProdEntrHours, "Edit_ProdEntrHArranq", 6);
    Edit_ProdEntrHAvaria = NewEdit(Shape_ProdEntrHours, "Edit_ProdEntrHAvaria", 6);
    Edit_ProdEntrHMater = NewEdit(Shape_ProdEntrHours, "Edit_ProdEntrHMater", 6);
    Edit_ProdEntrHPess = NewEdit(Shape_ProdEntrHours, "Edit_ProdEntrHPess", 6);
    Edit_ProdEntrHOutros = NewEdit(Shape_ProdEntrHours, "Edit_ProdEntrHOutros", 6);
    const QList<QLabel*> hourLabels{Label93, Label94, Label81, Label96, Label97, Label95};
    // The boxes are in the same order as the labels, so box i sits under label i, and Add reads
    // hour i from box i.
    const QList<QLineEdit*> boxes = HourBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        hours->addWidget(hourLabels[i], 0, i);
        hours->addWidget(boxes[i], 1, i);
        hours->setColumnStretch(i, 1);
    }
    // The entered, rejected and six hour boxes all take quantity keys.
    for (QLineEdit* box : QList<QLineEdit*>{Edit_ProdEntrEntrada, Edit_ProdEntrSaida} + boxes)
        SetQuantityKeys(box);

    Button_ProdEntradaAdd = NewButton(this, "Button_ProdEntradaAdd", Caption::Add());
    Button_ProdEntradaDelete = NewButton(this, "Button_ProdEntradaDelete", Caption::Delete());
    Button_ProdEntradaDelete->setEnabled(false); // until an entry is chosen in the entry list
    Button_ProdEntradaClose = NewButton(this, "Button_ProdEntradaClose", Caption::Close());

    // Product, type, equipment, operator / shift, date, entered, rejected, "operation only" / hours.
    const EditorLayout layout = BuildEditorLayout(this, StringGrid14);
    PlaceInput(layout.inputs, 0, 0, Label83, ComboBox_ProdEntrProduto, 2);
    PlaceInput(layout.inputs, 0, 2, Label92, ComboBox_ProdEntrProdutoCor, 2);
    PlaceInput(layout.inputs, 0, 4, Label90, ComboBox_ProdEntrRecurso);
    PlaceInput(layout.inputs, 0, 5, Label89, Edit_ProdEntrOp);
    // The shift list and its bar are paired the way the date box is paired with its day bar.
    PlaceInput(layout.inputs, 1, 0, Label88, NewDateInput(this, ComboBox_ProdEntrShift, ScrollBar_ProdEntrShift));
    PlaceInput(layout.inputs, 1, 1, Label91, NewDateInput(this, Edit_ProdEntrData, Scroll_ProdEntrData));
    PlaceInput(layout.inputs, 1, 2, Label84, Edit_ProdEntrEntrada);
    PlaceInput(layout.inputs, 1, 3, Label85, Edit_ProdEntrSaida);
    layout.inputs->addWidget(CheckBox_ProdEntrOperation, 3, 4, 1, 2);
    // A 6-pixel gap row sits before the hours frame, which spans all six columns in row 5.
    layout.inputs->setRowMinimumHeight(4, 6);
    layout.inputs->addWidget(Shape_ProdEntrHours, 5, 0, 1, 6);
    for (int col = 0; col < 6; ++col)
        layout.inputs->setColumnStretch(col, 1);
    layout.buttons->addWidget(Button_ProdEntradaAdd);
    layout.buttons->addWidget(Button_ProdEntradaDelete);
    layout.buttons->addStretch(1);
    layout.buttons->addWidget(Button_ProdEntradaClose);
    // The entry list below the summary.
    if (auto* outer = qobject_cast<QBoxLayout*>(this->layout())) {
        outer->addWidget(StringGrid_ProdEntradas, 2);
        outer->setStretchFactor(StringGrid14, 3);
    }
    QWidget* order[] = {ComboBox_ProdEntrProduto, ComboBox_ProdEntrProdutoCor, ComboBox_ProdEntrRecurso,
                        Edit_ProdEntrOp,          ComboBox_ProdEntrShift,      Edit_ProdEntrData,
                        Edit_ProdEntrEntrada,     Edit_ProdEntrSaida,          CheckBox_ProdEntrOperation,
                        Edit_ProdEntrHProd,       Edit_ProdEntrHArranq,        Edit_ProdEntrHAvaria,
                        Edit_ProdEntrHMater,      Edit_ProdEntrHPess,          Edit_ProdEntrHOutros,
                        Button_ProdEntradaAdd};
    // Each widget leads to the next; the chain ends at Add.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    setColumnShares({0.27, 0.20, 0.10, 0.08, 0.07, 0.07, 0.07, 0.07, 0.07});
    setInitialSortColumn(SummaryRow::ColProduct);
    setFirstInput(Edit_ProdEntrEntrada);
    // The checkbox starts unchecked, so its caption starts grey and plain.
    UpdateOperationCaption();

    ConnectGuarded(ComboBox_ProdEntrShift, &QComboBox::editTextChanged, this, &TForm_ProdEntrada::ComboBox_ProdEntrShiftChange);
    ConnectGuarded(ScrollBar_ProdEntrShift, &QScrollBar::valueChanged, this, &TForm_ProdEntrada::ScrollBar_ProdEntrShiftChange);
    ConnectGuarded(Scroll_ProdEntrData, &QScrollBar::valueChanged, this, &TForm_ProdEntrada::Scroll_ProdEntrDataChange);
    ConnectGuarded(CheckBox_ProdEntrOperation, &QCheckBox::clicked, this, &TForm_ProdEntrada::CheckBox_ProdEntrOperationClick);
    ConnectGuarded(StringGrid14, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid14Click(row); });
    ConnectGuarded(StringGrid14, &StringGrid::cellDoubleClicked, this, [this](int, int row) { StringGrid14DblClick(row); });
    ConnectGuarded(StringGrid_ProdEntradas, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid_ProdEntradasClick(row); });
    ConnectGuarded(StringGrid_ProdEntradas, &StringGrid::currentCellChanged, this, [this](int, int row) {
        // m_listing is true while the list is refilled or resorted, so those cursor moves do not
        // change the chosen entry.
        if (!m_listing)
            StringGrid_ProdEntradasClick(row);
    });
    // Sorted, the list keeps the chosen entry under the cursor.
    ConnectGuarded(StringGrid_ProdEntradas, &StringGrid::sorted, this, [this](int) {
        // The rollback restores m_listing on leaving, after setRow has moved the cursor.
        const QScopedValueRollback listing(m_listing, true);
        // Example: chosen index 4 is shown as record "5"; with none chosen, -1 looks for "0",
        // which no row holds.
        const int row = rowWith(StringGrid_ProdEntradas, EntryListRow::ColRecord, QString::number(m_chosen + 1));
        if (m_chosen >= 0 && row > 0)
            StringGrid_ProdEntradas->setRow(row);
        UpdateDeleteButton();
    });
    ConnectGuarded(Button_ProdEntradaAdd, &QAbstractButton::clicked, this, &TForm_ProdEntrada::Button_ProdEntradaAddClick);
    ConnectGuarded(Button_ProdEntradaDelete, &QAbstractButton::clicked, this, &TForm_ProdEntrada::Button_ProdEntradaDeleteClick);
    // The grid last used is the one the print, preview, save and copy commands take.
    StringGrid14->installEventFilter(this);
    StringGrid_ProdEntradas->installEventFilter(this);
}

TForm_ProdEntrada::~TForm_ProdEntrada() = default;

QAbstractButton* TForm_ProdEntrada::CloseButton() const { return Button_ProdEntradaClose; }

QList<QLineEdit*> TForm_ProdEntrada::HourBoxes() const
{
    // This order matches hourLabels in the constructor, ApplyFormLanguage and ShowEntryTitles, and
    // the hour columns from ColProd.
    return {Edit_ProdEntrHProd, Edit_ProdEntrHArranq, Edit_ProdEntrHAvaria,
            Edit_ProdEntrHMater, Edit_ProdEntrHPess, Edit_ProdEntrHOutros};
}

void TForm_ProdEntrada::ApplyFormLanguage()
{
    SetCaption(Label83, QStringLiteral("label_31"), QStringLiteral("Produto"));
    SetCaption(Label92, QStringLiteral("label_6"), QStringLiteral("Tipo"));
    SetCaption(Label89, QStringLiteral("label_27"), QString::fromUtf8("Operário"));
    SetCaption(Label90, QStringLiteral("label_18"), QStringLiteral("Equipamento"));
    SetCaption(Label91, QStringLiteral("label_11"), QStringLiteral("Data"));
    SetCaption(Label84, QStringLiteral("label_15"), QStringLiteral("Entrada"));
    SetCaption(Label85, QStringLiteral("label_38"), QString::fromUtf8("Rejeição"));
    SetCaption(Label93, QStringLiteral("label_prod"), QStringLiteral("Prod."));
    SetCaption(Label94, QStringLiteral("label_80"), QStringLiteral("Arranq."));
    SetCaption(Label81, QStringLiteral("label_81"), QStringLiteral("Avaria."));
    SetCaption(Label96, QStringLiteral("label_82"), QStringLiteral("F.Matr."));
    SetCaption(Label97, QStringLiteral("label_83"), QStringLiteral("F.Pess."));
    SetCaption(Label95, QStringLiteral("label_84"), QStringLiteral("Outros"));
    SetCaption(CheckBox_ProdEntrOperation, QStringLiteral("label_85"), QStringLiteral("operation only (no add stock)"));
    // Run again because the new caption changes the width the checkbox needs.
    UpdateOperationCaption();
    SetCaption(Label88, QStringLiteral("label_91"), QStringLiteral("Shifts[h]"));
    Button_ProdEntradaAdd->setText(Caption::Add());
    Button_ProdEntradaDelete->setText(Caption::Delete());
    Button_ProdEntradaClose->setText(Caption::Close());
    // Titles: product, type, stock, then the captions of the hours.
    StringGrid14->setCells(SummaryRow::ColProduct, 0, Label83->text());
    StringGrid14->setCells(SummaryRow::ColType, 0, Label92->text());
    SetHeading(StringGrid14, SummaryRow::ColStock, QStringLiteral("label_stock"), QStringLiteral("Stock"));
    const QList<QLabel*> hourLabels{Label93, Label94, Label81, Label96, Label97, Label95};
    for (int i = 0; i < hourLabels.size(); ++i)
        StringGrid14->setCells(SummaryRow::ColProd + i, 0, hourLabels[i]->text());
    ShowEntryTitles();
    // "operation only" of the entries listed, in the language in use.
    const QString yes = LangText(QStringLiteral("button_msgyes"), QStringLiteral("Yes"));
    // Each listed row is matched to m_listed by record number; only operation-only entries are
    // rewritten with the translated "yes".
    for (int row = 1; row < StringGrid_ProdEntradas->RowCount(); ++row) {
        const QString number = StringGrid_ProdEntradas->Cells(EntryListRow::ColRecord, row);
        for (const EntryListRow& r : m_listed)
            if (QString::number(r.index + 1) == number && r.record.operationOnly)
                StringGrid_ProdEntradas->setCells(EntryListRow::ColOperationOnly, row, yes);
    }
}

void TForm_ProdEntrada::ShowEntryTitles()
{
    StringGrid* g = StringGrid_ProdEntradas;
    // The entry-list titles reuse the translated input labels; only the operation-only heading has
    // its own text key.
    g->setCells(EntryListRow::ColDate, 0, Label91->text());
    g->setCells(EntryListRow::ColEquipment, 0, Label90->text());
    g->setCells(EntryListRow::ColShift, 0, Label88->text());
    g->setCells(EntryListRow::ColOperator, 0, Label89->text());
    g->setCells(EntryListRow::ColEntered, 0, Label84->text());
    g->setCells(EntryListRow::ColRejected, 0, Label85->text());
    const QList<QLabel*> hourLabels{Label93, Label94, Label81, Label96, Label97, Label95};
    for (int i = 0; i < hourLabels.size(); ++i)
        g->setCells(EntryListRow::ColProd + i, 0, hourLabels[i]->text());
    SetHeading(g, EntryListRow::ColOperationOnly, QStringLiteral("label_OperationOnly"), QStringLiteral("Op. only"));
}

// ---------------------------------------------------------------------------------------------
// Loading

void TForm_ProdEntrada::LoadShifts()
{
    // Blocked, refilling does not run ComboBox_ProdEntrShiftChange, which could store the shifts
    // again as new ones.
    const QSignalBlocker block(ComboBox_ProdEntrShift);
    ComboBox_ProdEntrShift->clear();
    for (const QString& shift : ShiftList(ReadShiftHours(*DataIni, CurrentCompany)))
        AddUniqueItem(ComboBox_ProdEntrShift, shift);
    // The default is the shift FormCloseScreen wrote when the screen last closed.
    SetInputText(ComboBox_ProdEntrShift, ReadShiftDefault(*DataIni, CurrentCompany));
    const QSignalBlocker blockBar(ScrollBar_ProdEntrShift);
    // The range is at least 1..1 when the list is empty; an index of -1 gives 0, which the slider
    // clamps to its minimum of 1.
    ScrollBar_ProdEntrShift->setRange(1, std::max(1, ComboBox_ProdEntrShift->count()));
    ScrollBar_ProdEntrShift->setValue(ComboBox_ProdEntrShift->currentIndex() + 1);
}

void TForm_ProdEntrada::LoadData()
{
    Edit_ProdEntrData->setText(DateText::DateToStr(Clock::today()));
    LoadShifts();
    LoadSummary();
}

void TForm_ProdEntrada::LoadSummary()
{
    const QString entriesPath = DataFilePath(DataFile::HorasProducao);
    // The entries file is made to exist before it is read; the stock file is read only if it
    // exists.
    EnsureDataFile(DataFile::HorasProducao);
    const QString stockPath = DataFilePath(DataFile::StockProduto);
    std::optional<std::vector<StockProdutoRecord>> stock;
    if (QFileInfo::exists(stockPath))
        stock = ReadAllRecords<StockProdutoRecord>(stockPath);
    m_summary = SummariseEntries(ReadAllRecords<HorasProducaoRecord>(entriesPath), stock);
    // Without a stock file the summary is built without stock and the user is told afterwards.
    if (!stock)
        MessageBox::information(LangMsg[17]);
    ShowSummary();
}

void TForm_ProdEntrada::ShowSummary()
{
    std::vector<QStringList> rows;
    rows.reserve(m_summary.rows.size());
    for (const SummaryRow& r : m_summary.rows)
        rows.push_back(r.Cells());
    SetDataRows(StringGrid14, rows);
    // Shows the summary's entry-row count until a row is clicked; the click then shows the row
    // number.
    Label87->setText(QString::number(m_summary.entryRows));
}

void TForm_ProdEntrada::FillLists()
{
    RefillList(ComboBox_ProdEntrProduto, [this](QComboBox*) {
        // The type list is cleared first, because FillProductLists fills the product and type
        // lists together.
        ComboBox_ProdEntrProdutoCor->clear();
        FillProductLists(ComboBox_ProdEntrProduto, ComboBox_ProdEntrProdutoCor);
    });
    // The texts are cleared, so no earlier choice shows after a refill.
    ClearListText(ComboBox_ProdEntrProduto);
    ClearListText(ComboBox_ProdEntrProdutoCor);
    RefillList(ComboBox_ProdEntrRecurso, [](QComboBox* list) { FillEquipmentList(list); });
    ClearListText(ComboBox_ProdEntrRecurso);
}

void TForm_ProdEntrada::AfterShow()
{
    // Texts that could not be read are reported once the screen is showing.
    if (!m_summary.bad.empty())
        MessageBox::warning(BadTextsMessage(m_summary.bad));
}

// ---------------------------------------------------------------------------------------------
// Inputs

void TForm_ProdEntrada::ComboBox_ProdEntrShiftChange(const QString& text)
{
    // Set while a new shift is being stored, so edits made by storing it are ignored.
    if (m_addingShift)
        return;
    QStringList items;
    for (int i = 0; i < ComboBox_ProdEntrShift->count(); ++i)
        items << ComboBox_ProdEntrShift->itemText(i);
    // ReadTypedShift compares the text with the listed shifts: non-numbers get a message, and only
    // a new shift goes further.
    const TypedShift typed = ReadTypedShift(text, items);
    if (typed.kind == TypedShift::NotANumber) {
        MessageBox::information(QLatin1Char('\'') + text + QLatin1Char('\'') + LangMsg[4]);
        return;
    }
    if (typed.kind != TypedShift::New)
        return;
    // A typed shift is offered from now on.
    m_addingShift = true;
    {
        const QSignalBlocker block(ComboBox_ProdEntrShift);
        // The shown text and cursor are saved because adding an item can change the edit text;
        // restoring them lets typing carry on where it was.
        const QString shown = ComboBox_ProdEntrShift->currentText();
        const int cursor = ComboBox_ProdEntrShift->lineEdit()->cursorPosition();
        AddListItem(ComboBox_ProdEntrShift, typed.text);
        ComboBox_ProdEntrShift->setEditText(shown);
        ComboBox_ProdEntrShift->lineEdit()->setCursorPosition(cursor);
    }
    // The new shift text is appended to the company's stored ShiftHours value.
    DataIni->WriteString(CurrentCompany, QStringLiteral("ShiftHours"),
                         ReadShiftHours(*DataIni, CurrentCompany) + typed.text);
    {
        const QSignalBlocker block(ScrollBar_ProdEntrShift);
        // The maximum grows to the new count, so the bar can reach the added shift.
        ScrollBar_ProdEntrShift->setMaximum(ComboBox_ProdEntrShift->count());
    }
    m_addingShift = false;
}

void TForm_ProdEntrada::ScrollBar_ProdEntrShiftChange(int position)
{
    // Position p selects item p - 1; positions outside the list are ignored.
    if (position - 1 >= 0 && position - 1 < ComboBox_ProdEntrShift->count())
        ComboBox_ProdEntrShift->setCurrentIndex(position - 1);
}

void TForm_ProdEntrada::Scroll_ProdEntrDataChange(int position)
{
    // A date comes back only for a non-zero step on a box that parses. A step on unreadable text
    // runs CheckDateEdit, and the bar's own reset to 0 does nothing.
    if (const auto date = SteppedDate(Scroll_ProdEntrData, Edit_ProdEntrData, position))
        Edit_ProdEntrData->setText(DateText::DateToStr(*date));
    else if (position != 0)
        CheckDateEdit(Edit_ProdEntrData);
}

void TForm_ProdEntrada::UpdateOperationCaption()
{
    // Underlined in the normal text colour when checked, grey and plain when not.
    QFont font = CheckBox_ProdEntrOperation->font();
    const bool checked = CheckBox_ProdEntrOperation->isChecked();
    font.setUnderline(checked);
    CheckBox_ProdEntrOperation->setFont(font);
    QPalette pal = CheckBox_ProdEntrOperation->palette();
    // Checked, the caption takes the form's text colour, not a fixed one.
    pal.setColor(QPalette::WindowText, checked ? palette().color(QPalette::WindowText) : QColor(128, 128, 128));
    CheckBox_ProdEntrOperation->setPalette(pal);
    // The caption is never cut: the inputs beside it yield first.
    CheckBox_ProdEntrOperation->setMinimumWidth(CheckBox_ProdEntrOperation->sizeHint().width());
}

void TForm_ProdEntrada::CheckBox_ProdEntrOperationClick()
{
    // Focus returns to the entered box after the click.
    Edit_ProdEntrEntrada->setFocus();
    UpdateOperationCaption();
}

void TForm_ProdEntrada::StringGrid14Click(int row)
{
    // The label shows the number of the clicked row; the title row is ignored.
    if (row >= 1)
        Label87->setText(QString::number(row));
}

void TForm_ProdEntrada::StringGrid14DblClick(int row)
{
    // An empty first product cell means the summary has no data, so a double click does nothing.
    if (row < 1 || StringGrid14->Cells(SummaryRow::ColProduct, 1).isEmpty())
        return;
    ComboBox_ProdEntrProduto->setCurrentIndex(FindExact(ComboBox_ProdEntrProduto, StringGrid14->Cells(SummaryRow::ColProduct, row)));
    ComboBox_ProdEntrProdutoCor->setCurrentIndex(
        FindExact(ComboBox_ProdEntrProdutoCor, StringGrid14->Cells(SummaryRow::ColType, row)));
    Label87->setText(QString::number(row));
    // Lists the row's entries and marks the list as shown.
    ShowEntriesOf(StringGrid14->Cells(SummaryRow::ColProduct, row), StringGrid14->Cells(SummaryRow::ColType, row));
}

// ---------------------------------------------------------------------------------------------
// The entries of a product

void TForm_ProdEntrada::ShowEntriesOf(const QString& product, const QString& type)
{
    // Remembered so Delete and Add can list the same product and type again.
    m_listedProduct = product;
    m_listedType = type;
    m_listShown = true;
    {
        Hourglass hourglass;
        // A missing entries file is read as having no entries.
        m_listed = EntriesOf(ReadAllRecordsIfExists<HorasProducaoRecord>(DataFilePath(DataFile::HorasProducao)),
                             product, type);
    }
    const QString yes = LangText(QStringLiteral("button_msgyes"), QStringLiteral("Yes"));
    std::vector<QStringList> rows;
    rows.reserve(m_listed.size());
    for (const EntryListRow& r : m_listed)
        rows.push_back(r.Cells(yes));
    {
        // Nothing is chosen in a list just shown.
        const QScopedValueRollback listing(m_listing, true);
        // With m_listing set, the cursor moves made while refilling choose nothing; the selection
        // is cleared and m_chosen set to -1.
        SetDataRows(StringGrid_ProdEntradas, rows);
        StringGrid_ProdEntradas->selectionModel()->clear();
        m_chosen = -1;
    }
    // The list's title is the summary's title, then ": " and the product text.
    StringGrid_ProdEntradas->setScreenTitle(StringGrid14->ScreenTitle() + QStringLiteral(": ")
                                            + StockBookings::ProductText(product, type));
    StringGrid_ProdEntradas->FitFirstColumn();
    UpdateDeleteButton();
}

const EntryListRow* TForm_ProdEntrada::ChosenEntry() const
{
    // Null when m_chosen is -1 or no listed entry has that index.
    for (const EntryListRow& r : m_listed)
        if (r.index == m_chosen)
            return &r;
    return nullptr;
}

void TForm_ProdEntrada::UpdateDeleteButton()
{
    // The chosen entry is drawn with a pale background, wherever sorting puts it.
    const bool chosen = ChosenEntry() != nullptr;
    // The marked row is found by its record number, so the mark follows the entry through sorting;
    // 0 marks nothing.
    StringGrid_ProdEntradas->setMarkedRow(
        chosen ? rowWith(StringGrid_ProdEntradas, EntryListRow::ColRecord, QString::number(m_chosen + 1)) : 0);
    Button_ProdEntradaDelete->setEnabled(chosen);
}

void TForm_ProdEntrada::StringGrid_ProdEntradasClick(int row)
{
    // The entry of the row, followed by its record number when the rows are sorted.
    bool ok = false;
    // A row outside the grid, or one without a number, gives -1. Example: a row whose record cell
    // is "5" chooses index 4.
    const qint64 number = row >= 1 && row < StringGrid_ProdEntradas->RowCount()
                              ? StringGrid_ProdEntradas->Cells(EntryListRow::ColRecord, row).toLongLong(&ok)
                              : 0;
    m_chosen = ok && number >= 1 ? number - 1 : -1;
    UpdateDeleteButton();
}

void TForm_ProdEntrada::Button_ProdEntradaDeleteClick()
{
    const EntryListRow* chosen = ChosenEntry();
    if (!chosen) {
        MessageBox::information(LangMsg[22]);
        return;
    }
    // Copied before any reload, because ChosenEntry points into m_listed, which ShowEntriesOf
    // replaces.
    const qint64 index = chosen->index;
    const HorasProducaoRecord expected = chosen->record;
    EntryRemoval removal;
    try {
        Hourglass hourglass;
        // A StoreError while planning is shown and nothing is removed.
        removal = PlanEntryRemovalIn(DatabaseFolder, index, expected, Clock::today());
    } catch (const StoreError& e) {
        MessageBox::error(e.message());
        return;
    }
    // When the removal is refused, both grids are reloaded from the files after the message.
    if (!removal.ok()) {
        MessageBox::information(removal.refusal);
        LoadSummary();
        ShowEntriesOf(m_listedProduct, m_listedType);
        return;
    }
    // Answering no, or keeping the default cancel, leaves everything as it was.
    if (!MessageBox::confirmCancelDefault(EntryRemovalQuestion(removal)))
        return;
    QString failure;
    {
        Hourglass hourglass;
        // Removes the same index and expected record that the plan was made for.
        failure = RemoveProductionEntry(Session(), index, expected, Clock::today(), RegionalSettings::current());
    }
    // Even after a failure the grids are reloaded, so the screen shows what the files hold.
    if (!failure.isEmpty())
        MessageBox::error(failure);
    // The summary and the list as the files now are.
    LoadSummary();
    // Reloading fills the summary in file order; it is then sorted by product again.
    SortGridByColumn(StringGrid14, SummaryRow::ColProduct);
    ShowEntriesOf(m_listedProduct, m_listedType);
}

// ---------------------------------------------------------------------------------------------
// Storing an entry

void TForm_ProdEntrada::Button_ProdEntradaAddClick()
{
    EntryForm form;
    form.product = ComboBox_ProdEntrProduto->currentText();
    form.type = ComboBox_ProdEntrProdutoCor->currentText();
    form.entered = Edit_ProdEntrEntrada->text();
    form.rejected = Edit_ProdEntrSaida->text();
    form.equipment = ComboBox_ProdEntrRecurso->currentText().trimmed();
    form.date = Edit_ProdEntrData->text();
    form.shift = ComboBox_ProdEntrShift->currentText();
    const QList<QLineEdit*> hourBoxes = HourBoxes();
    // Hour h is read from hour box h.
    for (int h = 0; h < HoursCount; ++h)
        form.hours[size_t(h)] = hourBoxes[h]->text();
    form.operationOnly = CheckBox_ProdEntrOperation->isChecked();
    form.operatorName = Edit_ProdEntrOp->text();
    for (int i = 0; i < ComboBox_ProdEntrRecurso->count(); ++i)
        form.listedEquipment << ComboBox_ProdEntrRecurso->itemText(i);

    // The entry unit decides; the screen tells, asks and points at the box concerned.
    const auto boxOf = [&](EntryBox box, int hoursIndex) -> QWidget* {
        switch (box) {
        case EntryBox::Entered: return Edit_ProdEntrEntrada;
        case EntryBox::Rejected: return Edit_ProdEntrSaida;
        case EntryBox::Equipment: return ComboBox_ProdEntrRecurso;
        case EntryBox::Date: return Edit_ProdEntrData;
        case EntryBox::Shift: return ComboBox_ProdEntrShift;
        case EntryBox::Hours: return hourBoxes[hoursIndex];
        case EntryBox::None: break;
        }
        return nullptr;
    };
    // Each Next call returns the next step of the check; the loop ends on Book or when a step
    // stops the entry.
    EntryCheck check(form, DatabaseFolder, HoursPerDay);
    for (;;) {
        EntryStep step;
        {
            Hourglass hourglass;
            step = check.Next();
        }
        // Each box the check zeroed shows 0, whatever the step's kind.
        for (const auto& [box, index] : step.zeroed)
            static_cast<QLineEdit*>(boxOf(box, index))->setText(QStringLiteral("0"));
        if (step.kind == EntryStep::Book)
            break;
        switch (step.kind) {
        case EntryStep::Missing:
            // The message names the required inputs by their current captions.
            MessageBox::information(MissingInputText({Label83->text(), Label92->text(), Label84->text(), Label90->text(),
                                                      Label93->text(), Label91->text(), Label88->text()}));
            break;
        case EntryStep::Stop:
            if (step.warning)
                MessageBox::warning(step.message);
            else
                MessageBox::information(step.message);
            break;
        // Tell only warns and the check goes on; Ask goes on after yes and ends without booking
        // after no.
        case EntryStep::Tell:
            MessageBox::warning(step.message);
            continue;
        case EntryStep::Ask:
            if (MessageBox::confirm(step.message))
                continue;
            return;
        case EntryStep::Book: break;
        }
        // Missing and Stop move the focus to the box concerned, if any, and end without booking.
        if (QWidget* box = boxOf(step.focus, step.hoursIndex))
            box->setFocus();
        return;
    }
    // The checked input and the new-equipment flag are read only after the check allows booking.
    const EntryInput& input = check.Input();
    const bool newEquipment = check.NewEquipment();
    const QString& equipment = input.equipment;

    // The booking.
    BookingOutcome outcome;
    {
        Hourglass hourglass;
        outcome = BookProductionEntry(Session(), input, newEquipment, Clock::today(), RegionalSettings::current());
    }
    // On failure the inputs stay as typed, so the entry can be tried again.
    if (!outcome.ok) {
        MessageBox::error(outcome.message);
        return;
    }
    if (newEquipment) {
        // The new equipment is offered at once.
        const QSignalBlocker block(ComboBox_ProdEntrRecurso);
        // Blocked, adding the equipment runs none of the list's handlers.
        AddListItem(ComboBox_ProdEntrRecurso, equipment);
        SetInputText(ComboBox_ProdEntrRecurso, equipment);
    }
    // The summary row is updated in place, without rereading the entries file.
    ShowBookedEntry(EntryRecord(input, Clock::today()), outcome.stock);
    // The entry list is listed again only when it is shown and holds this product and type.
    if (m_listShown && input.product == m_listedProduct && input.type == m_listedType)
        ShowEntriesOf(m_listedProduct, m_listedType);

    // Ready for the next entry.
    Button_ProdEntradaAdd->setText(Caption::Add());
    for (QLineEdit* box : HourBoxes())
        box->clear();
    CheckBox_ProdEntrOperation->setChecked(false);
    UpdateOperationCaption();
}

void TForm_ProdEntrada::ShowBookedEntry(const HorasProducaoRecord& record, const std::optional<QString>& stock)
{
    // The record is read like an entry from the file; if nothing is read, the summary stays as it
    // is.
    const ProductionEntries read = ReadProductionEntries({record}, ReadEntered | ReadHours);
    if (read.entries.empty())
        return;
    // AddEntry returns the position of the summary row holding the entry, new or existing; the
    // booked stock replaces that row's stock.
    const int index = m_summary.AddEntry(record, read.entries.front());
    if (stock)
        m_summary.SetStock(index, *stock);
    const SummaryRow& summary = m_summary.rows[size_t(index)];
    const QStringList cells = summary.Cells();
    const QString number = QString::number(summary.number);
    // The grid row is found by its hidden row number, since sorting can put grid rows in a
    // different order from m_summary.rows.
    for (int r = 1; r < StringGrid14->RowCount(); ++r) {
        if (StringGrid14->Cells(SummaryRow::ColRowNumber, r) == number) {
            StringGrid14->setRowTexts(r, cells);
            return;
        }
    }
    // A product new to the list takes its place in the order of products.
    int row = StringGrid14->RowCount();
    // An empty first product cell means the placeholder row is taken instead of adding a row.
    if (StringGrid14->Cells(SummaryRow::ColProduct, 1).isEmpty())
        row = 1;
    else
        StringGrid14->setRowCount(row + 1);
    StringGrid14->setRowTexts(row, cells);
    // Sorting by product puts the new row in its place.
    SortGridByColumn(StringGrid14, SummaryRow::ColProduct);
}

void TForm_ProdEntrada::FormCloseScreen()
{
    // The shift chosen is the one offered next time.
    if (const auto shift = DecimalText::parseInt(ComboBox_ProdEntrShift->currentText()); shift && *shift >= 0)
        WriteShiftDefault(*DataIni, CurrentCompany, ShiftText(*shift));
}

bool TForm_ProdEntrada::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == StringGrid14 || watched == StringGrid_ProdEntradas)) {
        auto* grid = static_cast<StringGrid*>(watched);
        // The entry list becomes the current grid only once it has been shown.
        if (grid == StringGrid_ProdEntradas && !m_listShown)
            return ScreenForm::eventFilter(watched, event);
        CurrentGrid = grid;
    }
    return ScreenForm::eventFilter(watched, event);
}

void TForm_ProdEntrada::paintEvent(QPaintEvent* event)
{
    // The base paints first, so the frame is drawn on top.
    ScreenForm::paintEvent(event);
    // The frame around the hours: blue with the blue theme.
    QPainter painter(this);
    painter.setPen(BlueTheme ? FrameBlue : palette().color(QPalette::Mid));
    // Shrunk by one pixel so the one-pixel outline stays inside the frame's geometry.
    painter.drawRect(Shape_ProdEntrHours->geometry().adjusted(0, 0, -1, -1));
}
