/*
 * Runs the raw-material stock screen in two modes. The entry mode shows inputs for booking
 * entries, exits and corrections against the stock file. The other mode shows only the list and
 * Calculate. LoadData fills the grid from the StockMateria records, and FillLists fills the
 * material, reference and open-order lists. A booking is checked here, planned by StockBookings,
 * confirmed, written, and then shown through ShowBooked, which updates rows in place or reloads.
 * Calculate replaces the rows with recalculated figures and fills a needs list in a separate
 * result window through m_lists and m_needs, and the Calculate and Detail buttons then trade their
 * enabled states. The open-order list is enabled only while an entry quantity is being typed and
 * no correction is ticked.
 */
#include "stock/TForm_Stock.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "report/TForm2.h"
#include "shell/ConnectGuarded.h"
#include "shell/DataWrites.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/InputChecks.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/RecordEditing.h"
#include "shell/ScreenControls.h"
#include "shell/ShellHost.h"
#include "stock/core/StockBookings.h"
#include "stock/core/StockCalculation.h"
#include "stock/StockScreens.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

using StockCalculation::MaterialRow;
using StockCalculation::NeedRow;

namespace {

QString StockFile() { return DataFilePath(DataFile::StockMateria); }

// Where the five pieces of an open purchase order are written in its list.
const QList<int> kOrderPieces{1, 36, 171, 211, 246};

// The needs list: its columns share the list's width (less its frame).
constexpr int kNeedsListWidth = TForm2::GridWidth - 3;

// The least width of the products counted for a material.
constexpr int kProductsWidth = 110;

// Fills the needs list: the titles, then one row per material. The material takes the room its
// texts need (within limits), the figures and the date share the room the products counted leave
// them (FitColumnsToRoom), and the products take what is left; the sort key stays hidden.
void FillNeedsGrid(StringGrid* grid, const QStringList& titles, const std::vector<NeedRow>& needs)
{
    grid->setColCount(NeedRow::ColumnCount);
    std::vector<QStringList> data;
    data.reserve(needs.size());
    for (const NeedRow& n : needs)
        data.push_back(n.cells);
    // SetDataRows fills the data rows. Row 0 is overwritten afterwards with the titles passed in.
    SetDataRows(grid, data);
    GridUpdate update(grid);
    auto& rows = grid->rows();
    rows[0].assign(titles.begin(), titles.end());

    const QFontMetrics metrics(grid->font());
    // The material column fits its widest text plus 8 pixels, held between 90 and 170; for
    // example, a widest text of 200 pixels gives 170.
    int materialWidth = 0;
    for (size_t r = 1; r < rows.size(); ++r)
        if (!rows[r].empty())
            materialWidth = std::max(materialWidth, metrics.horizontalAdvance(rows[r][NeedRow::ColMaterial]) + 8);
    materialWidth = std::clamp(materialWidth, 90, 170);
    // Each figure column from stock to run-out date gets at least 36 pixels.
    QList<ColumnRoom> figures;
    for (int c = NeedRow::ColStock; c <= NeedRow::ColRunOut; ++c)
        figures.append({c, 36});
    // The room offered is what is left once the material column and the least products width are
    // taken, and the width the figure columns use is returned.
    const int used = FitColumnsToRoom(grid, figures, kNeedsListWidth - materialWidth - kProductsWidth);
    grid->setColWidths(NeedRow::ColMaterial, materialWidth);
    // The products take whatever the material and figures leave, never less than kProductsWidth.
    grid->setColWidths(NeedRow::ColProducts, std::max(kProductsWidth, kNeedsListWidth - materialWidth - used));
    // The run-out key exists only for sorting and is hidden.
    grid->setColWidths(NeedRow::ColRunOutKey, 0);
}

} // namespace

