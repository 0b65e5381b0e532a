/*
 * Runs the equipment screen over the equipment file. The grid lists every EquipamentoRecord with a
 * hidden record-number column; the name and kind lists are refilled from the file at every load,
 * and the operation list comes from FillOperationList. A double-click copies a row into the inputs
 * through m_texts, which remembers the stored texts so that an edited record keeps names longer
 * than its boxes. The add button checks the inputs, refuses a name already used and asks about
 * names that would share a production entry before storing. The units change only through the
 * up-down bar, whose position is minus the units.
 */
#include "masterdata/TForm_Equipamento.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "masterdata/core/MasterLinks.h"
#include "production/core/ProductionEntries.h"
#include "shell/ConnectGuarded.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/InputChecks.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/RecordEditing.h"
#include "shell/ScreenControls.h"
#include "store/AccessPatterns.h"
#include "store/DecimalText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

QString EquipmentFile() { return DataFilePath(DataFile::Equipamentos); }

// The units run from 1 to 98: the bar's position is minus the units.
constexpr int kMaxUnits = 98;

} // namespace

TForm_Equipamento::TForm_Equipamento(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_Equipamento"));
    StringGrid12 = Named(new StringGrid(this), "StringGrid12");
    StringGrid12->setColCount(ColumnCount);
    StringGrid12->setColWidths(ColRecord, 0); // record number + 1

    Label68 = NewLabel(this, "Label68", QStringLiteral("Equipamento"));
    Label69 = NewLabel(this, "Label69", QStringLiteral("Tipo"));
    Label99 = NewLabel(this, "Label99", QStringLiteral("Custo/h"));
    Label70 = NewLabel(this, "Label70", QStringLiteral("Quant."));
    Label149 = NewLabel(this, "Label149", QString::fromUtf8("Operação"));
    Label72 = NewRowLabel(this, "Label72");
    ComboBox_Equip = NewEditableList(this, "ComboBox_Equip", 10, true);
    ComboBox_EquipTipo = NewEditableList(this, "ComboBox_EquipTipo", 30, true);
    // The cost takes 5 characters with the keys set by SetQuantityKeys. The units edit takes 2
    // characters, enough for 98, and is read-only so that only the bar changes it.
    Edit_EquipCusto = NewEdit(this, "Edit_EquipCusto", 5);
    SetQuantityKeys(Edit_EquipCusto);
    Edit_EquipQuant = NewEdit(this, "Edit_EquipQuant", 2);
    Edit_EquipQuant->setReadOnly(true);
    Edit_EquipQuant->setText(QStringLiteral("1"));
    Scroll_EquipQuant = NewUpDownBar(this, "Scroll_EquipQuant", -999);
    // Position -1 matches the edit's text of one unit, since the position is minus the units.
    Scroll_EquipQuant->setValue(-1);
    ComboBox_EquipOperacao = NewEditableList(this, "ComboBox_EquipOperacao", 10, true);
    Button_EquipAdd = NewModeButton(this, "Button_EquipAdd");
    Button_EquipDelete = NewButton(this, "Button_EquipDelete", Caption::Delete());
    Button_EquipClose = NewButton(this, "Button_EquipClose", Caption::Close());

    // Name, kind, operation / cost, units.
    const EditorLayout layout = BuildEditorLayout(this, StringGrid12);
    // The units edit and its bar share one grid cell, packed to the left with no margins.
    auto* units = new QWidget(this);
    auto* unitsRow = new QHBoxLayout(units);
    unitsRow->setContentsMargins(0, 0, 0, 0);
    unitsRow->setSpacing(1);
    unitsRow->addWidget(Edit_EquipQuant);
    unitsRow->addWidget(Scroll_EquipQuant);
    unitsRow->addStretch(1);
    Edit_EquipQuant->setFixedWidth(40);
    Edit_EquipCusto->setFixedWidth(70);
    PlaceInput(layout.inputs, 0, 0, Label68, ComboBox_Equip, 2);
    PlaceInput(layout.inputs, 0, 2, Label69, ComboBox_EquipTipo, 2);
    PlaceInput(layout.inputs, 1, 0, Label99, Edit_EquipCusto);
    PlaceInput(layout.inputs, 1, 1, Label70, units);
    PlaceInput(layout.inputs, 1, 2, Label149, ComboBox_EquipOperacao);
    layout.inputs->setColumnStretch(0, 1);
    layout.inputs->setColumnStretch(1, 1);
    layout.inputs->setColumnStretch(2, 2);
    layout.inputs->setColumnStretch(3, 2);
    layout.buttons->addWidget(Button_EquipAdd);
    layout.buttons->addWidget(Button_EquipDelete);
    layout.buttons->addStretch(1);
    layout.buttons->addWidget(Button_EquipClose);
    // The tab order leaves out the units edit, which is read-only and set through the bar.
    setTabOrder(ComboBox_Equip, ComboBox_EquipTipo);
    setTabOrder(ComboBox_EquipTipo, Edit_EquipCusto);
    setTabOrder(Edit_EquipCusto, ComboBox_EquipOperacao);
    setTabOrder(ComboBox_EquipOperacao, Button_EquipAdd);

    // SelectedRow is made after the row label, the grid and the add button, because it is handed
    // all three.
    m_selected = new SelectedRow(Label72, StringGrid12, ColRecord, Button_EquipAdd, this);
    setColumnShares({0.30, 0.10, 0.36, 0.10, 0.14});
    setInitialSortColumn(ColEquipamento);
    setFirstInput(ComboBox_Equip);

    ConnectGuarded(StringGrid12, &StringGrid::cellDoubleClicked, this,
                   [this](int, int row) { StringGrid12DblClick(row); });
    ConnectGuarded(Scroll_EquipQuant, &QScrollBar::valueChanged, this, &TForm_Equipamento::Scroll_EquipQuantChange);
    ConnectGuarded(Button_EquipAdd, &QAbstractButton::clicked, this, &TForm_Equipamento::Button_EquipAddClick);
    ConnectGuarded(Button_EquipDelete, &QAbstractButton::clicked, this, &TForm_Equipamento::Button_EquipDeleteClick);
}

