/*
 * Maintains the client orders of products in one of two modes fixed at construction: order entry,
 * where orders are typed in, edited, archived, put on hold and removed, and order planning, where
 * the active orders are listed read-only and a calculation shows their delivery dates in a
 * separate result window. LoadData reads every order record into the grid, keeping the record
 * number, reference, date sort key, state and delivered quantity in hidden columns that the
 * handlers read back. m_selected ties the chosen grid row to its record index. A double click
 * copies a row into the inputs and switches the Add button into edit mode, and Add then validates
 * the inputs and writes one plan that may also create a client. In planning, Calculate fills the
 * result lists, and m_rateProblems carries its problem text to the Detail handler, which shows it
 * once.
 */
#include "orders/TForm_EncomProduto.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "orders/core/OrderCalculation.h"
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
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/DecimalText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace {

// Foreground colours the grid's cell styler gives to whole rows according to their state.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Green(0, 128, 0);

// Path of the order data file, shared by loading, storing and removing.
QString OrderFile() { return DataFilePath(DataFile::EncomProduto); }

// Width of the quantity field of an order.
constexpr int kQuantityWidth = 10;

// The delivery-dates list: the width its columns share (the list's width less its frame), and
// the width of the clients column, whose picture stands 35 pixels into the cell.
constexpr int kDeliveryListWidth = TForm2::GridWidth - 3;
constexpr int kClientsWidth = 56;

} // namespace