TForm_Stock::TForm_Stock(QWidget* parent, Mode mode) : ScreenForm(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("TForm_Stock"));
    StringGrid5 = Named(new StringGrid(this), "StringGrid5");
    StringGrid5->setColCount(ColumnCount);
    // The date and record columns stay hidden. The record column is how SelectedRow and ShowBooked
    // find a row.
    StringGrid5->setColWidths(ColDate, 0);
    StringGrid5->setColWidths(ColRecord, 0);

    Label25 = NewLabel(this, "Label25", QString::fromUtf8("Matéria Prima"));
    Label_StockRef = NewLabel(this, "Label_StockRef", QStringLiteral("Referencia"));
    Label26 = NewLabel(this, "Label26", QStringLiteral("Entrada"));
    Label27 = NewLabel(this, "Label27", QString::fromUtf8("Saída"));
    Label101 = NewLabel(this, "Label101", QStringLiteral("Entrada para a Encomenda ..."));
    Label49 = NewLabel(this, "Label49", QStringLiteral("Date"));
    Label29 = NewRowLabel(this, "Label29");
    ComboBox_StockMateriaPrima = NewPickList(this, "ComboBox_StockMateriaPrima");
    SetListSorted(ComboBox_StockMateriaPrima);
    ComboBox_StockMateriaPrimaRef = NewPickList(this, "ComboBox_StockMateriaPrimaRef");
    // The reference list is filled only from the chosen material, through
    // ComboBox_StockMateriaPrimaChange.
    ComboBox_StockMateriaPrimaRef->setEnabled(false);
    Edit_StockData = NewEdit(this, "Edit_StockData", 10);
    // The date box is made wide enough for the sample text plus 8 pixels.
    Edit_StockData->setMinimumWidth(Edit_StockData->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 8);
    SetDateKeys(Edit_StockData);
    Scroll_StockData = NewUpDownBar(this, "Scroll_StockData", -1);
    // The bar runs from -1 to 1 and starts at 0, and each change of value steps the date through
    // Scroll_StockDataChange.
    Scroll_StockData->setRange(-1, 1);
    Scroll_StockData->setValue(0);
    Edit_StockEntrada = NewEdit(this, "Edit_StockEntrada", StockScreens::QuantityBoxLength);
    Edit_StockSaida = NewEdit(this, "Edit_StockSaida", StockScreens::QuantityBoxLength);
    SetQuantityKeys(Edit_StockEntrada);
    SetQuantityKeys(Edit_StockSaida);
    CheckBox_StockCorrect = Named(new QCheckBox(QStringLiteral("Acerto de stock"), this), "CheckBox_StockCorrect");
    ApplyPanelColour(CheckBox_StockCorrect, QColor(204, 230, 255));
    ComboBox_StockEntradaEncom = StockScreens::NewOrderList(this, "ComboBox_StockEntradaEncom", kOrderPieces);
    Button_StockAdd = NewButton(this, "Button_StockAdd", Caption::Add());
    Button_StockDelete = NewButton(this, "Button_StockDelete", Caption::Delete());
    Button_StockCalculate = NewButton(this, "Button_StockCalculate", QStringLiteral("Calculate"));
    Button_StockDetail = NewButton(this, "Button_StockDetail", QStringLiteral("Detail ..."));
    Button_StockClose = NewButton(this, "Button_StockClose", Caption::Close());

    // Material, reference / date, entry, exit, correction / the order of an entry.
    const EditorLayout layout = BuildEditorLayout(this, StringGrid5);
    // Kept so that SetUpMode can collapse the input rows the calculation mode does not show.
    m_inputs = layout.inputs;
    PlaceInput(layout.inputs, 0, 0, Label25, ComboBox_StockMateriaPrima, 3);
    PlaceInput(layout.inputs, 0, 3, Label_StockRef, ComboBox_StockMateriaPrimaRef, 2);
    PlaceInput(layout.inputs, 1, 0, Label49, NewDateInput(this, Edit_StockData, Scroll_StockData));
    PlaceInput(layout.inputs, 1, 1, Label26, Edit_StockEntrada);
    PlaceInput(layout.inputs, 1, 2, Label27, Edit_StockSaida);
    // The correction box sits in row 3, across two columns, left-aligned.
    layout.inputs->addWidget(CheckBox_StockCorrect, 3, 3, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    PlaceInput(layout.inputs, 2, 0, Label101, ComboBox_StockEntradaEncom, 5);
    for (int col = 0; col < 5; ++col)
        layout.inputs->setColumnStretch(col, 1);
    layout.buttons->addWidget(Button_StockAdd);
    layout.buttons->addWidget(Button_StockDelete);
    layout.buttons->addWidget(Button_StockCalculate);
    layout.buttons->addWidget(Button_StockDetail);
    layout.buttons->addStretch(1);
    layout.buttons->addWidget(Button_StockClose);
    setTabOrder(ComboBox_StockMateriaPrima, Edit_StockData);
    setTabOrder(Edit_StockData, Edit_StockEntrada);
    setTabOrder(Edit_StockEntrada, Edit_StockSaida);
    setTabOrder(Edit_StockSaida, CheckBox_StockCorrect);
    setTabOrder(CheckBox_StockCorrect, ComboBox_StockEntradaEncom);
    setTabOrder(ComboBox_StockEntradaEncom, Button_StockAdd);

    // The selection is tracked by the hidden record column, with Label29 showing it.
    m_selected = new SelectedRow(Label29, StringGrid5, ColRecord, this);
    setColumnShares({0.41, 0.14, 0.05, 0.14, 0.13, 0.13});
    setInitialSortColumn(ColMaterial);

    // Nothing available in red, the units in grey.
    StringGrid5->setCellStyler([this](int col, int row, CellStyle& s) {
        // The title row gets no colours, and neither does a list whose first material cell is
        // empty, meaning it holds no data.
        if (row == 0 || StringGrid5->Cells(ColMaterial, 1).isEmpty())
            return;
        if (col == ColUnit)
            s.foreground = StockScreens::Grey;
        else if (col == ColAvailable && StockScreens::IsNegative(StringGrid5->Cells(col, row)))
            s.foreground = StockScreens::Red;
    });

    ConnectGuarded(StringGrid5, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid5Click(row); });
    ConnectGuarded(StringGrid5, &StringGrid::cellDoubleClicked, this,
                   [this](int, int row) { StringGrid5DblClick(row); });
    ConnectGuarded(Scroll_StockData, &QScrollBar::valueChanged, this, &TForm_Stock::Scroll_StockDataChange);
    ConnectGuarded(CheckBox_StockCorrect, &QCheckBox::clicked, this, &TForm_Stock::CheckBox_StockCorrectClick);
    ConnectGuarded(ComboBox_StockMateriaPrima, &QComboBox::currentIndexChanged, this,
                   &TForm_Stock::ComboBox_StockMateriaPrimaChange);
    ConnectGuarded(Button_StockAdd, &QAbstractButton::clicked, this, &TForm_Stock::Button_StockAddClick);
    ConnectGuarded(Button_StockDelete, &QAbstractButton::clicked, this, &TForm_Stock::Button_StockDeleteClick);
    ConnectGuarded(Button_StockCalculate, &QAbstractButton::clicked, this, &TForm_Stock::Button_StockCalculateClick);
    ConnectGuarded(Button_StockDetail, &QAbstractButton::clicked, this, &TForm_Stock::Button_StockDetailClick);
    // The entry box's focus changes drive the order list through eventFilter.
    Edit_StockEntrada->installEventFilter(this);
    // Runs last, after every widget it shows or hides exists.
    SetUpMode();
}

