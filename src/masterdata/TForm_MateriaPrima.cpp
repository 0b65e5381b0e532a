/*
 * Runs the raw-material screen over a file of MateriaPrimaRecord lines, each holding a material
 * with its reference, price, unit and supplier. The grid lists every line with a hidden
 * record-number column. A click selects a line for deletion, and a double-click loads it into the
 * inputs through m_texts and enters edit mode. Storing checks the inputs and the material and
 * supplier pair, then writes through a WritePlan; a supplier that is not yet in the supplier list
 * is offered as a new supplier record, written in the same plan. The delete question depends on
 * whether other lines name the same material.
 */
#include "masterdata/TForm_MateriaPrima.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "masterdata/core/MasterLinks.h"
#include "shell/ConnectGuarded.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/InputChecks.h"
#include "shell/ListFillers.h"
#include "shell/MessageBox.h"
#include "shell/RecordEditing.h"
#include "shell/ScreenControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString MaterialFile() { return DataFilePath(DataFile::MateriasPrimas); }

} // namespace

TForm_MateriaPrima::TForm_MateriaPrima(QWidget* parent) : ScreenForm(parent)
{
    setObjectName(QStringLiteral("TForm_MateriaPrima"));
    StringGrid1 = Named(new StringGrid(this), "StringGrid1");
    StringGrid1->setColCount(ColumnCount);
    StringGrid1->setColWidths(ColRecord, 0); // record number + 1
    StringGrid1->setColWidths(ColRecord + 1, 0);

    Label1 = NewLabel(this, "Label1", QString::fromUtf8("Matéria Prima"));
    Label112 = NewLabel(this, "Label112", QStringLiteral("Referencia"));
    Label2 = NewLabel(this, "Label2", QString::fromUtf8("Preço"));
    Label4 = NewLabel(this, "Label4", QStringLiteral("un."));
    Label3 = NewLabel(this, "Label3", QStringLiteral("Fornecedor"));
    Label5 = NewRowLabel(this, "Label5");
    // The material list takes 40 characters and the supplier list 30. The unit list below takes 5
    // and offers fixed choices.
    ComboBox_MateriaPrima = NewEditableList(this, "ComboBox_MateriaPrima", 40, true);
    Edit_MatPrimaRef = NewEdit(this, "Edit_MatPrimaRef", 15);
    Edit_MateriaPreco = NewEdit(this, "Edit_MateriaPreco", 10);
    SetQuantityKeys(Edit_MateriaPreco);
    ComboBox_MateriaUn = NewEditableList(this, "ComboBox_MateriaUn", 5, false);
    ComboBox_MateriaUn->addItems({QStringLiteral("kg"), QStringLiteral("un"), QStringLiteral("m"), QStringLiteral("l")});
    // The unit list offers kg, un, m and l, and its text is then cleared, so a unit has to be
    // chosen before storing.
    ClearListText(ComboBox_MateriaUn);
    ComboBox_MateriaFornecedor = NewEditableList(this, "ComboBox_MateriaFornecedor", 30, true);
    Button_MateriaAdd = NewModeButton(this, "Button_MateriaAdd");
    Button_MateriaDelete = NewButton(this, "Button_MateriaDelete", Caption::Delete());
    Button_MateriaClose = NewButton(this, "Button_MateriaClose", Caption::Close());

    // Raw material, reference / price, unit, supplier.
    const EditorLayout layout = BuildEditorLayout(this, StringGrid1);
    Edit_MateriaPreco->setFixedWidth(90);
    ComboBox_MateriaUn->setFixedWidth(70);
    PlaceInput(layout.inputs, 0, 0, Label1, ComboBox_MateriaPrima, 3);
    PlaceInput(layout.inputs, 0, 3, Label112, Edit_MatPrimaRef);
    PlaceInput(layout.inputs, 1, 0, Label2, Edit_MateriaPreco);
    PlaceInput(layout.inputs, 1, 1, Label4, ComboBox_MateriaUn);
    PlaceInput(layout.inputs, 1, 2, Label3, ComboBox_MateriaFornecedor, 2);
    layout.inputs->setColumnStretch(2, 2);
    layout.inputs->setColumnStretch(3, 2);
    layout.buttons->addWidget(Button_MateriaAdd);
    layout.buttons->addWidget(Button_MateriaDelete);
    layout.buttons->addStretch(1);
    layout.buttons->addWidget(Button_MateriaClose);
    setTabOrder(ComboBox_MateriaPrima, Edit_MatPrimaRef);
    setTabOrder(Edit_MatPrimaRef, Edit_MateriaPreco);
    setTabOrder(Edit_MateriaPreco, ComboBox_MateriaUn);
    setTabOrder(ComboBox_MateriaUn, ComboBox_MateriaFornecedor);
    setTabOrder(ComboBox_MateriaFornecedor, Button_MateriaAdd);

    m_selected = new SelectedRow(Label5, StringGrid1, ColRecord, Button_MateriaAdd, this);
    setColumnShares({0.42, 0.15, 0.09, 0.04, 0.30});
    setInitialSortColumn(ColMateriaPrima);
    setFirstInput(ComboBox_MateriaPrima);

    // Both click kinds are connected: a single click only moves the selection, and a double click
    // loads the line for editing.
    ConnectGuarded(StringGrid1, &StringGrid::cellClicked, this, [this](int, int row) { StringGrid1Click(row); });
    ConnectGuarded(StringGrid1, &StringGrid::cellDoubleClicked, this,
                   [this](int, int row) { StringGrid1DblClick(row); });
    ConnectGuarded(Button_MateriaAdd, &QAbstractButton::clicked, this, &TForm_MateriaPrima::Button_MateriaAddClick);
    ConnectGuarded(Button_MateriaDelete, &QAbstractButton::clicked, this,
                   &TForm_MateriaPrima::Button_MateriaDeleteClick);
}

