/*
 * Runs an address-book screen over a file of FornecedorRecord. The grid lists every record, with a
 * hidden column holding its record number plus one. Double-clicking a row copies it into the six
 * inputs and puts the add button into edit mode; the add button then stores either a new record or
 * the selected one. Each change to the file is followed by Reload, which reads the file again,
 * sorts by name and has SelectedRow find the chosen record's row again. The Names given to the
 * constructor decide the file, the object names, the name caption and whether an existing supplier
 * name may be replaced.
 */
#include "masterdata/AddressBookForm.h"

#include "accessories/TRe2Buttn.h"
#include "i18n/core/Language.h"
#include "masterdata/core/MasterLinks.h"
#include "shell/ConnectGuarded.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/InputChecks.h"
#include "shell/MessageBox.h"
#include "shell/RecordEditing.h"
#include "shell/ScreenControls.h"
#include "shell/StringGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Input limits, in the order of the inputs.
constexpr int kLimits[AddressBookForm::InputCount] = {30, 15, 15, 15, 35, 150};

} // namespace

AddressBookForm::AddressBookForm(const Names& names, QWidget* parent) : ScreenForm(parent), m_names(names)
{
    m_grid = Named(new StringGrid(this), names.grid);
    m_grid->setColCount(ColumnCount);
    m_grid->setColWidths(ColMorada, 320);
    // The hidden column is how a row leads back to its record after sorting: RowNamed and the
    // duplicate path of AddEditClick read it, and SelectedRow is handed it below.
    m_grid->setColWidths(ColRecord, 0); // record number + 1

    // Only the name caption comes from Names, since the two address books label it differently;
    // kLimits gives the lengths in the same order, so Nome takes 30 characters and Morada 150.
    const QString captions[InputCount] = {QString::fromUtf8(names.nameText), QStringLiteral("Contacto"),
                                          QStringLiteral("Telefone"), QStringLiteral("Fax"), QStringLiteral("Email"),
                                          QStringLiteral("Morada")};
    for (int i = 0; i < InputCount; ++i) {
        m_labels[i] = NewLabel(this, names.labels[i], captions[i]);
        m_edits[i] = NewEdit(this, names.edits[i], kLimits[i]);
        m_labels[i]->setBuddy(m_edits[i]);
    }
    m_rowLabel = NewRowLabel(this, names.rowLabel);
    m_add = NewModeButton(this, names.addButton);
    m_delete = NewButton(this, names.deleteButton, Caption::Delete());
    m_close = NewButton(this, names.closeButton, Caption::Close());

    // Name, contact, telephone / fax, e-mail / address.
    const EditorLayout layout = BuildEditorLayout(this, m_grid);
    // The input area is four columns wide: the name spans two, e-mail spans three on the second
    // row, and the address spans all four on the third.
    PlaceInput(layout.inputs, 0, 0, m_labels[InNome], m_edits[InNome], 2);
    PlaceInput(layout.inputs, 0, 2, m_labels[InContacto], m_edits[InContacto]);
    PlaceInput(layout.inputs, 0, 3, m_labels[InTelefone], m_edits[InTelefone]);
    PlaceInput(layout.inputs, 1, 0, m_labels[InFax], m_edits[InFax]);
    PlaceInput(layout.inputs, 1, 1, m_labels[InEmail], m_edits[InEmail], 3);
    PlaceInput(layout.inputs, 2, 0, m_labels[InMorada], m_edits[InMorada], 4);
    for (int col = 0; col < 4; ++col)
        layout.inputs->setColumnStretch(col, 1);
    layout.buttons->addWidget(m_add);
    layout.buttons->addWidget(m_delete);
    layout.buttons->addStretch(1);
    layout.buttons->addWidget(m_close);
    // The tab order follows the captions rather than the order in which the widgets were made, and
    // it leaves the inputs for the add button.
    setTabOrder(m_edits[InNome], m_edits[InContacto]);
    setTabOrder(m_edits[InContacto], m_edits[InTelefone]);
    setTabOrder(m_edits[InTelefone], m_edits[InFax]);
    setTabOrder(m_edits[InFax], m_edits[InEmail]);
    setTabOrder(m_edits[InEmail], m_edits[InMorada]);
    setTabOrder(m_edits[InMorada], m_add);

    // SelectedRow is made only after the row label, the grid and the add button exist, since it is
    // handed all three.
    m_selected = new SelectedRow(m_rowLabel, m_grid, ColRecord, m_add, this);
    setColumnShares({0.30, 0.18, 0.15, 0.15, 0.22});
    setInitialSortColumn(ColNome);
    setFirstInput(m_edits[InNome]);

    ConnectGuarded(m_grid, &StringGrid::cellDoubleClicked, this, [this](int, int row) { GridDblClick(row); });
    ConnectGuarded(m_add, &QAbstractButton::clicked, this, &AddressBookForm::AddEditClick);
    ConnectGuarded(m_delete, &QAbstractButton::clicked, this, &AddressBookForm::DeleteClick);
}