TForm_Stock::~TForm_Stock() = default;

QAbstractButton* TForm_Stock::CloseButton() const { return Button_StockClose; }

TForm2* TForm_Stock::ResultWindow() const { return m_lists.Window(); }

void TForm_Stock::SetUpMode()
{
    // Only the booking widgets depend on the mode. The material and reference inputs and the grid
    // show in both modes.
    const bool entry = m_mode == StockEntry;
    for (QWidget* w : std::initializer_list<QWidget*>{Label49, Edit_StockData, Scroll_StockData, Label26, Edit_StockEntrada,
                                                      Label27, Edit_StockSaida, CheckBox_StockCorrect, Label101,
                                                      ComboBox_StockEntradaEncom, Button_StockAdd, Button_StockDelete})
        w->setVisible(entry);
    // Calculate is offered only outside the entry mode.
    Button_StockCalculate->setVisible(!entry);
    Button_StockCalculate->setEnabled(true);
    // Enabled from the end of a calculation until its list closes (the calculation shows it itself).
    Button_StockDetail->setVisible(false);
    Button_StockDetail->setEnabled(false);
    // The order list starts disabled until the entry box takes focus.
    ComboBox_StockEntradaEncom->setEnabled(false);
    // The calculation shows the first line of inputs only: the others take no room.
    if (!entry)
        for (int row = 2; row < m_inputs->rowCount(); ++row)
            m_inputs->setRowMinimumHeight(row, 0);
    // In the entry mode the material list takes the first focus; in the other mode the grid does.
    setFirstInput(entry ? static_cast<QWidget*>(ComboBox_StockMateriaPrima) : StringGrid5);
}