// Builds the inputs, the grid and the buttons, lays them out and connects the handlers, then lets
// SetUpMode show or enable what the chosen mode needs.
TForm_EncomProduto::TForm_EncomProduto(QWidget* parent, Mode mode) : ScreenForm(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("TForm_EncomProduto"));
    StringGrid6 = Named(new StringGrid(this), "StringGrid6");
    StringGrid6->setColCount(ColumnCount);
    // The hidden columns keep their data but get zero width; the handlers read the record number,
    // reference, state and delivered quantity from them.
    for (int c = ColSecondDate; c < ColumnCount; ++c)
        StringGrid6->setColWidths(c, 0);
    StringGrid6->setTitleSortColumn(ColDate, ColDateKey); // the date sorts by its key

    Label33 = NewLabel(this, "Label33", QStringLiteral("Produto"));
    Label78 = NewLabel(this, "Label78", QStringLiteral("Tipo"));
    Label34 = NewLabel(this, "Label34", QStringLiteral("Cliente"));
    Label35 = NewLabel(this, "Label35", QStringLiteral("Quant/un."));
    Label38 = NewLabel(this, "Label38", QStringLiteral("Date"));
    Label105 = NewLabel(this, "Label105", QString::fromUtf8("Refª. Encom."));
    Label106 = NewLabel(this, "Label106", QStringLiteral("Quant. Exec."));
    Label37 = NewRowLabel(this, "Label37");
    ComboBox_Produto = NewPickList(this, "ComboBox_Produto");
    SetListSorted(ComboBox_Produto);
    ComboBox_ProdutoCor = NewPickList(this, "ComboBox_ProdutoCor");
    // The client list is editable, so a name missing from the list can be typed; Add then offers
    // to create that client.
    ComboBox_EncomendaCliente = NewEditableList(this, "ComboBox_EncomendaCliente", 30, true);
    // Room for a quantity written with leading zeros or trailing decimals; what is stored is the
    // normalised text, at most its field's size.
    Edit_EncomendaQuant = NewEdit(this, "Edit_EncomendaQuant", 2 * kQuantityWidth);
    // A quantity box left empty is refused by Add, so it starts at zero instead.
    Edit_EncomendaQuant->setText(QStringLiteral("0"));
    SetQuantityKeys(Edit_EncomendaQuant);
    Edit_EncomendaData = NewEdit(this, "Edit_EncomendaData", 10);
    // Wide enough for an eleven-character sample date plus 8 pixels of margin, so a typed date is
    // not clipped.
    Edit_EncomendaData->setMinimumWidth(Edit_EncomendaData->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 8);
    SetDateKeys(Edit_EncomendaData);
    // A three-position bar held at its middle: each arrow press moves it to -1 or 1, and the
    // handler puts it back at 0, so it works as an up/down button that never reaches an end.
    Scroll_EncomendaData = NewUpDownBar(this, "Scroll_EncomendaData", -1);
    Scroll_EncomendaData->setRange(-1, 1);
    Scroll_EncomendaData->setValue(0);
    // The reference and the delivered quantity are only shown, filled from the chosen grid row.
    Edit_EncomendaRef = NewEdit(this, "Edit_EncomendaRef", 6);
    Edit_EncomendaRef->setReadOnly(true);
    Edit_EncomendaQuantExec = NewEdit(this, "Edit_EncomendaQuantExec", 10);
    Edit_EncomendaQuantExec->setReadOnly(true);
    Edit_EncomendaQuantExec->setText(QStringLiteral("0"));
    CheckBox_EncomendaDone = Named(new QCheckBox(QStringLiteral("Arquivar Encomenda"), this), "CheckBox_EncomendaDone");
    CheckBox_EncomendaHold = Named(new QCheckBox(QStringLiteral("Parar  Encomenda"), this), "CheckBox_EncomendaHold");
    // Archive and hold can only be changed for an order opened by a double click; ResetInputs
    // disables them again.
    for (QCheckBox* box : {CheckBox_EncomendaDone, CheckBox_EncomendaHold}) {
        box->setEnabled(false);
        ApplyPanelColour(box, QColor(204, 230, 255));
    }
    Button_EncomendaAdd = NewModeButton(this, "Button_EncomendaAdd");
    Button_EncomendaDelete = NewButton(this, "Button_EncomendaDelete", Caption::Delete());
    Button_EncomendaCalculate = NewButton(this, "Button_EncomendaCalculate", QStringLiteral("Calculate"));
    Button_EncomendaDetail = NewButton(this, "Button_EncomendaDetail", QStringLiteral("Detail ..."));
    Button_EncomendaClose = NewButton(this, "Button_EncomendaClose", Caption::Close());

    // Product, type, client / quantity, date, reference, delivered, archive and hold.
    const EditorLayout layout = BuildEditorLayout(this, StringGrid6);
    // The date box and its up/down bar share one cell of the input grid.
    auto* date = new QWidget(this);
    auto* dateRow = new QHBoxLayout(date);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->setSpacing(1);
    dateRow->addWidget(Edit_EncomendaData, 1);
    dateRow->addWidget(Scroll_EncomendaData);
    PlaceInput(layout.inputs, 0, 0, Label33, ComboBox_Produto, 2);
    PlaceInput(layout.inputs, 0, 2, Label78, ComboBox_ProdutoCor, 2);
    PlaceInput(layout.inputs, 0, 4, Label34, ComboBox_EncomendaCliente, 2);
    PlaceInput(layout.inputs, 1, 0, Label35, Edit_EncomendaQuant);
    PlaceInput(layout.inputs, 1, 1, Label38, date);
    PlaceInput(layout.inputs, 1, 2, Label105, Edit_EncomendaRef);
    PlaceInput(layout.inputs, 1, 3, Label106, Edit_EncomendaQuantExec);
    layout.inputs->addWidget(CheckBox_EncomendaDone, 2, 4, 1, 2);
    layout.inputs->addWidget(CheckBox_EncomendaHold, 3, 4, 1, 2);
    // Six equal columns, so the inputs that span two columns line up with the pairs below them.
    for (int col = 0; col < 6; ++col)
        layout.inputs->setColumnStretch(col, 1);
    layout.buttons->addWidget(Button_EncomendaAdd);
    layout.buttons->addWidget(Button_EncomendaDelete);
    layout.buttons->addWidget(Button_EncomendaCalculate);
    layout.buttons->addWidget(Button_EncomendaDetail);
    layout.buttons->addStretch(1);
    layout.buttons->addWidget(Button_EncomendaClose);
    // Tab order follows the inputs in reading order and ends at Add.
    setTabOrder(ComboBox_Produto, ComboBox_ProdutoCor);
    setTabOrder(ComboBox_ProdutoCor, ComboBox_EncomendaCliente);
    setTabOrder(ComboBox_EncomendaCliente, Edit_EncomendaQuant);
    setTabOrder(Edit_EncomendaQuant, Edit_EncomendaData);
    setTabOrder(Edit_EncomendaData, CheckBox_EncomendaDone);
    setTabOrder(CheckBox_EncomendaDone, CheckBox_EncomendaHold);
    setTabOrder(CheckBox_EncomendaHold, Button_EncomendaAdd);

    // Holds the selected grid row and its record number (read from ColRecord) for Add and Delete,
    // shown in the hidden Label37.
    m_selected = new SelectedRow(Label37, StringGrid6, ColRecord, Button_EncomendaAdd, this);
    // Shares of the five shown columns, adding up to 1.0.
    setColumnShares({0.27, 0.24, 0.23, 0.14, 0.12});
    setInitialSortColumn(ColDateKey);

    // Archived orders in red, orders on hold in blue, production orders in green.
    StringGrid6->setCellStyler([this](int, int row, CellStyle& s) {
        // The title row is skipped, and when row 1 has no product the grid holds only the blank
        // row LoadData adds, so nothing is coloured.
        if (row == 0 || StringGrid6->Cells(ColProduct, 1).isEmpty())
            return;
        const QString state = StringGrid6->Cells(ColState, row);
        // State texts match the check boxes in StringGrid6DblClick: 1 is archived and 2 is on
        // hold.
        if (state == QLatin1String("1"))
            s.foreground = Red;
        else if (state == QLatin1String("2"))
            s.foreground = Blue;
        else if (IsProductionOrder(row))
            s.foreground = Green;
    });

    ConnectGuarded(StringGrid6, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid6Click(row); });
    ConnectGuarded(StringGrid6, &StringGrid::cellDoubleClicked, this,
                   [this](int, int row) { StringGrid6DblClick(row); });
    ConnectGuarded(Scroll_EncomendaData, &QScrollBar::valueChanged, this,
                   &TForm_EncomProduto::Scroll_EncomendaDataChange);
    ConnectGuarded(CheckBox_EncomendaDone, &QCheckBox::clicked, this, &TForm_EncomProduto::CheckBox_EncomendaDoneClick);
    ConnectGuarded(CheckBox_EncomendaHold, &QCheckBox::clicked, this, &TForm_EncomProduto::CheckBox_EncomendaHoldClick);
    ConnectGuarded(Button_EncomendaAdd, &QAbstractButton::clicked, this, &TForm_EncomProduto::Button_EncomendaAddClick);
    ConnectGuarded(Button_EncomendaDelete, &QAbstractButton::clicked, this,
                   &TForm_EncomProduto::Button_EncomendaDeleteClick);
    ConnectGuarded(Button_EncomendaCalculate, &QAbstractButton::clicked, this,
                   &TForm_EncomProduto::Button_EncomendaCalculateClick);
    ConnectGuarded(Button_EncomendaDetail, &QAbstractButton::clicked, this,
                   &TForm_EncomProduto::Button_EncomendaDetailClick);
    // The filter catches the quantity box losing focus so the number is checked on leaving it.
    Edit_EncomendaQuant->installEventFilter(this);
    // Run last, when every widget it hides or disables exists.
    SetUpMode();
}