QAbstractButton* TForm_MateriaPrima::CloseButton() const { return Button_MateriaClose; }

void TForm_MateriaPrima::ApplyFormLanguage()
{
    SetCaption(Label1, QStringLiteral("label_23"), QString::fromUtf8("Matéria Prima"));
    SetCaption(Label112, QStringLiteral("label_35"), QStringLiteral("Referencia"));
    SetCaption(Label2, QStringLiteral("label_30"), QString::fromUtf8("Preço"));
    SetCaption(Label3, QStringLiteral("label_19"), QStringLiteral("Fornecedor"));
    SetCaption(Label4, QStringLiteral("label_unit"), QStringLiteral("un."));
    // The grid's titles are the captions of the inputs.
    StringGrid1->setCells(ColMateriaPrima, 0, Label1->text());
    StringGrid1->setCells(ColReferencia, 0, Label112->text());
    StringGrid1->setCells(ColPreco, 0, Label2->text());
    StringGrid1->setCells(ColUn, 0, Label4->text());
    StringGrid1->setCells(ColFornecedor, 0, Label3->text());
}

void TForm_MateriaPrima::LoadData()
{
    QStringList names;
    const qint64 n = LoadGrid<MateriaPrimaRecord>(StringGrid1, MaterialFile(), true,
                                                  [&](const MateriaPrimaRecord& r, qint64 k) {
                                                      names << r.MateriaPrima.text();
                                                      // A unit made only of blanks is shown as empty and
                                                      // then passes through BlankWhenEmpty like any other
                                                      // empty field.
                                                      const QString unit = r.Un.text();
                                                      return QStringList{r.MateriaPrima.text(),
                                                                         BlankWhenEmpty(r.Referencia.text()),
                                                                         BlankWhenEmpty(r.Preco.text()),
                                                                         BlankWhenEmpty(unit.trimmed().isEmpty() ? QString() : unit),
                                                                         BlankWhenEmpty(r.Fornecedor.text()),
                                                                         QString::number(k)};
                                                  });
    // Only material names are gathered for their list; the suppliers are filled by
    // FillSupplierList in FillLists.
    RefillList(ComboBox_MateriaPrima, [&](QComboBox* list) { AddUniqueItems(list, names); });
    m_selected->Loaded(n);
}