void TForm_Stock::ApplyFormLanguage()
{
    SetCaption(Label25, QStringLiteral("label_23"), QString::fromUtf8("Matéria Prima"));
    SetCaption(Label_StockRef, QStringLiteral("label_35"), QStringLiteral("Referencia"));
    SetCaption(Label26, QStringLiteral("label_15"), QStringLiteral("Entrada"));
    SetCaption(Label27, QStringLiteral("label_40"), QString::fromUtf8("Saída"));
    SetCaption(Label101, QStringLiteral("label_16"), QStringLiteral("Entrada para a Encomenda ..."));
    SetCaption(Label49, QStringLiteral("label_11"), QStringLiteral("Date"));
    SetCaption(Button_StockDetail, QStringLiteral("label_64"), QStringLiteral("Detail ..."));
    SetCaption(Button_StockCalculate, QStringLiteral("label_65"), QStringLiteral("Calculate"));
    SetCaption(CheckBox_StockCorrect, QStringLiteral("label_50"), QStringLiteral("Acerto de stock"));
    Button_StockAdd->setText(Caption::Add());
    Button_StockDelete->setText(Caption::Delete());
    Button_StockClose->setText(Caption::Close());
    // The material heading copies Label25's text, so Label25's caption has to be set first.
    StringGrid5->setCells(ColMaterial, 0, Label25->text());
    StringGrid5->setCells(ColStock, 0, QStringLiteral("Stock"));
    SetHeading(StringGrid5, ColUnit, QStringLiteral("label_unit"), QStringLiteral("un."));
    SetHeading(StringGrid5, ColReserved, QStringLiteral("label_39"), QStringLiteral("Reservado"));
    SetHeading(StringGrid5, ColOnOrder, QStringLiteral("label_14"), QStringLiteral("Encomendas"));
    SetHeading(StringGrid5, ColAvailable, QStringLiteral("label_96"), QStringLiteral("Disponivel"));
}

// ---------------------------------------------------------------------------------------------
// Loading

void TForm_Stock::FormShow()
{
    // Today when the screen opens; from then on the date the user set stays, whatever reloads the rows.
    Edit_StockData->setText(DateText::DateToStr(Clock::today()));
    ScreenForm::FormShow();
}

void TForm_Stock::LoadData()
{
    // The result window is made before the rows load, so m_lists holds a window from the first
    // load on.
    m_lists.Make();
    // Each stored record becomes a row through LoadedRow, and ShowBooked passes a write's index
    // plus one for the same k.
    const qint64 n = LoadGrid<StockMateriaRecord>(StringGrid5, StockFile(), true, [](const StockMateriaRecord& r, qint64 k) {
        return StockCalculation::LoadedRow(r, k).Cells();
    });
    // The number of rows loaded lets the selection know how many records there are.
    m_selected->Loaded(n);
}

void TForm_Stock::FillLists()
{
    RefillList(ComboBox_StockMateriaPrima, [](QComboBox* list) { FillRawMaterialList(list); });
    // The references are rebuilt from the raw-materials file when it exists, and a material that
    // appears in several records collects all their references.
    m_references.clear();
    for (const MateriaPrimaRecord& r : ReadAllRecordsIfExists<MateriaPrimaRecord>(DataFilePath(DataFile::MateriasPrimas)))
        m_references[r.MateriaPrima.text()] << r.Referencia.text();
    // Called directly, so the reference list matches the material chosen after the refill.
    ComboBox_StockMateriaPrimaChange();
    FillOrderList();
}

void TForm_Stock::FillOrderList()
{
    StockScreens::RefillOrderList(ComboBox_StockEntradaEncom,
                                  [](QComboBox* list) { FillOpenMaterialOrders(DataFile::EncomMateria, list); });
    // Disabled again after each refill, whatever it was before.
    ComboBox_StockEntradaEncom->setEnabled(false);
}

// The unit column is filled after the screen shows.
void TForm_Stock::AfterShow() { FillUnitColumn(StringGrid5, ColUnit); }

// The selection is relocated last, after the sort has moved the rows.
void TForm_Stock::Reload()
{
    Hourglass hourglass;
    LoadData();
    StringGrid5->FitFirstColumn();
    SortGridByColumn(StringGrid5, ColMaterial);
    FillUnitColumn(StringGrid5, ColUnit);
    m_selected->Relocate();
}