TForm_EncomProduto::~TForm_EncomProduto() = default;

QAbstractButton* TForm_EncomProduto::CloseButton() const { return Button_EncomendaClose; }

TForm2* TForm_EncomProduto::ResultWindow() const { return m_lists.Window(); }

QString TForm_EncomProduto::OrderScreenMode() const
{
    return m_mode == OrderEntry ? QStringLiteral("encomenda") : QStringLiteral("plano");
}

void TForm_EncomProduto::SetUpMode()
{
    // Calculate belongs to planning only; Detail starts hidden and disabled in both modes, and
    // Calculate enables it and calls its handler itself.
    const bool entry = m_mode == OrderEntry;
    Button_EncomendaCalculate->setVisible(!entry);
    Button_EncomendaDetail->setVisible(false);
    Button_EncomendaDetail->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Button_EncomendaAdd, Button_EncomendaDelete, CheckBox_EncomendaDone,
                                                      CheckBox_EncomendaHold, Label106, Edit_EncomendaQuantExec})
        w->setVisible(entry);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_EncomendaCliente, Edit_EncomendaQuant, Edit_EncomendaData,
                                                      Scroll_EncomendaData, ComboBox_Produto, ComboBox_ProdutoCor,
                                                      Edit_EncomendaRef})
        w->setEnabled(entry);
    // In planning every input is disabled, so the grid takes the first focus.
    setFirstInput(entry ? static_cast<QWidget*>(Edit_EncomendaQuant) : StringGrid6);
}