void TForm_MateriaPrima::FillLists()
{
    // Button_MateriaAddClick also uses this list to tell a known supplier from a new one, so
    // Reload refills it after a new supplier is written.
    RefillList(ComboBox_MateriaFornecedor, [](QComboBox* list) { FillSupplierList(list); });
}

void TForm_MateriaPrima::Reload()
{
    LoadData();
    FillLists();
    StringGrid1->FitFirstColumn();
    SortGridByColumn(StringGrid1, ColMateriaPrima);
    m_selected->Relocate();
}

void TForm_MateriaPrima::StringGrid1Click(int row)
{
    // In edit mode a click is ignored, so the line being edited stays the selected one for the
    // store and the delete.
    if (!IsEditMode(Button_MateriaAdd))
        m_selected->Select(row);
}

void TForm_MateriaPrima::StringGrid1DblClick(int row)
{
    // An empty first data row means the grid has no records; row 0, the heading, and negative rows
    // are ignored.
    if (StringGrid1->Cells(ColMateriaPrima, 1).isEmpty() || row < 1)
        return;
    // The name and the supplier are shown trimmed and written back as stored unless changed.
    m_texts.Forget();
    m_texts.Show(ComboBox_MateriaPrima, StringGrid1->Cells(ColMateriaPrima, row), true);
    Edit_MatPrimaRef->setText(StringGrid1->Cells(ColReferencia, row).trimmed());
    Edit_MateriaPreco->setText(StringGrid1->Cells(ColPreco, row).trimmed());
    SetInputText(ComboBox_MateriaUn, StringGrid1->Cells(ColUn, row).trimmed());
    m_texts.Show(ComboBox_MateriaFornecedor, StringGrid1->Cells(ColFornecedor, row), true);
    // Select comes before edit mode is set; once edit mode is on, StringGrid1Click no longer moves
    // the selection.
    m_selected->Select(row);
    SetEditMode(Button_MateriaAdd, true);
    ComboBox_MateriaPrima->setEnabled(false); // the name of a line is kept
}

void TForm_MateriaPrima::Button_MateriaAddClick()
{
    // Through m_texts an edited line hands back its stored name and supplier, blanks included,
    // unless the user typed others.
    const QString name = m_texts.Text(ComboBox_MateriaPrima);
    const QString supplier = m_texts.Text(ComboBox_MateriaFornecedor);
    // Material, unit and supplier are required, and blanks alone count as missing; reference and
    // price may stay empty.
    if (name.trimmed().isEmpty() || ComboBox_MateriaUn->currentText().trimmed().isEmpty() ||
        supplier.trimmed().isEmpty()) {
        MessageBox::information(MissingInputText({Label1->text(), Label4->text(), Label3->text()}));
        StringGrid1->setFocus();
        return;
    }
    if (HasIllegalCharacters(name + supplier))
        return;
    // A price is not required, but what is there must be a number: costs and orders compute with it.
    if (!Edit_MateriaPreco->text().isEmpty() && !CheckNumberEdit(Edit_MateriaPreco))
        return;
    const bool edit = IsEditMode(Button_MateriaAdd);
    if (edit && m_selected->RecordIndex() < 0) {
        MessageBox::information(LangMsg[22]);
        return;
    }
    // index is -1 when adding, so no line is left out of the search. When editing, the line itself
    // is left out, so storing it unchanged is not a duplicate. Example: adding 'Aço' from supplier
    // A beside a stored 'Aço' / A line is refused.
    const qint64 index = edit ? m_selected->RecordIndex() : -1;
    // One line of a raw material and supplier.
    if (const qint64 other =
            MasterLinks::FindMaterialLine(ReadAllRecordsIfExists<MateriaPrimaRecord>(MaterialFile()), name, supplier, index);
        other >= 0) {
        // The supplier is trimmed only for the message; the record keeps it as given.
        MessageBox::information(MasterLinks::DuplicateText(name + QStringLiteral(" / ") + supplier.trimmed(),
                                                           RecordRowTexts(StringGrid1, ColRecord, other, ColFornecedor + 1)));
        return;
    }

    // A supplier found in the list needs no new record, so the plan holds the line alone and is
    // written in one step.
    if (FindExact(ComboBox_MateriaFornecedor, supplier) >= 0) {
        Hourglass hourglass;
        WritePlan plan(WritePlan::Operation::Store, name);
        StoreLine(plan, index, name, supplier);
        Session().Write(plan);
        ResetInputs();
        Reload();
        return;
    }
    // A supplier not known yet: it becomes a supplier of its own, with its name only.
    if (!MessageBox::confirm(LangMsg[33]))
        return;
    Hourglass hourglass;
    // The line and its new supplier are written together, or neither is.
    WritePlan plan(WritePlan::Operation::Store, name);
    StoreLine(plan, index, name, supplier);
    // The new supplier is an empty FornecedorRecord with only Nome set, appended to the supplier
    // file of the session folder.
    auto newSupplier = EmptyRecord<FornecedorRecord>();
    newSupplier.Nome = supplier;
    PlanAppend(plan, Session().folder(), DataFile::Fornecedores, newSupplier);
    Session().Write(plan);
    Reload();
}