QAbstractButton* AddressBookForm::CloseButton() const { return m_close; }

QString AddressBookForm::FilePath() const { return DataFilePath(m_names.file); }

void AddressBookForm::ApplyFormLanguage()
{
    SetCaption(m_labels[InNome], QString::fromLatin1(m_names.nameKey), QString::fromUtf8(m_names.nameText));
    SetCaption(m_labels[InContacto], QStringLiteral("label_5"), QStringLiteral("Contacto"));
    SetCaption(m_labels[InTelefone], QStringLiteral("label_42"), QStringLiteral("Telefone"));
    SetCaption(m_labels[InMorada], QStringLiteral("label_25"), QStringLiteral("Morada"));
    SetCaption(m_labels[InFax], QStringLiteral("label_fax"), QStringLiteral("Fax"));
    SetCaption(m_labels[InEmail], QStringLiteral("label_email"), QStringLiteral("Email"));
    // The grid's titles are the captions of the inputs.
    const Input shown[] = {InNome, InContacto, InTelefone, InFax, InEmail, InMorada};
    // shown and columns pair up by position, so the six grid titles copy the labels just set,
    // including a name caption taken from the language file.
    const Column columns[] = {ColNome, ColContacto, ColTelefone, ColFax, ColEmail, ColMorada};
    for (int i = 0; i < 6; ++i)
        m_grid->setCells(columns[i], 0, m_labels[shown[i]]->text());
}

void AddressBookForm::LoadData()
{
    // k is the record number plus one and goes into the hidden column: the file's third record
    // (index 2) shows 3 there. Empty optional fields pass through BlankWhenEmpty; the name does
    // not.
    const qint64 n = LoadGrid<FornecedorRecord>(m_grid, FilePath(), true, [](const FornecedorRecord& r, qint64 k) {
        return QStringList{r.Nome.text(),
                           BlankWhenEmpty(r.Contacto.text()),
                           BlankWhenEmpty(r.Telefone.text()),
                           BlankWhenEmpty(r.Fax.text()),
                           BlankWhenEmpty(r.Email.text()),
                           BlankWhenEmpty(r.Morada.text()),
                           QString::number(k)};
    });
    m_selected->Loaded(n);
}

void AddressBookForm::Reload()
{
    // The selection is relocated only after sorting, because sorting moves rows while SelectedRow
    // follows the hidden record column.
    LoadData();
    m_grid->FitFirstColumn();
    SortGridByColumn(m_grid, ColNome);
    m_selected->Relocate();
}

void AddressBookForm::GridDblClick(int row)
{
    // An empty name in row 1 means the grid holds no records; row 0 is the heading, so it and any
    // negative row are ignored.
    if (m_grid->Cells(ColNome, 1).isEmpty() || row < 1)
        return;
    // The name is copied untrimmed and its input is disabled below, because in edit mode
    // StoreInputs leaves the stored name untouched; the other fields are trimmed on their way into
    // the inputs.
    m_edits[InNome]->setText(m_grid->Cells(ColNome, row));
    m_edits[InContacto]->setText(m_grid->Cells(ColContacto, row).trimmed());
    m_edits[InTelefone]->setText(m_grid->Cells(ColTelefone, row).trimmed());
    m_edits[InFax]->setText(m_grid->Cells(ColFax, row).trimmed());
    m_edits[InEmail]->setText(m_grid->Cells(ColEmail, row).trimmed());
    m_edits[InMorada]->setText(m_grid->Cells(ColMorada, row).trimmed());
    m_selected->Select(row);
    SetEditMode(m_add, true);
    m_edits[InNome]->setEnabled(false);
}