QAbstractButton* TForm_Equipamento::CloseButton() const { return Button_EquipClose; }

void TForm_Equipamento::ApplyFormLanguage()
{
    SetCaption(Label68, QStringLiteral("label_18"), QStringLiteral("Equipamento"));
    SetCaption(Label99, QStringLiteral("label_7"), QStringLiteral("Custo/h"));
    SetCaption(Label69, QStringLiteral("label_43"), QStringLiteral("Tipo"));
    SetCaption(Label149, QStringLiteral("label_87"), QString::fromUtf8("Operação"));
    SetCaption(Label70, QStringLiteral("label_quantity"), QStringLiteral("Quant."));
    // The units column has its own heading key; the other titles copy the captions set just above,
    // so they must come after the SetCaption calls.
    SetHeading(StringGrid12, ColQuant, QStringLiteral("label_33"), QStringLiteral("Qnt/un."));
    StringGrid12->setCells(ColEquipamento, 0, Label68->text());
    StringGrid12->setCells(ColCusto, 0, Label99->text());
    StringGrid12->setCells(ColTipo, 0, Label69->text());
    StringGrid12->setCells(ColOperacao, 0, Label149->text());
}

void TForm_Equipamento::LoadData()
{
    // names and kinds are collected while the rows are built, so that the two lists offer every
    // name and kind in the file once the rows are read.
    QStringList names, kinds;
    const qint64 n = LoadGrid<EquipamentoRecord>(StringGrid12, EquipmentFile(), true,
                                                 [&](const EquipamentoRecord& r, qint64 k) {
                                                     names << r.Equipamento.text();
                                                     kinds << r.Tipo.text();
                                                     // Columns follow the enum order, not the input
                                                     // layout: name, cost, kind, units, operation, then
                                                     // k, the record number plus one.
                                                     return QStringList{r.Equipamento.text(), r.Custo.text(),
                                                                        r.Tipo.text(), r.Quant.text(),
                                                                        r.Operacao.text(), QString::number(k)};
                                                 });
    RefillList(ComboBox_Equip, [&](QComboBox* list) { AddUniqueItems(list, names); });
    RefillList(ComboBox_EquipTipo, [&](QComboBox* list) { AddUniqueItems(list, kinds); });
    m_selected->Loaded(n);
}

