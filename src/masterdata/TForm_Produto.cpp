/*
 * Edits the products data file, where each line joins a product and its type to one raw material
 * or to another product used as a component, with quantity, unit, operation, cycles per hour,
 * moulds and a daily quantity. Reload runs LoadData then FillLists, then sorts the grid and finds
 * the selected record again. A double-click copies a row into the inputs and puts the Add button
 * in edit mode. Add checks the inputs and writes one WritePlan, which may also rewrite the
 * product's other lines and append a new raw material. Copy duplicates all lines of a product
 * under a new name and type, and Delete removes the selected record. m_selected keeps the selected
 * row and its record index, and m_texts keeps the names as they were stored.
 */
#include "masterdata/TForm_Produto.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "i18n/core/Settings.h"
#include "masterdata/core/DailyQuantities.h"
#include "masterdata/core/MasterLinks.h"
#include "masterdata/core/ProductLines.h"
#include "shell/Application.h"
#include "shell/ConnectGuarded.h"
#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/InputChecks.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/RecordEditing.h"
#include "shell/ScreenControls.h"
#include "store/DecimalText.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>

namespace {

// The path is resolved through DataFilePath on every call.
QString ProductFile() { return DataFilePath(DataFile::Produtos); }

// kTrue and kFalse are the texts of the hidden ColComposto column. The cell styler and the
// double-click handler compare cells against them.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
// The moulds field holds two digits.
constexpr int kMaxMoulds = 99;

} // namespace