void AddressBookForm::AddEditClick()
{
    const QString name = m_edits[InNome]->text();
    // A name of blanks only counts as missing. The untrimmed text goes on to the character check,
    // and a new record stores it trimmed.
    if (name.trimmed().isEmpty()) {
        MessageBox::information(MissingInputText({m_labels[InNome]->text()}));
        m_edits[InNome]->setFocus();
        return;
    }
    if (HasIllegalCharacters(name))
        return;

    const bool edit = IsEditMode(m_add);
    // Only a screen whose Names ask about duplicates, and only when adding, looks for a row equal
    // to the trimmed name. A confirmed replacement writes over that row's record: hidden number 5
    // gives record 4.
    if (m_names.asksOnDuplicateName && !edit) {
        if (const int row = RowNamed(name.trimmed())) {
            // The supplier is there already: replace it, or store nothing.
            if (MessageBox::ask("'" + name + "' " + LangMsg[51], MessageBox::OkNo) == MessageBox::Ok) {
                Hourglass hourglass;
                StoreInputs(m_grid->Cells(ColRecord, row).toLongLong() - 1);
                Reload();
            }
            return;
        }
    }
    // In edit mode with no record index from SelectedRow, nothing is stored and a message is
    // shown.
    if (edit && m_selected->RecordIndex() < 0) {
        MessageBox::information(LangMsg[22]);
        return;
    }
    // One client of a name (the supplier screen asked above whether to replace the one there is).
    if (!edit) {
        // The check reads the whole file rather than the grid, and -1 leaves no record out. Edit
        // mode skips the check because the name input is disabled then. A match shows that
        // record's row texts up to the Morada column.
        if (const qint64 other = MasterLinks::FindAddressee(ReadAllRecordsIfExists<FornecedorRecord>(FilePath()), name, -1);
            other >= 0) {
            MessageBox::information(MasterLinks::DuplicateText(name, RecordRowTexts(m_grid, ColRecord, other, ColMorada + 1)));
            m_edits[InNome]->setFocus();
            return;
        }
    }
    Hourglass hourglass;
    // The inputs are cleared and edit mode ends before Reload, so the selection is forgotten
    // before the grid is rebuilt.
    StoreInputs(edit ? m_selected->RecordIndex() : -1);
    ResetInputs();
    Reload();
}

void AddressBookForm::DeleteClick()
{
    const bool edit = IsEditMode(m_add);
    const auto question = [this](const std::vector<FornecedorRecord>& records, qint64 index) {
        MasterLinks::Subject subject;
        // The same form serves both address books, so the kind used for the usage count is taken
        // from the file: the client file counts as Client and any other file as Supplier.
        subject.kind = m_names.file == DataFile::Clientes ? MasterLinks::Kind::Client : MasterLinks::Kind::Supplier;
        subject.name = records[size_t(index)].Nome.text();
        return MasterLinks::DeleteQuestion(subject, subject.name, MasterLinks::CountUsage(Session().folder(), subject));
    };
    // When DeleteSelectedRecord gives false, the inputs and the grid are left as they are.
    if (!DeleteSelectedRecord<FornecedorRecord>(FilePath(), *m_selected, question))
        return;
    if (edit)
        ResetInputs(); // the record on show is gone
    Reload();
}

void AddressBookForm::StoreInputs(qint64 index)
{
    const bool edit = IsEditMode(m_add);
    StoreRecord<FornecedorRecord>(FilePath(), index, [this, edit](FornecedorRecord& r) {
        // The name of a record being edited is kept exactly as stored (blanks included): orders and
        // raw materials name it so. A new name is stored without blanks around it.
        if (!edit)
            r.Nome = m_edits[InNome]->text().trimmed();
        // The remaining fields are written exactly as typed, untrimmed, in edit mode and when
        // adding.
        r.Contacto = m_edits[InContacto]->text();
        r.Telefone = m_edits[InTelefone]->text();
        r.Fax = m_edits[InFax]->text();
        r.Email = m_edits[InEmail]->text();
        r.Morada = m_edits[InMorada]->text();
    });
}

void AddressBookForm::ResetInputs()
{
    SetEditMode(m_add, false);
    m_selected->Forget();
    m_edits[InNome]->setEnabled(true);
    for (QLineEdit* edit : m_edits)
        edit->clear();
    m_edits[InNome]->setFocus();
}

int AddressBookForm::RowNamed(const QString& name) const
{
    // Row 0 is the heading, so the search starts at 1. A row with an empty record cell is not
    // taken as a record, and 0 can therefore mean no match.
    for (int row = 1; row < m_grid->RowCount(); ++row)
        if (m_grid->Cells(ColNome, row) == name && !m_grid->Cells(ColRecord, row).isEmpty())
            return row;
    return 0;
}