// ---------------------------------------------------------------------------------------------
// Grid and inputs

void TForm_Stock::StringGrid5Click(int row)
{
    // The title row is not selectable.
    if (row >= 1)
        m_selected->Select(row);
}

void TForm_Stock::StringGrid5DblClick(int row)
{
    if (row < 1 || StringGrid5->Cells(ColMaterial, 1).isEmpty())
        return;
    // Choosing the row's material in the list also refills the reference list, through the list's
    // change signal.
    ComboBox_StockMateriaPrima->setCurrentIndex(FindExact(ComboBox_StockMateriaPrima, StringGrid5->Cells(ColMaterial, row)));
    m_selected->Select(row);
}

void TForm_Stock::ComboBox_StockMateriaPrimaChange()
{
    ComboBox_StockMateriaPrimaRef->clear();
    ComboBox_StockMateriaPrimaRef->addItems(m_references.value(ComboBox_StockMateriaPrima->currentText()));
    // The first reference is chosen, or none when the material has no references.
    ComboBox_StockMateriaPrimaRef->setCurrentIndex(ComboBox_StockMateriaPrimaRef->count() > 0 ? 0 : -1);
}

bool TForm_Stock::eventFilter(QObject* watched, QEvent* event)
{
    // Focus changes only count while the screen is visible and not closing. The event is always
    // passed on to the base filter, never consumed.
    if (watched == Edit_StockEntrada && isVisible() && !IsClosing()) {
        if (event->type() == QEvent::FocusIn)
            Edit_StockEntradaEnter();
        else if (event->type() == QEvent::FocusOut)
            Edit_StockEntradaExit();
    }
    return ScreenForm::eventFilter(watched, event);
}

void TForm_Stock::Edit_StockEntradaEnter()
{
    // A correction is never tied to an order, so the order list stays disabled while the
    // correction box is ticked.
    if (!CheckBox_StockCorrect->isChecked())
        ComboBox_StockEntradaEncom->setEnabled(true);
}

void TForm_Stock::Edit_StockEntradaExit()
{
    // Leaving the entry box empty drops any order chosen for it.
    if (Edit_StockEntrada->text().trimmed().isEmpty())
        ChooseNoOrder();
}

void TForm_Stock::ChooseNoOrder()
{
    // The first item is the one taken as "no order".
    ComboBox_StockEntradaEncom->setCurrentIndex(0);
    ComboBox_StockEntradaEncom->setEnabled(false);
}

void TForm_Stock::CheckBox_StockCorrectClick()
{
    // Ticking the correction drops the order. Unticking it enables the order list again only when
    // an entry quantity is present.
    if (CheckBox_StockCorrect->isChecked())
        ChooseNoOrder();
    else if (!Edit_StockEntrada->text().trimmed().isEmpty())
        ComboBox_StockEntradaEncom->setEnabled(true);
}

void TForm_Stock::Scroll_StockDataChange() { StepDateWithBar(Scroll_StockData, Edit_StockData); }

// ---------------------------------------------------------------------------------------------
// Booking and removing