TForm_Produto::TForm_Produto(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_Produto"));
    StringGrid3 = Named(new StringGrid(this), "StringGrid3");
    StringGrid3->setColCount(ColumnCount);
    // The four numeric columns get a fixed narrow width.
    for (int col : {ColOperacao, ColCiclo, ColQuantDia, ColMoldes})
        StringGrid3->setColWidths(col, 64);
    // Zero width hides these columns but keeps their cells. They hold the record index, the sort
    // text and the composite flag, which the code reads back by column.
    for (int col : {int(ColRecord), int(ColListText), int(ColComposto), ColumnCount - 1})
        StringGrid3->setColWidths(col, 0);
    // Components of composite products stand out in red.
    StringGrid3->setCellStyler([this](int col, int row, CellStyle& style) {
        // Row 0 is the title row, so styling starts at row 1. Only the raw material cell of a line
        // marked "True" turns red.
        if (row >= 1 && col == ColMateriaPrima && StringGrid3->Cells(ColComposto, row) == kTrue)
            style.foreground = QColor(255, 0, 0);
    });

    Label12 = NewLabel(this, "Label12", QStringLiteral("Produto"));
    Label75 = NewLabel(this, "Label75", QStringLiteral("Tipo"));
    Label13 = NewLabel(this, "Label13", QString::fromUtf8("Matéria Prima"));
    Label14 = NewLabel(this, "Label14", QStringLiteral("Qnt/un."));
    Label15 = NewLabel(this, "Label15", QStringLiteral("un."));
    Label149 = NewLabel(this, "Label149", QString::fromUtf8("Operação"));
    Label67 = NewLabel(this, "Label67", QStringLiteral("Moldes"));
    Label20 = NewLabel(this, "Label20", QString::fromUtf8("Peças/h"));
    Label21 = NewLabel(this, "Label21", QStringLiteral("RawM/dia"));
    Label16 = NewRowLabel(this, "Label16");
    ComboBox_Produto = NewEditableList(this, "ComboBox_Produto", 20, true);
    ComboBox_ProdutoCor = NewEditableList(this, "ComboBox_ProdutoCor", 20, true);
    ComboBox_ProdutoMateria = NewEditableList(this, "ComboBox_ProdutoMateria", 40, true);
    Edit_ProdutoQuant = NewEdit(this, "Edit_ProdutoQuant", 10);
    // The quantity starts at "0" so that RecalculateQuantDia always finds a number to read.
    Edit_ProdutoQuant->setText(QStringLiteral("0"));
    SetQuantityKeys(Edit_ProdutoQuant);
    ComboBox_ProdutoUn = NewEditableList(this, "ComboBox_ProdutoUn", 5, false);
    // After the four units are added, ClearListText leaves the text empty, so the user has to pick
    // a unit; Add refuses an empty unit.
    ComboBox_ProdutoUn->addItems({QStringLiteral("kg"), QStringLiteral("un"), QStringLiteral("m"), QStringLiteral("l")});
    ClearListText(ComboBox_ProdutoUn);
    ComboBox_ProdutoOperacao = NewEditableList(this, "ComboBox_ProdutoOperacao", 10, true);
    CheckBox_ProdutoComposto = Named(new QCheckBox(QStringLiteral(" Produto Composto  por :"), this), "CheckBox_ProdutoComposto");
    ApplyPanelColour(CheckBox_ProdutoComposto, QColor(204, 230, 255));
    ComboBox_ProdutoComposto = NewPickList(this, "ComboBox_ProdutoComposto");
    // The component list starts disabled. CheckBox_ProdutoCompostoClick enables it and disables
    // the raw material list.
    ComboBox_ProdutoComposto->setEnabled(false);
    Edit_ProdutoMoldes = NewEdit(this, "Edit_ProdutoMoldes", 2);
    // The moulds box is read-only and changes only through the scroll bar beside it.
    Edit_ProdutoMoldes->setReadOnly(true);
    Edit_ProdutoMoldes->setText(QStringLiteral("1"));
    // The bar's value is the negative of the mould count, so -1 means one mould and matches the
    // "1" in the box.
    Scroll_ProdutoMoldes = NewUpDownBar(this, "Scroll_ProdutoMoldes", -kMaxMoulds);
    Scroll_ProdutoMoldes->setValue(-1);
    Edit_ProdutoCiclo = NewEdit(this, "Edit_ProdutoCiclo", 5);
    Edit_ProdutoCiclo->setText(QStringLiteral("0"));
    SetQuantityKeys(Edit_ProdutoCiclo);
    Edit_ProdutoQuantDia = NewEdit(this, "Edit_ProdutoQuantDia", 10);
    // The daily quantity is never typed. RecalculateQuantDia works it out.
    Edit_ProdutoQuantDia->setReadOnly(true);
    Edit_ProdutoQuantDia->setText(QStringLiteral("0"));
    Button_ProdutoAdd = NewModeButton(this, "Button_ProdutoAdd");
    Button_ProdutoCopy = NewButton(this, "Button_ProdutoCopy", Caption::Duplicate());
    Button_ProdutoDelete = NewButton(this, "Button_ProdutoDelete", Caption::Delete());
    Button_ProdutoClose = NewButton(this, "Button_ProdutoClose", Caption::Close());

    // Product, type, operation / raw material, quantity, unit / composite, moulds, cycles, per day.
    const EditorLayout layout = BuildEditorLayout(this, StringGrid3);
    // The moulds box and its scroll bar share one cell of the input grid.
    auto* moulds = new QWidget(this);
    auto* mouldsRow = new QHBoxLayout(moulds);
    mouldsRow->setContentsMargins(0, 0, 0, 0);
    mouldsRow->setSpacing(1);
    mouldsRow->addWidget(Edit_ProdutoMoldes, 1);
    mouldsRow->addWidget(Scroll_ProdutoMoldes);
    PlaceInput(layout.inputs, 0, 0, Label12, ComboBox_Produto, 2);
    PlaceInput(layout.inputs, 0, 2, Label75, ComboBox_ProdutoCor, 2);
    PlaceInput(layout.inputs, 0, 4, Label149, ComboBox_ProdutoOperacao, 2);
    PlaceInput(layout.inputs, 1, 0, Label13, ComboBox_ProdutoMateria, 4);
    PlaceInput(layout.inputs, 1, 4, Label14, Edit_ProdutoQuant);
    PlaceInput(layout.inputs, 1, 5, Label15, ComboBox_ProdutoUn);
    PlaceInput(layout.inputs, 2, 0, CheckBox_ProdutoComposto, ComboBox_ProdutoComposto, 3);
    PlaceInput(layout.inputs, 2, 3, Label67, moulds);
    PlaceInput(layout.inputs, 2, 4, Label20, Edit_ProdutoCiclo);
    PlaceInput(layout.inputs, 2, 5, Label21, Edit_ProdutoQuantDia);
    // The six input columns stretch equally.
    for (int col = 0; col < 6; ++col)
        layout.inputs->setColumnStretch(col, 1);
    layout.buttons->addWidget(Button_ProdutoAdd);
    layout.buttons->addWidget(Button_ProdutoCopy);
    layout.buttons->addWidget(Button_ProdutoDelete);
    layout.buttons->addStretch(1);
    layout.buttons->addWidget(Button_ProdutoClose);
    setTabOrder(ComboBox_Produto, ComboBox_ProdutoCor);
    setTabOrder(ComboBox_ProdutoCor, ComboBox_ProdutoOperacao);
    setTabOrder(ComboBox_ProdutoOperacao, ComboBox_ProdutoMateria);
    setTabOrder(ComboBox_ProdutoMateria, Edit_ProdutoQuant);
    setTabOrder(Edit_ProdutoQuant, ComboBox_ProdutoUn);
    setTabOrder(ComboBox_ProdutoUn, CheckBox_ProdutoComposto);
    setTabOrder(CheckBox_ProdutoComposto, ComboBox_ProdutoComposto);
    setTabOrder(ComboBox_ProdutoComposto, Edit_ProdutoCiclo);
    setTabOrder(Edit_ProdutoCiclo, Button_ProdutoAdd);

    // SelectedRow ties the row label, the grid's ColRecord column and the Add button together. The
    // handlers read RecordIndex from it.
    m_selected = new SelectedRow(Label16, StringGrid3, ColRecord, Button_ProdutoAdd, this);
    setColumnShares({0.27, 0.24, 0.34, 0.10, 0.05});
    // The grid first sorts on the hidden ColListText, which starts with the product name.
    setInitialSortColumn(ColListText);
    setFirstInput(ComboBox_Produto);

    // Only the row reaches the handlers; the column is dropped.
    ConnectGuarded(StringGrid3, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid3Click(row); });
    ConnectGuarded(StringGrid3, &StringGrid::cellDoubleClicked, this,
                   [this](int, int row) { StringGrid3DblClick(row); });
    ConnectGuarded(CheckBox_ProdutoComposto, &QCheckBox::clicked, this, &TForm_Produto::CheckBox_ProdutoCompostoClick);
    ConnectGuarded(Scroll_ProdutoMoldes, &QScrollBar::valueChanged, this, &TForm_Produto::Scroll_ProdutoMoldesChange);
    // Any change to quantity, moulds or cycles recomputes the daily quantity, including changes
    // the code makes itself.
    for (QLineEdit* box : {Edit_ProdutoQuant, Edit_ProdutoMoldes, Edit_ProdutoCiclo})
        ConnectGuarded(box, &QLineEdit::textChanged, this, &TForm_Produto::RecalculateQuantDia);
    ConnectGuarded(Edit_ProdutoQuant, &QLineEdit::editingFinished, this, &TForm_Produto::Edit_ProdutoQuantExit);
    ConnectGuarded(Edit_ProdutoCiclo, &QLineEdit::editingFinished, this, &TForm_Produto::Edit_ProdutoCicloExit);
    // QLineEdit has no double-click signal, so eventFilter watches the quantity box for one.
    Edit_ProdutoQuant->installEventFilter(this);
    ConnectGuarded(Button_ProdutoAdd, &QAbstractButton::clicked, this, &TForm_Produto::Button_ProdutoAddClick);
    ConnectGuarded(Button_ProdutoCopy, &QAbstractButton::clicked, this, &TForm_Produto::Button_ProdutoCopyClick);
    ConnectGuarded(Button_ProdutoDelete, &QAbstractButton::clicked, this, &TForm_Produto::Button_ProdutoDeleteClick);
}