void TForm_EncomProduto::ApplyFormLanguage()
{
    SetCaption(Label33, QStringLiteral("label_31"), QStringLiteral("Produto"));
    SetCaption(Label78, QStringLiteral("label_6"), QStringLiteral("Tipo"));
    SetCaption(Label34, QStringLiteral("label_4"), QStringLiteral("Cliente"));
    SetCaption(Label35, QStringLiteral("label_33"), QStringLiteral("Quant/un."));
    SetCaption(Label38, QStringLiteral("label_11"), QStringLiteral("Date"));
    SetCaption(Label105, QStringLiteral("label_36"), QString::fromUtf8("Refª. Encom."));
    SetCaption(CheckBox_EncomendaDone, QStringLiteral("label_46"), QStringLiteral("Arquivar Encomenda"));
    SetCaption(CheckBox_EncomendaHold, QStringLiteral("label_48"), QStringLiteral("Parar  Encomenda"));
    SetCaption(Button_EncomendaDetail, QStringLiteral("label_64"), QStringLiteral("Detail ..."));
    SetCaption(Button_EncomendaCalculate, QStringLiteral("label_65"), QStringLiteral("Calculate"));
    SetCaption(Label106, QStringLiteral("label_70"), QStringLiteral("Quant. Exec."));
    // Setting the current mode again redraws the button's caption in the new language.
    SetEditMode(Button_EncomendaAdd, IsEditMode(Button_EncomendaAdd)); // the caption of its mode
    Button_EncomendaDelete->setText(Caption::Delete());
    Button_EncomendaClose->setText(Caption::Close());
    // The grid's titles are the captions of the inputs.
    StringGrid6->setCells(ColProduct, 0, Label33->text());
    StringGrid6->setCells(ColType, 0, Label78->text());
    StringGrid6->setCells(ColClient, 0, Label34->text());
    StringGrid6->setCells(ColQuantity, 0, Label35->text());
    StringGrid6->setCells(ColDate, 0, Label38->text());
}

// ---------------------------------------------------------------------------------------------
// Loading

void TForm_EncomProduto::LoadData()
{
    m_lists.Make();
    // Reload runs LoadData after every store and delete, so the date box goes back to today each
    // time.
    Edit_EncomendaData->setText(DateText::DateToStr(Clock::today()));

    EnsureDataFile(DataFile::EncomProduto);
    // The file is created if absent before it is read, so a first run lists nothing instead of
    // failing.
    const std::vector<EncomProdutoRecord> records = ReadAllRecords<EncomProdutoRecord>(OrderFile());
    const bool entry = m_mode == OrderEntry;
    qint64 listed = 0;
    {
        GridUpdate update(StringGrid6);
        auto& rows = StringGrid6->rows();
        rows.resize(1);
        rows.reserve(records.size() + 1);
        for (size_t i = 0; i < records.size(); ++i) {
            const EncomProdutoRecord& r = records[i];
            // Entry lists everything that is not archived; planning keeps active orders only. An
            // order on hold, for example, shows in entry and is skipped in planning.
            if (entry ? r.state == OrderArchived : r.state != OrderActive)
                continue;
            const QString date = r.date.text();
            // A date that does not parse gets an empty sort key, so such rows still sort,
            // together.
            const auto decoded = DateText::parse(date);
            // The cells follow the Column order; the record number is the 1-based file position,
            // so the third record gets "3".
            rows.push_back({r.product.text(), r.type.text(), r.client.text(), r.quantity.text(), date,
                            r.secondDate.text(), QString::number(i + 1), r.reference.text(),
                            decoded ? DateText::SortKey(*decoded) : QString(), QString::number(r.state),
                            r.delivered.text()});
            // Counts only the listed rows, which can be fewer than the records read.
            ++listed;
        }
        // With nothing listed, a blank row keeps a data row in the grid; other code recognises
        // this case by an empty product in row 1.
        if (rows.size() < 2)
            rows.emplace_back();
    }
    m_selected->Loaded(listed);
}

void TForm_EncomProduto::FillLists()
{
    // The type list is cleared before FillProductLists fills both lists, so types of a former fill
    // do not stay.
    RefillList(ComboBox_Produto, [this](QComboBox*) {
        ComboBox_ProdutoCor->clear();
        FillProductLists(ComboBox_Produto, ComboBox_ProdutoCor);
    });
    ClearListText(ComboBox_ProdutoCor);
    RefillList(ComboBox_EncomendaCliente, [](QComboBox* list) { FillClientList(list); });
}

void TForm_EncomProduto::Reload()
{
    // Sorting comes before Relocate, so the selection is found again at its row in the new order.
    Hourglass hourglass;
    LoadData();
    StringGrid6->FitFirstColumn();
    SortGridByColumn(StringGrid6, ColDateKey);
    m_selected->Relocate();
}

// ---------------------------------------------------------------------------------------------
// Grid

bool TForm_EncomProduto::IsProductionOrder(int row) const
{
    // An order counts as production when its client is the production client rather than a real
    // one.
    return StringGrid6->Cells(ColClient, row) == ProductionClient();
}