void TForm_Stock::Button_StockAddClick()
{
    const QString material = ComboBox_StockMateriaPrima->currentText();
    // A material and at least one quantity text are required before any check of the values.
    if (material.trimmed().isEmpty()
        || (Edit_StockEntrada->text().trimmed().isEmpty() && Edit_StockSaida->text().trimmed().isEmpty())) {
        MessageBox::information(LangMsg[1]);
        Edit_StockEntrada->setFocus();
        return;
    }
    StockBookings::Booking booking;
    // Each quantity is checked against StockScreens::QuantityWidth and written into the booking.
    // Any failed check ends the booking.
    if (!CheckDateEdit(Edit_StockData) || !CheckQuantityEdit(Edit_StockEntrada, StockScreens::QuantityWidth, booking.entry)
        || !CheckQuantityEdit(Edit_StockSaida, StockScreens::QuantityWidth, booking.exit))
        return;
    booking.correction = CheckBox_StockCorrect->isChecked();
    // Zero entry and zero exit are refused unless the booking is a correction, which may book
    // zeros.
    if (booking.entry == 0 && booking.exit == 0 && !booking.correction) {
        MessageBox::information(LangMsg[1]); // nothing to book
        Edit_StockEntrada->setFocus();
        return;
    }
    // An entry of exactly "0" books no order.
    if (Edit_StockEntrada->text() == QLatin1String("0"))
        ComboBox_StockEntradaEncom->setCurrentIndex(0);

    Hourglass hourglass;
    const int chosen = ComboBox_StockEntradaEncom->currentIndex();
    // A correction always books with order -1; otherwise the record behind the chosen line is
    // used, where a negative value means no order.
    booking.order = booking.correction ? -1 : OpenOrderRecord(ComboBox_StockEntradaEncom, chosen);
    if (booking.order >= 0) {
        // The order's material, as its line shows it, must be the material booked.
        const OpenOrderItem item = ParseOpenOrderLine(ComboBox_StockEntradaEncom->itemText(chosen));
        // The material is padded or cut to 21 characters to match the order line's first piece. A
        // different material ends the booking with LangMsg[36].
        if (item.first != PadOrCut(material, 21)) {
            MessageBox::information(LangMsg[36]);
            return;
        }
    }
    booking.item = material;
    booking.date = Edit_StockData->text();
    // Today is passed apart from the booking date the user set.
    booking.today = DateText::DateToStr(Clock::today());
    const StockBookings::BookingPlan plan = StockBookings::PlanMaterialBookingIn(DatabaseFolder, booking);
    // The booking stops when the plan is refused or the user does not confirm booking beyond the
    // order.
    if (!StockScreens::ShowRefusal(plan, LangMsg[36]) || !StockScreens::ConfirmBeyondOrder(plan))
        return;
    const StockBookings::BookingResult result = StockBookings::WriteBooking(Session(), plan);

    // What was written is shown (nothing, when the booking failed).
    Button_StockAdd->setText(Caption::Add());
    Edit_StockEntrada->clear();
    Edit_StockSaida->clear();
    // A correction is booked once: the next booking is an entry or exit again unless ticked anew.
    CheckBox_StockCorrect->setChecked(false);
    ShowBooked(result.written);
    ChooseNoOrder();
    if (!result.ok())
        MessageBox::error(StockBookings::BookingFailureText(result));
}

void TForm_Stock::ShowBooked(const std::vector<StockBookings::RecordWrite>& written)
{
    bool reload = false;
    // Order writes update the order list's lines, and stock writes update the grid.
    for (const StockBookings::RecordWrite& w : written) {
        if (w.what == StockBookings::RecordWrite::OrderRecord) {
            StockScreens::ShowOrderBooked(ComboBox_StockEntradaEncom, w);
        } else if (w.what == StockBookings::RecordWrite::StockRecord) {
            // Row 0 means the record is not in the grid yet. One reload after the loop covers all
            // such writes.
            const int row = StockScreens::RowOfRecord(StringGrid5, ColRecord, w.index);
            if (row == 0) {
                reload = true; // a new material: it takes its place in the sorted rows
                continue;
            }
            QStringList cells = StockCalculation::LoadedRow(std::get<StockMateriaRecord>(w.record), w.index + 1).Cells();
            // The unit cell is carried over from the row as shown, since units come from
            // FillUnitColumn and not from the record.
            cells[ColUnit] = StringGrid5->Cells(ColUnit, row);
            StringGrid5->setRowTexts(row, cells);
        }
    }
    if (reload)
        Reload();
}

void TForm_Stock::Button_StockDeleteClick()
{
    if (!ConfirmDeletable(*m_selected))
        return;
    const int row = m_selected->Row();
    // Only a material whose stock and on-order cells read exactly "0" may be removed; any other
    // text gives LangMsg[38].
    if (StringGrid5->Cells(ColStock, row) != QLatin1String("0") || StringGrid5->Cells(ColOnOrder, row) != QLatin1String("0")) {
        MessageBox::information(LangMsg[38]);
        return;
    }
    Hourglass hourglass;
    RemoveDataRecord<StockMateriaRecord>(StockFile(), m_selected->RecordIndex());
    // The selection is forgotten before the reload, so Relocate does not look for the removed
    // record.
    m_selected->Forget();
    Reload();
}

// ---------------------------------------------------------------------------------------------
// Stock calculation and the needs list