QAbstractButton* TForm_Produto::CloseButton() const { return Button_ProdutoClose; }

// Joins name and type with " ¸ " and cuts the result to 53 characters. For example, "Tampa" and
// "Azul" give "Tampa ¸ Azul". The result is the grid's sort text and the component list's display
// text.
QString TForm_Produto::ListText(const QString& name, const QString& type)
{
    return (name + QStringLiteral(" \u00B8 ") + type).left(53);
}

// Each caption comes from SetCaption with a text key and a default text.
void TForm_Produto::ApplyFormLanguage()
{
    SetCaption(Label12, QStringLiteral("label_31"), QStringLiteral("Produto"));
    SetCaption(Label75, QStringLiteral("label_6"), QStringLiteral("Tipo"));
    SetCaption(Label13, QStringLiteral("label_23"), QString::fromUtf8("Matéria Prima"));
    SetCaption(Label14, QStringLiteral("label_33"), QStringLiteral("Qnt/un."));
    SetCaption(CheckBox_ProdutoComposto, QStringLiteral("label_32"), QStringLiteral(" Produto Composto  por :"));
    SetCaption(Label67, QStringLiteral("label_24"), QStringLiteral("Moldes"));
    SetCaption(Label20, QStringLiteral("label_3"), QString::fromUtf8("Peças/h"));
    SetCaption(Label21, QStringLiteral("label_34"), QStringLiteral("RawM/dia"));
    SetCaption(Label149, QStringLiteral("label_87"), QString::fromUtf8("Operação"));
    SetCaption(Label15, QStringLiteral("label_unit"), QStringLiteral("un."));
    // The grid's titles are the captions of the inputs.
    const QList<QPair<int, QLabel*>> titles{{ColProduto, Label12}, {ColTipo, Label75},  {ColMateriaPrima, Label13},
                                            {ColQuant, Label14},   {ColUn, Label15},    {ColOperacao, Label149},
                                            {ColCiclo, Label20},   {ColQuantDia, Label21}, {ColMoldes, Label67}};
    // Title row 0 copies the label texts, so the grid titles change with the language. Label16 is
    // not a title.
    for (const auto& [col, label] : titles)
        StringGrid3->setCells(col, 0, label->text());
}