void TForm_Equipamento::FillLists()
{
    // Operations come from FillOperationList for "Equip" rather than from this file, so Reload
    // calls FillLists as well.
    RefillList(ComboBox_EquipOperacao, [](QComboBox* list) { FillOperationList(list, QStringLiteral("Equip")); });
}

void TForm_Equipamento::Reload()
{
    // The file is read before sorting, and Relocate runs last so that the selected record is found
    // again after its row has moved.
    LoadData();
    FillLists();
    StringGrid12->FitFirstColumn();
    SortGridByColumn(StringGrid12, ColEquipamento);
    m_selected->Relocate();
}

void TForm_Equipamento::Scroll_EquipQuantChange()
{
    // The units shown are minus the position, so -3 shows 3. One step below -98 reaches -99,
    // beyond kMaxUnits, and the bar is moved to 0; a position of 0 is moved to -1. In both cases
    // the edit is not written here.
    const int position = Scroll_EquipQuant->value();
    if (position == 0) {
        Scroll_EquipQuant->setValue(-1); // never fewer than one unit
        return;
    }
    if (-position > kMaxUnits) {
        Scroll_EquipQuant->setValue(0); // past 98 the units start again at 1
        return;
    }
    Edit_EquipQuant->setText(QString::number(-position));
}

void TForm_Equipamento::SetUnits(int units)
{
    // Stored units outside 1 to 98 are clamped: 0 shows 1 and 150 shows 98. The edit is also set
    // directly, because setValue emits no valueChanged when the bar already holds that value.
    units = qBound(1, units, kMaxUnits);
    Scroll_EquipQuant->setValue(-units);
    Edit_EquipQuant->setText(QString::number(units));
}

void TForm_Equipamento::StringGrid12DblClick(int row)
{
    // An empty first data row means the grid has no records; row 0, the heading, and negative rows
    // are ignored.
    if (StringGrid12->Cells(ColEquipamento, 1).isEmpty() || row < 1)
        return;
    // The names are written back as stored unless the user changes them (the name box holds 10
    // of the name's 20 characters).
    m_texts.Forget();
    m_texts.Show(ComboBox_Equip, StringGrid12->Cells(ColEquipamento, row));
    m_texts.Show(ComboBox_EquipTipo, StringGrid12->Cells(ColTipo, row));
    Edit_EquipCusto->setText(StringGrid12->Cells(ColCusto, row));
    // Unit text that cannot be read falls back to 1 through StrToIntDef, and SetUnits keeps the
    // bar and the edit in step.
    SetUnits(DecimalText::StrToIntDef(StringGrid12->Cells(ColQuant, row).trimmed(), 1));
    m_texts.Show(ComboBox_EquipOperacao, StringGrid12->Cells(ColOperacao, row));
    SetEditMode(Button_EquipAdd, true);
    m_selected->Select(row);
}

void TForm_Equipamento::Button_EquipAddClick()
{
    // m_texts gives back an edited record's stored texts unless the user changed them, so a long
    // stored name is not cut down to the length of its box.
    const QString name = m_texts.Text(ComboBox_Equip);
    const QString kind = m_texts.Text(ComboBox_EquipTipo);
    const QString operation = m_texts.Text(ComboBox_EquipOperacao);
    // Name, kind and operation are required, and blanks alone count as missing; the cost may stay
    // empty.
    if (name.trimmed().isEmpty() || kind.trimmed().isEmpty() || operation.trimmed().isEmpty()) {
        MessageBox::information(MissingInputText({Label68->text(), Label69->text(), Label149->text()}));
        ComboBox_Equip->setFocus();
        return;
    }
    if (HasIllegalCharacters(name + kind + operation))
        return;
    // A cost is not required, but what is there must be a number: the cost screens compute with it.
    if (!Edit_EquipCusto->text().isEmpty() && !CheckNumberEdit(Edit_EquipCusto))
        return;
    const bool edit = IsEditMode(Button_EquipAdd);
    if (edit && m_selected->RecordIndex() < 0) {
        MessageBox::information(LangMsg[22]);
        return;
    }
    // One equipment of a name.
    const qint64 edited = edit ? m_selected->RecordIndex() : -1;
    // The edited record, or -1 when adding, is left out, so keeping a name while editing is not a
    // duplicate. The message shows the other record's row texts up to ColOperacao.
    if (const qint64 other = MasterLinks::FindEquipment(ReadAllRecordsIfExists<EquipamentoRecord>(EquipmentFile()), name, edited);
        other >= 0) {
        MessageBox::information(
            MasterLinks::DuplicateText(name, RecordRowTexts(StringGrid12, ColRecord, other, ColOperacao + 1)));
        ComboBox_Equip->setFocus();
        return;
    }
    // The question comes after the exact-duplicate check, so it is only about names that differ
    // but begin alike.
    if (!ConfirmNameStart(name, edited))
        return;

    Hourglass hourglass;
    StoreRecord<EquipamentoRecord>(EquipmentFile(), edit ? m_selected->RecordIndex() : -1,
                                   [&](EquipamentoRecord& r) {
                                       r.Equipamento = name;
                                       r.Tipo = kind;
                                       // The units are read from the read-only edit, which the bar
                                       // keeps in step.
                                       r.Quant = Edit_EquipQuant->text();
                                       r.Custo = Edit_EquipCusto->text();
                                       r.Operacao = operation;
                                   });
    ResetInputs();
    Reload();
}