void TForm_Stock::Button_StockCalculateClick()
{
    const QString orders = DataFilePath(DataFile::EncomProduto);
    // A product-orders file smaller than one record counts as having no orders, and nothing is
    // calculated.
    if (QFileInfo(orders).size() < qint64(sizeof(EncomProdutoRecord))) {
        MessageBox::information(LangMsg[19]);
        return;
    }
    {
        Hourglass hourglass;
        // The current needs rows are passed in with the program's settings.
        const StockCalculation::Recalculation done = StockCalculation::RecalculateStock(
            Session(), OrderCalculation::Settings::FromProgram(), m_needs.rows());
        const StockCalculation::StockOutcome& out = done.outcome;
        if (out.noProductOrders) {
            MessageBox::information(LangMsg[19]);
            return;
        }
        if (out.error) {
            // After an error the grid goes back to the stored rows, since the calculated ones were
            // not written.
            Reload(); // nothing was written: the rows as they are stored
            MessageBox::error(OrderCalculation::ErrorText(*out.error));
            return;
        }
        // The working table, as the order calculation leaves it.
        if (ShellHost* shell = Shell())
            shell->KeepWorkingTable(out.totals);

        std::vector<QStringList> rows;
        rows.reserve(out.rows.size());
        for (const MaterialRow& row : out.rows)
            rows.push_back(row.Cells());
        // The grid now shows the calculated rows in place of the stored ones until the next
        // reload.
        SetDataRows(StringGrid5, rows);
        m_selected->Loaded(qint64(out.rows.size()));
        StringGrid5->FitFirstColumn();
        SortGridByColumn(StringGrid5, ColMaterial);
        FillUnitColumn(StringGrid5, ColUnit);
        FillNeedsList(out.needs);
        // Calculate stays disabled and Detail enabled until the needs list is shown.
        Button_StockCalculate->setEnabled(false);
        Button_StockDetail->setEnabled(true);
    }
    // Called outside the block, so the busy cursor is gone when the list opens.
    Button_StockDetailClick();
}

void TForm_Stock::FillNeedsList(std::vector<NeedRow> needs)
{
    // Makes sure the result window exists before its grid is attached to m_needs.
    m_lists.Make();
    StringGrid* grid = m_lists.Window()->StringGrid5;
    m_needs.Attach(grid);
    // The last two titles stay empty. The date title copies Label49's text.
    const QStringList titles{Label25->text(),
                             QStringLiteral("Stock"),
                             LangText(QStringLiteral("label_39"), QStringLiteral("Reservado")),
                             LangText(QStringLiteral("label_95"), QStringLiteral("Encomenda")),
                             LangText(QStringLiteral("label_96"), QStringLiteral("Disponivel")),
                             LangText(QStringLiteral("label_97"), QStringLiteral("Quant/dia")),
                             Label49->text(),
                             QString(),
                             QString()};
    FillNeedsGrid(grid, titles, needs);
    for (NeedRow& need : needs)
        need = NeedRow::FromCells(need.cells); // as the list holds it: every column, the run-out flag
    m_needs.Set(std::move(needs));
}

void TForm_Stock::Button_StockDetailClick()
{
    // The screen's grid is the one in use again once the list closes.
    const ResultLists::Showing showing{
        .panel = TForm2::PanelStock, .helpContext = 31, .caption = LangTitle[20] + NotStoredNote(), .screenGrid = nullptr, .screenTitle = {}};
    // The callback recomputes the run-out dates from the needs as stored and refills the list with
    // them.
    const bool shown = m_lists.Show(showing, [this](TForm2&) {
        // The run-out dates, from the stock and the daily quantity of every row.
        std::vector<NeedRow> needs = m_needs.rows();
        StockCalculation::ComputeRunOutDates(needs, OrderCalculation::Settings::FromProgram());
        FillNeedsList(std::move(needs));
    });
    // When the list is not shown, the buttons keep their states.
    if (!shown)
        return;
    CurrentGrid = StringGrid5;
    // Once the list is shown, Calculate is available again and Detail is not.
    Button_StockCalculate->setEnabled(true);
    Button_StockDetail->setEnabled(false);
}

void TForm_Stock::FormCloseScreen()
{
    // The result window closes with the screen, and the buttons go back to their starting states
    // for the next opening.
    m_lists.Close();
    m_selected->Forget();
    Button_StockDetail->setEnabled(false);
    Button_StockCalculate->setEnabled(true);
}