void TForm_MateriaPrima::StoreLine(WritePlan& plan, qint64 index, const QString& name, const QString& supplier)
{
    // The name and the supplier as m_texts gives them: an edited line keeps them exactly as stored
    // (blanks included) unless the user changed them, since products, stock, orders and suppliers
    // name them so.
    PlanStoreRecord<MateriaPrimaRecord>(plan, MaterialFile(), index, [&](MateriaPrimaRecord& r) {
        r.MateriaPrima = name;
        r.Referencia = Edit_MatPrimaRef->text();
        r.Preco = Edit_MateriaPreco->text();
        r.Fornecedor = supplier;
        // The unit comes straight from the list's current text, not through m_texts.
        r.Un = ComboBox_MateriaUn->currentText();
    });
}

void TForm_MateriaPrima::Button_MateriaDeleteClick()
{
    const bool edit = IsEditMode(Button_MateriaAdd);
    // The question names the line, and what still names the material when it is its last line.
    const auto question = [](const std::vector<MateriaPrimaRecord>& lines, qint64 index) {
        const MateriaPrimaRecord& line = lines[size_t(index)];
        MasterLinks::Subject subject;
        subject.kind = MasterLinks::Kind::RawMaterial;
        subject.name = line.MateriaPrima.text();
        subject.supplier = line.Fornecedor.text();
        // Lines are compared by their stored MateriaPrima values, blanks included. Example: with
        // 'Aço' lines from suppliers A and B, deleting A's line clears wholeName, and the question
        // shows 'Aço / A'.
        for (size_t i = 0; i < lines.size(); ++i)
            if (qint64(i) != index && lines[i].MateriaPrima == line.MateriaPrima)
                subject.wholeName = false;
        // A line whose supplier text is empty or only blanks is shown by its name alone.
        const QString shown = subject.wholeName || subject.supplier.trimmed().isEmpty()
                                  ? subject.name
                                  : subject.name + QStringLiteral(" / ") + subject.supplier;
        return MasterLinks::DeleteQuestion(subject, shown, MasterLinks::CountUsage(Session().folder(), subject));
    };
    if (!DeleteSelectedRecord<MateriaPrimaRecord>(MaterialFile(), *m_selected, question))
        return;
    // Only an edit in progress is cleared, because the line on show is gone; Reload then rebuilds
    // the grid either way.
    if (edit)
        ResetInputs();
    Reload();
}

void TForm_MateriaPrima::ResetInputs()
{
    SetEditMode(Button_MateriaAdd, false);
    m_selected->Forget();
    m_texts.Forget();
    // The material list is enabled again, since a double-click disables it for the line being
    // edited.
    ComboBox_MateriaPrima->setEnabled(true);
    ClearListText(ComboBox_MateriaPrima);
    Edit_MatPrimaRef->clear();
    Edit_MateriaPreco->clear();
    ClearListText(ComboBox_MateriaFornecedor);
    ComboBox_MateriaPrima->setFocus();
}