// LoadGrid calls the lambda once per record, with k as the record's index in the file. k goes into
// ColRecord, so a row still finds its record after the grid is sorted.
void TForm_Produto::LoadData()
{
    QStringList names, types;
    // The component list: every product once (letter case ignored), in file order, each entry
    // carrying the product's reference.
    QList<QPair<QString, QString>> components;
    QSet<QString> listed;
    // n, the number of records loaded, goes to m_selected->Loaded.
    const qint64 n = LoadGrid<ProdutoRecord>(StringGrid3, ProductFile(), true, [&](const ProdutoRecord& r, qint64 k) {
        const QString name = r.Produto.text();
        const QString type = r.Tipo.text();
        const QString listText = ListText(name, type);
        names << name;
        types << type;
        // Keys are case-folded, so "Tampa ¸ Azul" and "TAMPA ¸ azul" give one entry, and the first
        // in file order wins.
        if (const QString key = listText.toCaseFolded(); !listed.contains(key)) {
            listed.insert(key);
            // The item data is Reference(name, type). A composite line stores that same value in
            // MateriaPrima, and findData and ChosenComponent use it.
            components.append({listText, Reference(name, type)});
        }
        // The cells must follow the grid's column order. A Composto value other than 1 counts as
        // not composite.
        return QStringList{name,
                           type,
                           r.MateriaPrima.text(),
                           r.Quant.text(),
                           r.Un.text(),
                           r.Operacao.text(),
                           r.Ciclo.text(),
                           r.QuantDia.text(),
                           QString::number(k),
                           r.Moldes.text(),
                           listText,
                           r.Composto == 1 ? kTrue : kFalse};
    });
    // The name and type lists take each value once and are refilled on every load.
    RefillList(ComboBox_Produto, [&](QComboBox* list) { AddUniqueItems(list, names); });
    RefillList(ComboBox_ProdutoCor, [&](QComboBox* list) { AddUniqueItems(list, types); });
    // The chosen reference is read before the list is cleared, so the same component can be
    // selected again afterwards.
    const QString component = ChosenComponent();
    {
        // The blocker keeps clear, addItem and setCurrentIndex from emitting the list's signals
        // while it is rebuilt.
        const QSignalBlocker block(ComboBox_ProdutoComposto);
        ComboBox_ProdutoComposto->clear();
        for (const auto& [text, reference] : components)
            ComboBox_ProdutoComposto->addItem(text, reference);
        // The blank last item stands for no component. Other methods select it through count() -
        // 1.
        ComboBox_ProdutoComposto->addItem(QString()); // no component
        // If the earlier component is gone, or none was chosen, the blank item is selected.
        const int kept = ComboBox_ProdutoComposto->findData(component);
        ComboBox_ProdutoComposto->setCurrentIndex(kept >= 0 && !component.isEmpty() ? kept
                                                                                   : ComboBox_ProdutoComposto->count() - 1);
    }
    m_selected->Loaded(n);
}

// The raw material and operation lists come from elsewhere, so they are filled apart from
// LoadData.
void TForm_Produto::FillLists()
{
    RefillList(ComboBox_ProdutoMateria, [](QComboBox* list) { FillRawMaterialList(list); });
    RefillList(ComboBox_ProdutoOperacao, [](QComboBox* list) { FillOperationList(list, QStringLiteral("Prod")); });
}

// The grid is filled first, then sorted. Relocate runs last, after the sort has moved the rows.
void TForm_Produto::Reload()
{
    LoadData();
    FillLists();
    StringGrid3->FitFirstColumn();
    SortGridByColumn(StringGrid3, ColListText);
    m_selected->Relocate();
}

// Returns the item data, which is the reference and not the shown text. The blank item gives an
// empty string.
QString TForm_Produto::ChosenComponent() const { return ComboBox_ProdutoComposto->currentData().toString(); }

// A double-click on the quantity box opens the calculator. Every event is still passed on to
// ScreenForm.
bool TForm_Produto::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit_ProdutoQuant && event->type() == QEvent::MouseButtonDblClick)
        Edit_ProdutoQuantDblClick();
    return ScreenForm::eventFilter(watched, event);
}

void TForm_Produto::Edit_ProdutoQuantDblClick() { StartToolOrWarn(DesktopServices::Tool::Calculator); }

// When the box is left, CheckNumberEdit checks its text.
void TForm_Produto::Edit_ProdutoQuantExit() { CheckNumberEdit(Edit_ProdutoQuant); }

void TForm_Produto::Edit_ProdutoCicloExit() { CheckNumberEdit(Edit_ProdutoCiclo); }

// A composite line takes its component from the component list and ignores the raw material, so
// only one of the two lists is enabled.
void TForm_Produto::CheckBox_ProdutoCompostoClick()
{
    const bool composite = CheckBox_ProdutoComposto->isChecked();
    ComboBox_ProdutoComposto->setEnabled(composite);
    ComboBox_ProdutoMateria->setEnabled(!composite);
}