void TForm_EncomProduto::StringGrid6Click(int row)
{
    // Clicks are ignored while an order is open for editing, so the record under the inputs cannot
    // change; the title row is skipped.
    if (IsEditMode(Button_EncomendaAdd) || row < 1)
        return;
    m_selected->Select(row);
    // The delivered box shows the clicked row; StoreOrder does not take this value for a new
    // order.
    Edit_EncomendaQuantExec->setText(StringGrid6->Cells(ColDelivered, row));
}

void TForm_EncomProduto::StringGrid6DblClick(int row)
{
    // The planning list is read-only.
    if (m_mode != OrderEntry || row < 1 || StringGrid6->Cells(ColProduct, 1).isEmpty())
        return;
    // A production order is still opened after the message, but its client cannot be changed.
    const bool production = IsProductionOrder(row);
    if (production)
        MessageBox::information(LangMsg[72]);
    // The product and type the order holds, also when the product no longer exists (such an order
    // can still be archived, put on hold and then deleted).
    ShowStoredText(ComboBox_Produto, StringGrid6->Cells(ColProduct, row));
    ShowStoredText(ComboBox_ProdutoCor, StringGrid6->Cells(ColType, row));
    SetInputText(ComboBox_EncomendaCliente, StringGrid6->Cells(ColClient, row));
    Edit_EncomendaQuant->setText(StringGrid6->Cells(ColQuantity, row));
    Edit_EncomendaData->setText(StringGrid6->Cells(ColDate, row));
    Edit_EncomendaRef->setText(StringGrid6->Cells(ColReference, row));
    Edit_EncomendaQuantExec->setText(StringGrid6->Cells(ColDelivered, row));
    ComboBox_EncomendaCliente->setEnabled(!production);
    m_selected->Select(row);
    // From here Add stores over the selected record instead of appending a new one.
    SetEditMode(Button_EncomendaAdd, true);
    CheckBox_EncomendaDone->setEnabled(true);
    CheckBox_EncomendaHold->setEnabled(true);
    // The state text sets at most one of the two boxes; an active order leaves both clear.
    const QString state = StringGrid6->Cells(ColState, row);
    CheckBox_EncomendaDone->setChecked(state == QLatin1String("1"));
    CheckBox_EncomendaHold->setChecked(state == QLatin1String("2"));
}

// ---------------------------------------------------------------------------------------------
// Inputs

bool TForm_EncomProduto::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the quantity box for another control of the window checks it (not when a message box
    // or another window takes the focus, which would check it again and again).
    if (watched == Edit_EncomendaQuant && event->type() == QEvent::FocusOut && isVisible() && !IsClosing()
        && Edit_EncomendaQuant->isEnabled()) {
        // Only a focus-out event reaches this point, so the cast is sound.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The flag stops a nested check when the check itself moves the focus, for example by
        // showing a message.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_checkingQuantity) {
            // The flag is set before the check and cleared after it, so a focus change made by the
            // check itself is ignored.
            m_checkingQuantity = true;
            Edit_EncomendaQuantExit();
            m_checkingQuantity = false;
        }
    }
    return ScreenForm::eventFilter(watched, event);
}

// Checks the number typed in the quantity box when that box loses focus.
void TForm_EncomProduto::Edit_EncomendaQuantExit() { CheckNumberEdit(Edit_EncomendaQuant); }

void TForm_EncomProduto::Scroll_EncomendaDataChange()
{
    // Resetting to 0 calls this handler again with value 0, which returns here.
    const int position = Scroll_EncomendaData->value();
    if (position == 0)
        return;
    {
        // Signals are blocked so resetting the bar does not run this handler a second time.
        const QSignalBlocker block(Scroll_EncomendaData);
        Scroll_EncomendaData->setValue(0);
    }
    // The up arrow (-1) steps one day later.
    if (DateText::parse(Edit_EncomendaData->text()))
        StepDateEdit(Edit_EncomendaData, -position);
    else
        CheckDateEdit(Edit_EncomendaData);
}

// Archive and hold exclude each other; both unchecked means the order stays active.
void TForm_EncomProduto::CheckBox_EncomendaDoneClick()
{
    if (CheckBox_EncomendaDone->isChecked())
        CheckBox_EncomendaHold->setChecked(false);
}

void TForm_EncomProduto::CheckBox_EncomendaHoldClick()
{
    if (CheckBox_EncomendaHold->isChecked())
        CheckBox_EncomendaDone->setChecked(false);
}

// ---------------------------------------------------------------------------------------------
// Storing and removing