bool TForm_Equipamento::ConfirmNameStart(const QString& name, qint64 edited)
{
    // A production entry holds the first 10 characters of an equipment's name: a new name that
    // begins as another equipment's does would make their entries one.
    std::vector<EquipamentoRecord> others = ReadAllRecordsIfExists<EquipamentoRecord>(EquipmentFile());
    // When editing, an unchanged name needs no question. Otherwise the edited record is removed
    // from the copy, so that its own old name cannot count as a clash. An index outside the file
    // leaves the list whole.
    if (edited >= 0 && edited < qint64(others.size())) {
        if (others[size_t(edited)].Equipamento.text() == name)
            return true; // not a new name
        others.erase(others.begin() + edited);
    }
    // Any name that NamesOf returns other than name itself leads to the question, and only the
    // first one is asked about. Example, if entries hold 10 characters: storing 'Torno CNC 2'
    // beside 'Torno CNC 1' shares 'Torno CNC ' and asks.
    for (const QString& other : Production::EquipmentByEntry(others).NamesOf(name))
        if (other != name)
            return MessageBox::confirm(LangText(QStringLiteral("msg_EquipmentSameStartStore"),
                                                QStringLiteral("'%1' begins with the same %2 characters as '%3': a "
                                                               "production entry holds only the first %2 characters "
                                                               "of a name and could not tell them apart. Store it "
                                                               "anyway?"))
                                           .arg(name)
                                           .arg(Production::EntryEquipmentWidth)
                                           .arg(other));
    return true;
}

void TForm_Equipamento::Button_EquipDeleteClick()
{
    const bool edit = IsEditMode(Button_EquipAdd);
    // The question is built for the record at index in the records that DeleteSelectedRecord
    // passes, and it counts how often the equipment's name is used in the session folder.
    const auto question = [](const std::vector<EquipamentoRecord>& records, qint64 index) {
        MasterLinks::Subject subject;
        subject.kind = MasterLinks::Kind::Equipment;
        subject.name = records[size_t(index)].Equipamento.text();
        return MasterLinks::DeleteQuestion(subject, subject.name, MasterLinks::CountUsage(Session().folder(), subject));
    };
    if (!DeleteSelectedRecord<EquipamentoRecord>(EquipmentFile(), *m_selected, question))
        return;
    // Only an edit in progress is cleared, because the record on show is gone; Reload then
    // rebuilds the grid either way.
    if (edit)
        ResetInputs();
    Reload();
}

void TForm_Equipamento::ResetInputs()
{
    SetEditMode(Button_EquipAdd, false);
    m_selected->Forget();
    m_texts.Forget();
    // m_texts is forgotten along with the boxes, so the next store uses the texts as typed.
    ClearListText(ComboBox_Equip);
    Edit_EquipCusto->clear();
    ClearListText(ComboBox_EquipTipo);
    Scroll_EquipQuant->setValue(0); // and so one unit
    Edit_EquipQuant->setText(QStringLiteral("1"));
    ClearListText(ComboBox_EquipOperacao);
    ComboBox_Equip->setFocus();
}