// The box shows the negated bar value; for example, -3 shows "3".
void TForm_Produto::Scroll_ProdutoMoldesChange()
{
    const int position = Scroll_ProdutoMoldes->value();
    // Value 0 would mean no mould, so the bar goes back to -1 and this call writes nothing.
    if (position == 0) {
        Scroll_ProdutoMoldes->setValue(-1); // never fewer than one mould
        return;
    }
    Edit_ProdutoMoldes->setText(QString::number(-position));
}

// Cycles are trimmed before conversion, but the quantity is not. If the quantity fails, cycles has
// already been written. Unless quiet is set, the conversion error is shown.
bool TForm_Produto::ReadNumbers(int& cycles, double& quantity, bool quiet) const
{
    try {
        cycles = DecimalText::StrToInt(Edit_ProdutoCiclo->text().trimmed());
        quantity = DecimalText::StrToFloat(Edit_ProdutoQuant->text());
        return true;
    } catch (const ConversionError& e) {
        if (!quiet)
            ShowErrorOf(e);
        return false;
    }
}

// Setting texts below fires textChanged, which is connected back to this method. m_recalculating
// stops that re-entry, and QScopedValueRollback clears it on every return.
void TForm_Produto::RecalculateQuantDia()
{
    if (m_recalculating)
        return;
    const QScopedValueRollback guard(m_recalculating, true);
    // An emptied box reads "0", selected, so that what is typed next replaces it.
    for (QLineEdit* box : {Edit_ProdutoCiclo, Edit_ProdutoQuant})
        if (box->text().isEmpty()) {
            box->setText(QStringLiteral("0"));
            box->selectAll();
        }
    int cycles = 0;
    double quantity = 0;
    if (!ReadNumbers(cycles, quantity))
        return; // the message told what is wrong; the last figure stays
    // An unreadable moulds text counts as one mould.
    const int moulds = DecimalText::StrToIntDef(Edit_ProdutoMoldes->text(), 1);
    // As many digits as the box (and the field behind it) holds, never a text cut in its exponent.
    const double perDay = DailyQuantities::LineDailyQuantity(moulds, quantity, cycles, HoursPerDay);
    Edit_ProdutoQuantDia->setText(DailyQuantities::DailyQuantityText(perDay).value_or(DecimalText::FloatToStr(perDay)));
}

// While the form is in edit mode, a click does not change the selection, so it stays on the record
// being edited.
void TForm_Produto::StringGrid3Click(int row)
{
    if (!IsEditMode(Button_ProdutoAdd))
        m_selected->Select(row);
}

void TForm_Produto::StringGrid3DblClick(int row)
{
    // Nothing happens when the grid has no lines (the first data row's product is empty) or when
    // the title row is clicked.
    if (StringGrid3->Cells(ColProduto, 1).isEmpty() || row < 1)
        return;
    // The names are written back as stored unless the user changes them.
    m_texts.Forget();
    m_texts.Show(ComboBox_Produto, StringGrid3->Cells(ColProduto, row));
    m_texts.Show(ComboBox_ProdutoCor, StringGrid3->Cells(ColTipo, row));
    m_texts.Show(ComboBox_ProdutoOperacao, StringGrid3->Cells(ColOperacao, row));
    // Any text other than "False" is treated as composite.
    if (StringGrid3->Cells(ColComposto, row) != kFalse) {
        CheckBox_ProdutoComposto->setChecked(true);
        // A composite line's MateriaPrima holds a reference, which is matched against the item
        // data. If it is not found, the blank item is selected.
        const int i = ComboBox_ProdutoComposto->findData(StringGrid3->Cells(ColMateriaPrima, row));
        ComboBox_ProdutoComposto->setCurrentIndex(i >= 0 ? i : ComboBox_ProdutoComposto->count() - 1);
        ClearListText(ComboBox_ProdutoMateria);
    } else {
        CheckBox_ProdutoComposto->setChecked(false);
        m_texts.Show(ComboBox_ProdutoMateria, StringGrid3->Cells(ColMateriaPrima, row));
        ComboBox_ProdutoComposto->setCurrentIndex(ComboBox_ProdutoComposto->count() - 1);
    }
    // setChecked does not emit clicked, so the enabled states are brought in line by a direct
    // call.
    CheckBox_ProdutoCompostoClick();
    Edit_ProdutoQuant->setText(StringGrid3->Cells(ColQuant, row));
    SetInputText(ComboBox_ProdutoUn, StringGrid3->Cells(ColUn, row));
    Edit_ProdutoCiclo->setText(StringGrid3->Cells(ColCiclo, row));
    Edit_ProdutoQuantDia->setText(StringGrid3->Cells(ColQuantDia, row));
    // The moulds are clamped to 1..99, and unreadable text counts as 1. For example, "0" gives 1
    // and "150" gives 99.
    const int moulds = qBound(1, DecimalText::StrToIntDef(StringGrid3->Cells(ColMoldes, row).trimmed(), 1), kMaxMoulds);
    Scroll_ProdutoMoldes->setValue(-moulds);
    Edit_ProdutoMoldes->setText(QString::number(moulds));
    m_selected->Select(row);
    // In edit mode, Add stores over the selected record instead of appending.
    SetEditMode(Button_ProdutoAdd, true);
}