void TForm_EncomProduto::Button_EncomendaAddClick()
{
    // All five texts are required; any blank one lists the captions of the required inputs and
    // returns focus to the quantity.
    const QString product = ComboBox_Produto->currentText();
    const QString type = ComboBox_ProdutoCor->currentText();
    const QString client = ComboBox_EncomendaCliente->currentText();
    if (product.trimmed().isEmpty() || type.trimmed().isEmpty() || client.trimmed().isEmpty()
        || Edit_EncomendaQuant->text().trimmed().isEmpty() || Edit_EncomendaData->text().trimmed().isEmpty()) {
        MessageBox::information(
            MissingInputText({Label33->text(), Label78->text(), Label34->text(), Label35->text(), Label38->text()}));
        Edit_EncomendaQuant->setFocus();
        return;
    }
    // A date that fails its check stops the store, leaving the inputs as typed.
    if (!CheckDateEdit(Edit_EncomendaData))
        return;
    // The quantity is stored as its shortest text; a negative one, or one longer than its field,
    // is no quantity an order can hold.
    const QString typed = Edit_EncomendaQuant->text();
    // A quantity whose shortest text has eleven characters or more is refused, as is a negative
    // one or text that is no number.
    const auto quantity = DecimalText::parse(typed);
    const QString normalised = quantity ? DecimalText::FloatToStr(*quantity) : QString();
    if (!quantity || *quantity < 0 || normalised.size() > kQuantityWidth) {
        // The message quotes the text as typed, followed by the language message.
        MessageBox::information(QLatin1Char('\'') + typed + QLatin1Char('\'') + LangMsg[3]);
        Edit_EncomendaQuant->setText(QStringLiteral("0"));
        Edit_EncomendaQuant->setFocus();
        return;
    }
    // The shortest text is written back to the box, since StoreOrder stores what the box holds.
    Edit_EncomendaQuant->setText(normalised);
    const bool edit = IsEditMode(Button_EncomendaAdd);
    // Edit mode with no record behind the selection stops with a message instead of appending.
    if (edit && m_selected->RecordIndex() < 0) {
        MessageBox::information(LangMsg[22]);
        return;
    }
    // -1 means a new record; otherwise the selected order's record is stored over.
    const qint64 index = edit ? m_selected->RecordIndex() : -1;
    // An order that keeps its product and is archived or put on hold is closed whether or not the
    // product still exists; any other order must name an existing product.
    const int row = m_selected->Row();
    // The product and type are compared with the selected row's stored texts, not with the lists.
    const bool keepsProduct = edit && product == StringGrid6->Cells(ColProduct, row) && type == StringGrid6->Cells(ColType, row);
    const bool closes = CheckBox_EncomendaDone->isChecked() || CheckBox_EncomendaHold->isChecked();
    // A failed product check returns without storing and without resetting the inputs.
    if (!(keepsProduct && closes) && !ProductExists(product + QLatin1Char(' ') + type))
        return;

    Hourglass hourglass;
    // A new client and the order are written together, or nothing is.
    WritePlan plan(WritePlan::Operation::Store, Edit_EncomendaRef->text().trimmed());
    // The production client and any name found exactly in the list count as known.
    const bool known = client == ProductionClient() || FindExact(ComboBox_EncomendaCliente, client) >= 0;
    if (!known) {
        // A new client becomes a client of its own, with its name only.
        if (!MessageBox::confirm(LangMsg[35]))
            return;
        auto newClient = EmptyRecord<FornecedorRecord>();
        newClient.Nome = client;
        // The new client goes into the same plan as the order, so Session().Write stores both or
        // neither.
        PlanAppend(plan, Session().folder(), DataFile::Clientes, newClient);
    }
    StoreOrder(plan, index);
    Session().Write(plan);
    // The list is refilled only when a client was added, so the new name can be picked next time.
    if (!known)
        RefillList(ComboBox_EncomendaCliente, [](QComboBox* list) { FillClientList(list); });
    // Inputs are reset before Reload so the selection is already forgotten when the grid is
    // rebuilt.
    ResetInputs();
    Reload();
}

void TForm_EncomProduto::StoreOrder(WritePlan& plan, qint64 index)
{
    // Archive is tested first, though the click handlers keep the boxes from both being checked.
    const std::uint8_t state = CheckBox_EncomendaDone->isChecked()   ? OrderArchived
                               : CheckBox_EncomendaHold->isChecked() ? OrderOnHold
                                                                     : OrderActive;
    // The callback fills the record that is stored at the index, so every field comes from the
    // inputs as they are when the plan is built.
    PlanStoreRecord<EncomProdutoRecord>(plan, OrderFile(), index, [&](EncomProdutoRecord& r) {
        r.product = ComboBox_Produto->currentText();
        r.type = ComboBox_ProdutoCor->currentText();
        r.client = ComboBox_EncomendaCliente->currentText();
        r.quantity = Edit_EncomendaQuant->text();
        r.date = Edit_EncomendaData->text();
        r.reference = Edit_EncomendaRef->text();
        // A new order has delivered nothing (the box may show the delivered quantity of the row
        // last clicked).
        r.delivered = index < 0 ? QStringLiteral("0") : Edit_EncomendaQuantExec->text();
        r.state = state;
    });
}

void TForm_EncomProduto::ResetInputs()
{
    // Leaves edit mode and clears every input to the state of a new order, undoing what a double
    // click set.
    SetEditMode(Button_EncomendaAdd, false);
    m_selected->Forget();
    // Drops the texts ShowStoredText put in the lists for orders whose product no longer exists.
    DropStoredTexts(ComboBox_Produto);
    DropStoredTexts(ComboBox_ProdutoCor);
    // The client box is enabled again after a production order disabled it.
    ComboBox_EncomendaCliente->setEnabled(true);
    ClearListText(ComboBox_EncomendaCliente);
    Edit_EncomendaQuant->setText(QStringLiteral("0"));
    Edit_EncomendaRef->clear();
    Edit_EncomendaQuantExec->setText(QStringLiteral("0"));
    for (QCheckBox* box : {CheckBox_EncomendaDone, CheckBox_EncomendaHold}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    Edit_EncomendaQuant->setFocus();
}

void TForm_EncomProduto::Button_EncomendaDeleteClick()
{
    // Nothing is removed unless a row is selected and confirmed deletable.
    if (!ConfirmDeletable(*m_selected))
        return;
    const int row = m_selected->Row();
    if (IsProductionOrder(row))
        MessageBox::information(LangMsg[72]);
    // An active order, state 0, cannot be deleted; it must first be archived or put on hold.
    if (StringGrid6->Cells(ColState, row) == QLatin1String("0")) {
        MessageBox::information(LangMsg[59]);
        return;
    }
    const QString question =
        LangText(QStringLiteral("msg_DeleteRecord"), QStringLiteral("Delete record # %1 from data file %2"))
            .arg(StringGrid6->Cells(ColRecord, row), DataFile::EncomProduto)
        + QLatin1Char('\r')
        + LangText(QStringLiteral("msg_DeleteRecordLine"), QStringLiteral("(line %1 from grid)")).arg(row);
    if (!MessageBox::confirm(question))
        return;
    // Edit mode is read before removing, because the open inputs belong to the removed record and
    // must be reset.
    const bool edit = IsEditMode(Button_EncomendaAdd);
    RemoveDataRecord<EncomProdutoRecord>(OrderFile(), m_selected->RecordIndex());
    m_selected->Forget();
    if (edit)
        ResetInputs();
    Reload();
}

// ---------------------------------------------------------------------------------------------
// Order calculation and delivery dates

void TForm_EncomProduto::Button_EncomendaCalculateClick()
{
    // With only the blank row there is nothing to calculate.
    if (StringGrid6->Cells(ColProduct, 1).isEmpty()) {
        MessageBox::information(LangMsg[19]);
        return;
    }
    OrderCalculation::DeliveryList list;
    {
        Hourglass hourglass;
        ShellHost* shell = Shell();
        // Without the shell nothing is calculated and the buttons stay as they were.
        if (!shell)
            return;
        // The first half brings StockProduto.DAT up to date and leaves the working table.
        if (const auto error = shell->Button_calcClick()) {
            MessageBox::error(OrderCalculation::ErrorText(*error));
            return;
        }
        // The delivery dates come from the working table rows and the product records, whose file
        // may be absent.
        const auto settings = OrderCalculation::Settings::FromProgram();
        list = OrderCalculation::ComputeDeliveryDates(
            shell->WorkingTable().rows, ReadAllRecordsIfExists<ProdutoRecord>(DataFilePath(DataFile::Produtos)),
            settings);
        // The table is closed only after its rows have been read into the list.
        shell->Button_clsClick();
        FillDeliveryList(list);
        // Kept for the Detail handler, which shows it once the list is on screen.
        m_rateProblems = OrderCalculation::RateProblemsText(list.problems);
        // Calculate stays disabled and Detail enabled until the list is shown; the Detail handler
        // swaps them back.
        Button_EncomendaCalculate->setEnabled(false);
        Button_EncomendaDetail->setEnabled(true);
    }
    // Called after the hourglass scope ends, so the window appears without the busy cursor.
    Button_EncomendaDetailClick();
}

void TForm_EncomProduto::FillDeliveryList(const OrderCalculation::DeliveryList& list)
{
    using OrderCalculation::DeliveryRow;
    // The title row has twelve cells; the last three titles are blank because those columns get
    // zero width below.
    m_lists.Make();
    StringGrid* grid = m_lists.Window()->StringGrid6;
    GridUpdate update(grid);
    grid->setColCount(DeliveryRow::ColumnCount);
    auto& rows = grid->rows();
    rows.resize(1);
    rows[0] = {Label33->text(),
               Label78->text(),
               LangText(QStringLiteral("label_StockNew"), QStringLiteral("Stock (new)")),
               LangText(QStringLiteral("label_39"), QStringLiteral("Reservado")),
               LangText(QStringLiteral("label_98"), QStringLiteral("Clientes")),
               LangText(QStringLiteral("label_96"), QStringLiteral("Disponivel")),
               LangText(QStringLiteral("label_97"), QStringLiteral("Quant/dia")),
               LangText(QStringLiteral("label_99"), QStringLiteral("Dias")),
               LangText(QStringLiteral("label_47"), QStringLiteral("Data Final")),
               QString(),
               QString(),
               QString()};
    rows.reserve(list.rows.size() + 1);
    for (const DeliveryRow& r : list.rows)
        rows.emplace_back(r.cells.begin(), r.cells.end());
    // As in LoadData, a blank row keeps a data row when the list is empty.
    if (rows.size() < 2)
        rows.emplace_back();

    // Product and type take the room their texts need, within limits; the figures share the rest,
    // each as wide as its title and texts. Short of room the longest titles yield first (a title
    // shows whole as its tool tip); a figure's texts are never cut.
    const QFontMetrics metrics(grid->font());
    // Widest data text of a column plus 8 pixels; the title row is left out.
    auto textWidth = [&](int c) {
        int width = 0;
        for (size_t r = 1; r < rows.size(); ++r)
            if (size_t(c) < rows[r].size())
                width = std::max(width, metrics.horizontalAdvance(rows[r][size_t(c)]) + 8);
        return width;
    };
    // For example, product texts needing 250 pixels get 190, and type texts needing 40 get 60.
    const int productWidth = std::clamp(textWidth(DeliveryRow::ColProduct), 90, 190);
    const int typeWidth = std::clamp(textWidth(DeliveryRow::ColType), 60, 120);
    const int room = kDeliveryListWidth - productWidth - typeWidth;
    QList<ColumnRoom> figures;
    for (int c = DeliveryRow::ColStock; c <= DeliveryRow::ColEndDate; ++c)
        figures.append({c, c == DeliveryRow::ColClients ? kClientsWidth : 24});
    const int used = FitColumnsToRoom(grid, figures, room);
    // What is left goes to the product.
    grid->setColWidths(DeliveryRow::ColProduct, std::max(productWidth, kDeliveryListWidth - used - typeWidth));
    grid->setColWidths(DeliveryRow::ColType, typeWidth);
    // Columns from ColStockDate on carry data but are not shown.
    for (int c = DeliveryRow::ColStockDate; c < DeliveryRow::ColumnCount; ++c)
        grid->setColWidths(c, 0);
}

void TForm_EncomProduto::Button_EncomendaDetailClick()
{
    // The result window shows its delivery panel with this caption, the help context and the
    // screen grid as the source of its screen title.
    const ResultLists::Showing showing{.panel = TForm2::PanelEncomenda,
                                       .helpContext = 32,
                                       .caption = LangTitle[21] + NotStoredNote(),
                                       .screenGrid = StringGrid6,
                                       .screenTitle = LangTitle[11]};
    // The callback receives the result window once it is shown.
    const bool shown = m_lists.Show(showing, [this](TForm2& form2) {
        // The products without a delivery date are named once the list is on screen.
        if (!m_rateProblems.isEmpty()) {
            // The text is copied and cleared first, so it is shown only for the first showing
            // after a calculation.
            const QString problems = m_rateProblems;
            m_rateProblems.clear();
            // A zero-delay timer shows the message after the window is on screen; with form2 as
            // context it is dropped if that window is destroyed first.
            QTimer::singleShot(0, &form2, [problems] { MessageBox::information(problems); });
        }
    });
    // If the window is not shown, Calculate stays disabled and Detail enabled, so Detail can be
    // tried again.
    if (!shown)
        return;
    Button_EncomendaCalculate->setEnabled(true);
    Button_EncomendaDetail->setEnabled(false);
}

void TForm_EncomProduto::FormCloseScreen()
{
    // Closing the screen also closes its result window and forgets the selected row.
    m_lists.Close();
    m_selected->Forget();
}