void TForm_Produto::Button_ProdutoAddClick()
{
    // m_texts.Text gives the stored name unless the user has changed the shown text.
    const QString name = m_texts.Text(ComboBox_Produto);
    const QString type = m_texts.Text(ComboBox_ProdutoCor);
    const QString material = m_texts.Text(ComboBox_ProdutoMateria);
    const QString operation = m_texts.Text(ComboBox_ProdutoOperacao);
    const bool composite = CheckBox_ProdutoComposto->isChecked();
    const QString component = ChosenComponent();
    const QString cycles = Edit_ProdutoCiclo->text().trimmed();
    // The cycles text must not read as 0. Text that is not a number gives -1 and passes here, and
    // CheckNumberEdit catches it further down.
    if (name.trimmed().isEmpty() || type.trimmed().isEmpty() || (material.trimmed().isEmpty() && !composite) ||
        (component.isEmpty() && composite) || Edit_ProdutoQuant->text().trimmed().isEmpty() ||
        ComboBox_ProdutoUn->currentText().trimmed().isEmpty() || cycles.isEmpty() ||
        DecimalText::StrToIntDef(cycles, -1) == 0 || operation.trimmed().isEmpty()) {
        // The message lists the inputs that must be filled, naming the component checkbox instead
        // of the raw material label for a composite line.
        MessageBox::information(MissingInputText({Label12->text(), Label75->text(),
                                                  composite ? CheckBox_ProdutoComposto->text() : Label13->text(),
                                                  Label14->text(), Label15->text(), Label20->text(), Label149->text()}));
        return;
    }
    // A composite line cannot name its own product as its component.
    if (composite && component == Reference(name, type)) {
        MessageBox::information(LangMsg[2]);
        return;
    }
    // A composite line names its component whole in its 40 characters: a longer reference would be
    // cut and name no product.
    constexpr int componentWidth = decltype(ProdutoRecord::MateriaPrima)::Capacity;
    // With the 40-character field, a 45-character reference is refused instead of being cut.
    if (composite && component.size() > componentWidth) {
        MessageBox::information(
            LangText(QStringLiteral("msg_ComponentTooLong"),
                     QStringLiteral("The component '%1' is named by %2 characters, and a composition line holds %3: "
                                    "give its product a shorter name or type first."))
                .arg(component)
                .arg(component.size())
                .arg(componentWidth));
        return;
    }
    if (HasIllegalCharacters(name + type))
        return;
    // The numbers must read as such: a quantity, and whole cycles per hour.
    if (!CheckNumberEdit(Edit_ProdutoQuant) || !CheckNumberEdit(Edit_ProdutoCiclo))
        return;
    int cyclesPerHour = 0;
    double quantity = 0;
    if (!ReadNumbers(cyclesPerHour, quantity))
        return;
    // Edit mode needs a record to store over.
    const bool edit = IsEditMode(Button_ProdutoAdd);
    if (edit && m_selected->RecordIndex() < 0) {
        MessageBox::information(LangMsg[22]);
        return;
    }
    // The daily quantity is recomputed so that the stored figure matches the inputs.
    RecalculateQuantDia();
    const qint64 index = edit ? m_selected->RecordIndex() : -1;
    // The file is read again, not the grid. An index past its end means the record is gone.
    const std::vector<ProdutoRecord> lines = ReadAllRecordsIfExists<ProdutoRecord>(ProductFile());
    if (index >= qint64(lines.size())) {
        MessageBox::information(LangMsg[22]);
        return;
    }
    // One line of a product, type and raw material (or component).
    const QString lineMaterial = composite ? component : material;
    // FindProductLine skips index itself, so a line being edited is not its own duplicate. The
    // found index picks the grid row texts shown in the message.
    if (const qint64 other = MasterLinks::FindProductLine(lines, name, type, lineMaterial, composite, index); other >= 0) {
        MessageBox::information(MasterLinks::DuplicateText(Reference(name, type) + QStringLiteral(": ") + lineMaterial,
                                                           RecordRowTexts(StringGrid3, ColRecord, other, ColRecord)));
        return;
    }

    // A new operation is asked first, then a new raw material; each becomes known once the line
    // is stored.
    bool asked = false;
    // Matching with MatchFixedString ignores letter case. The raw material uses FindExact instead.
    const bool newOperation = ComboBox_ProdutoOperacao->findText(operation, Qt::MatchFixedString) < 0;
    if (newOperation) {
        if (!MessageBox::confirm(LangMsg[57]))
            return;
        asked = true;
    }
    // A composite line needs no raw material, so it never asks about one.
    const bool newMaterial = !composite && FindExact(ComboBox_ProdutoMateria, material) < 0;
    if (newMaterial) {
        if (!MessageBox::confirm(LangMsg[34]))
            return;
        asked = true;
    }

    // Moulds, cycles and operation are the product's: its other lines may take them too.
    const ProductLines::SharedFields shared{Edit_ProdutoMoldes->text(), cycles, operation};
    const std::vector<qint64> others = ProductLines::OtherLinesOf(lines, name, type, index);
    ProductLines::Applied applied;
    // Only an edited line whose product has other lines can ask this. A new line never changes its
    // siblings.
    if (index >= 0 && !others.empty()) {
        // Asked when they change on a line of a product with other lines.
        if (ProductLines::SharedFieldsChanged(lines[size_t(index)], shared)
            && MessageBox::ask(LangText(QStringLiteral("msg_ApplyToAllLines"),
                                        QStringLiteral("Moulds, cycles and operation belong to the product: give all "
                                                       "%1 lines of '%2' moulds %3, cycles %4 and the operation '%5'? "
                                                       "Each line's daily quantity is worked out again."))
                                   .arg(others.size() + 1)
                                   .arg(Reference(name, type), shared.moulds, shared.cycles, shared.operation.trimmed()),
                               MessageBox::YesNo)
                   == MessageBox::Yes)
            applied = ProductLines::ApplySharedFields(lines, others, shared, HoursPerDay);
    }

    // The hourglass lasts until the method returns.
    Hourglass hourglass;
    // The line, the product's other lines and its new raw material are written together, or none.
    WritePlan plan(WritePlan::Operation::Store, Reference(name, type));
    // index is -1 for a new line and the record index in edit mode.
    StoreLine(plan, index, {name, type, material, operation});
    // Each applied entry pairs a record index with that line rewritten.
    for (const auto& [i, line] : applied.lines)
        plan.Put(DataFile::Produtos, i, line);
    if (newMaterial) {
        // The raw material becomes a line of its own, named, in the unit of this product line; the
        // supplier, reference and price are for the raw-material screen to fill.
        auto r = EmptyRecord<MateriaPrimaRecord>();
        // The new raw material gets only a name, a price of "0" and the unit.
        r.MateriaPrima = material;
        r.Preco = QStringLiteral("0");
        r.Un = ComboBox_ProdutoUn->currentText();
        PlanAppend(plan, Session().folder(), DataFile::MateriasPrimas, r);
    }
    Session().Write(plan);
    // After a confirmation question the inputs are kept; otherwise they are reset.
    if (!asked)
        ResetInputs();
    Reload();
    // Problems from ApplySharedFields are shown after the reload, one per line.
    if (!applied.problems.isEmpty())
        MessageBox::warning(applied.problems.join(QLatin1Char('\r')));
}

// For a composite line, MateriaPrima takes the chosen component's reference and names.material is
// not used. All other fields come from the inputs as they read now.
void TForm_Produto::StoreLine(WritePlan& plan, qint64 index, const LineNames& names)
{
    const bool composite = CheckBox_ProdutoComposto->isChecked();
    PlanStoreRecord<ProdutoRecord>(plan, ProductFile(), index, [&](ProdutoRecord& r) {
        r.Produto = names.product;
        r.Tipo = names.type;
        r.MateriaPrima = composite ? ChosenComponent() : names.material;
        r.Quant = Edit_ProdutoQuant->text();
        r.Un = ComboBox_ProdutoUn->currentText();
        r.Ciclo = Edit_ProdutoCiclo->text();
        r.QuantDia = Edit_ProdutoQuantDia->text();
        r.Moldes = Edit_ProdutoMoldes->text();
        r.Composto = composite ? 1 : 0;
        r.Operacao = names.operation;
    });
}

// The match is exact and case-sensitive, and rows with an empty ColRecord are skipped. So "tampa"
// does not match a product stored as "Tampa".
bool TForm_Produto::ProductExists(const QString& name, const QString& type) const
{
    for (int row = 1; row < StringGrid3->RowCount(); ++row)
        if (StringGrid3->Cells(ColProduto, row) == name && StringGrid3->Cells(ColTipo, row) == type &&
            !StringGrid3->Cells(ColRecord, row).isEmpty())
            return true;
    return false;
}

// Duplicate: every line of the product of the selected row is copied under the name and type in the
// inputs, which must not name a product yet.
void TForm_Produto::Button_ProdutoCopyClick()
{
    // The copy starts from the selected record, so a selected record is needed.
    const qint64 index = m_selected->RecordIndex();
    if (!m_selected->HoldsRecord() || index < 0) {
        MessageBox::information(LangMsg[22]);
        return;
    }
    const QString name = m_texts.Text(ComboBox_Produto);
    const QString type = m_texts.Text(ComboBox_ProdutoCor);
    if (name.trimmed().isEmpty() || type.trimmed().isEmpty()) {
        MessageBox::information(MissingInputText({Label12->text(), Label75->text()}));
        return;
    }
    if (HasIllegalCharacters(name + type))
        return;
    if (ProductExists(name, type)) {
        MessageBox::information("'" + Reference(name, type) + "' "
                                + LangText(QStringLiteral("msg_ProductExists"), QStringLiteral("already exists.")));
        return;
    }

    Hourglass hourglass;
    const QString path = ProductFile();
    // The lines come from the file, not the grid. If the index is past the end, the method returns
    // without a message.
    const std::vector<ProdutoRecord> records = ReadAllRecords<ProdutoRecord>(path);
    if (size_t(index) >= records.size())
        return;
    const ProdutoRecord& shown = records[size_t(index)];
    std::vector<ProdutoRecord> copies;
    // The loop collects every line with the selected line's Produto and Tipo, the selected line
    // included.
    for (const ProdutoRecord& r : records)
        if (r.Produto == shown.Produto && r.Tipo == shown.Tipo) {
            ProdutoRecord copy = r;
            copy.Produto = name;
            copy.Tipo = type;
            // A component line that names the new reference would make the copy one of its own
            // parts, so the whole copy is refused.
            if (copy.Composto == 1 && copy.MateriaPrima.text() == Reference(copy.Produto.text(), copy.Tipo.text())) {
                MessageBox::information(LangMsg[2]); // the copy would be made of itself
                return;
            }
            copies.push_back(copy);
        }
    // Every line of the copy, or none.
    WritePlan plan(WritePlan::Operation::ProductCopy, Reference(name, type));
    // The copies are appended after the existing lines.
    for (const ProdutoRecord& copy : copies)
        PlanAppend(plan, Session().folder(), DataFile::Produtos, copy);
    Session().Write(plan);
    ResetInputs();
    Reload();
}

void TForm_Produto::Button_ProdutoDeleteClick()
{
    const bool edit = IsEditMode(Button_ProdutoAdd);
    // A line of a product with others is only that line; the last one takes the product with it,
    // and the question says what still names the product.
    const auto question = [](const std::vector<ProdutoRecord>& lines, qint64 index) {
        // DeleteSelectedRecord calls this with the file's lines and the selected index, and shows
        // the text it returns.
        const ProdutoRecord& line = lines[size_t(index)];
        const QString product = line.Produto.text();
        const QString type = line.Tipo.text();
        // If the product has other lines, only this line goes and a plain question is enough.
        // Otherwise, CountUsage reports what still names the product.
        if (!ProductLines::OtherLinesOf(lines, product, type, index).empty())
            return LangText(QStringLiteral("msg_DeleteAsk"), QStringLiteral("Delete '%1'?"))
                .arg(Reference(product, type) + QStringLiteral(": ") + line.MateriaPrima.text());
        MasterLinks::Subject subject;
        subject.kind = MasterLinks::Kind::Product;
        subject.name = product;
        subject.type = type;
        return MasterLinks::DeleteQuestion(subject, Reference(product, type),
                                           MasterLinks::CountUsage(Session().folder(), subject));
    };
    // A false result leaves the inputs and the grid as they are.
    if (!DeleteSelectedRecord<ProdutoRecord>(ProductFile(), *m_selected, question))
        return;
    // The inputs are cleared only in edit mode, because they may show the deleted record.
    if (edit)
        ResetInputs();
    Reload();
}

// Leaves edit mode, drops the selection and the stored names, and puts every input back to its
// starting value.
void TForm_Produto::ResetInputs()
{
    SetEditMode(Button_ProdutoAdd, false);
    m_selected->Forget();
    m_texts.Forget();
    for (QComboBox* list : {ComboBox_Produto, ComboBox_ProdutoCor, ComboBox_ProdutoMateria, ComboBox_ProdutoOperacao,
                            ComboBox_ProdutoUn})
        ClearListText(list);
    // The blank last item means no component.
    ComboBox_ProdutoComposto->setCurrentIndex(ComboBox_ProdutoComposto->count() - 1);
    Edit_ProdutoQuant->setText(QStringLiteral("0"));
    Edit_ProdutoCiclo->setText(QStringLiteral("0"));
    // The bar goes back to -1 before the box is set to "1", so the two agree.
    Scroll_ProdutoMoldes->setValue(-1);
    Edit_ProdutoMoldes->setText(QStringLiteral("1"));
    Edit_ProdutoQuantDia->setText(QStringLiteral("0"));
    CheckBox_ProdutoComposto->setChecked(false);
    // setChecked does not emit clicked, so the enabled states are brought in line here.
    CheckBox_ProdutoCompostoClick();
    ComboBox_Produto->setFocus();
}
